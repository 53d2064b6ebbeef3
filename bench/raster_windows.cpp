// Draws 1,000 random windows of a 20,000 x 20,000 tiled GeoTIFF into 1000 x 800 tiles with
// the raster server, and reads the same windows by nearest neighbour through GDAL's C API
// (what gdal_translate -projwin -outsize -r near does), reporting the ratio of times.
#include <benchmark/benchmark.h>
#include <gdal.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <random>
#include <vector>

#include "platform/files/paths.h"
#include "platform/raster/raster_file.h"

namespace {

using namespace ulmar;

constexpr int kSize = 20000, kTileW = 1000, kTileH = 800, kWindows = 1000;
// The upper left corner and the pixel size in world units: the raster spans x from -800000 to
// -790000 and y from -1010000 to -1000000.
constexpr double kLeft = -800000, kTop = -1000000, kPixel = 0.5;

std::string RasterPath() {
  return (std::filesystem::temp_directory_path() / "ulmar-bench-raster-20000.tif").string();
}

// Made once and kept: writing 400 million pixels takes a while.
bool MakeRaster(const std::string& path) {
  // Only existence is checked, so a change to the pattern or the layout shows up once the kept
  // file has been deleted.
  if (std::filesystem::exists(path)) return true;
  GDALDriverH driver = GDALGetDriverByName("GTiff");
  if (!driver) return false;
  const char* options[] = {"TILED=YES", "COMPRESS=LZW", "BLOCKXSIZE=256", "BLOCKYSIZE=256",
                           nullptr};
  // Written under another name and renamed at the end, so that an interrupted run leaves nothing
  // at the path the check above looks for.
  const std::string partial = path + ".part";
  GDALDatasetH ds =
      GDALCreate(driver, partial.c_str(), kSize, kSize, 1, GDT_Byte, const_cast<char**>(options));
  if (!ds) return false;
  // GDAL's order: left edge, pixel width, rotation, top edge, rotation, pixel height. The height
  // is negative because rows run down while y grows up.
  double transform[6] = {kLeft, kPixel, 0, kTop, 0, -kPixel};
  GDALSetGeoTransform(ds, transform);
  GDALRasterBandH band = GDALGetRasterBand(ds, 1);
  // As many rows as a block is high, so each write fills whole tiles; the last strip has 20000 -
  // 78 x 256 = 32 rows.
  constexpr int kRows = 256;
  std::vector<uint8_t> rows(size_t(kSize) * kRows);
  bool ok = true;
  for (int y0 = 0; y0 < kSize && ok; y0 += kRows) {
    const int count = std::min(kRows, kSize - y0);
    // Blocks of 37 x 29 pixels with varied values: x = 74 in row 29 gives (2 ^ 1) * 7 = 21. The
    // row counts from the raster's top, so the pattern runs on across strips.
    for (int y = 0; y < count; ++y)
      for (int x = 0; x < kSize; ++x)
        rows[size_t(y) * kSize + size_t(x)] = uint8_t(((x / 37) ^ ((y0 + y) / 29)) * 7);
    ok = GDALRasterIO(band, GF_Write, 0, y0, kSize, count, rows.data(), kSize, count, GDT_Byte, 0,
                      0) == CE_None;
  }
  // Closing flushes the dataset, so it has to come before both the removal and the rename.
  GDALClose(ds);
  if (!ok) {
    std::filesystem::remove(partial);
    return false;
  }
  std::filesystem::rename(partial, path);
  return true;
}

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

struct Window {
  double Col, Row, Width;  // pixels; the height follows the tile's aspect
};

void RasterWindowsBesideGdal(benchmark::State& state) {
  GDALAllRegister();
  const std::string path = RasterPath();
  if (!MakeRaster(path)) {
    state.SkipWithError("the GeoTIFF could not be made");
    return;
  }
  // A fixed seed, so that runs with the same standard library draw the same windows.
  std::mt19937 random(38);
  std::vector<Window> windows;
  for (int i = 0; i < kWindows; ++i) {
    // From a quarter of a pixel a tile pixel (zoomed in) to the whole raster.
    double width = std::exp(
        std::uniform_real_distribution<double>(std::log(250.0), std::log(double(kSize)))(random));
    // At most 20000 x 800 / 1000 = 16000 rows, so the range for the window's row below never turns
    // negative.
    double height = width * kTileH / kTileW;
    windows.push_back({std::uniform_real_distribution<double>(0, kSize - width)(random),
                       std::uniform_real_distribution<double>(0, kSize - height)(random), width});
  }
  double ours = 0, peer = 0;
  for (auto _ : state) {
    TRasterFile raster;
    raster.OpenRas(FromHostPath(path));
    // Built from what the opened raster reports, hence after OpenRas. Opening and the tile's
    // allocation stay outside the timed part, as GDALOpen and the buffer do for GDAL.
    TRasterPlace place{-raster.Y1() - raster.Dy(), -raster.X1() - raster.Dx(), raster.Dy(),
                       raster.Dx()};
    TBitmap tile(kTileW, kTileH);
    auto start = std::chrono::steady_clock::now();
    for (const Window& w : windows) {
      // From pixels to world units. Col 1000, Row 2000 and Width 4000 give x from -799500 to
      // -797500 and y from -1002600 to -1001000, the height being 4000 x 0.8 = 3200 rows.
      const double min_x = kLeft + w.Col * kPixel, max_y = kTop - w.Row * kPixel;
      const double max_x = min_x + w.Width * kPixel;
      const double min_y = max_y - w.Width * kTileH / kTileW * kPixel;
      raster.DrawWindow(place, min_x, min_y, max_x, max_y, tile);
      benchmark::DoNotOptimize(tile.ScanLine(0));
    }
    ours = Seconds(std::chrono::steady_clock::now() - start);

    GDALDatasetH ds = GDALOpen(path.c_str(), GA_ReadOnly);
    GDALRasterBandH band = GDALGetRasterBand(ds, 1);
    std::vector<uint8_t> buffer(size_t(kTileW) * kTileH);
    start = std::chrono::steady_clock::now();
    for (const Window& w : windows) {
      GDALRasterIOExtraArg extra;
      INIT_RASTERIO_EXTRA_ARG(extra);
      extra.eResampleAlg = GRIORA_NearestNeighbour;
      // Without this flag GDAL ignores the fractional window and samples the whole-pixel one
      // passed to the call.
      extra.bFloatingPointWindowValidity = TRUE;
      extra.dfXOff = w.Col;
      extra.dfYOff = w.Row;
      extra.dfXSize = w.Width;
      extra.dfYSize = w.Width * kTileH / kTileW;
      // The whole pixels that enclose the fractional window: Col 10.6 and width 250.5 end at
      // 261.1, so xoff is 10 and xsize 262 - 10 = 252. The minimum keeps rounding from reaching
      // past the raster's edge.
      const int xoff = int(w.Col), yoff = int(w.Row);
      const int xsize = std::min(kSize - xoff, int(std::ceil(w.Col + extra.dfXSize)) - xoff);
      const int ysize = std::min(kSize - yoff, int(std::ceil(w.Row + extra.dfYSize)) - yoff);
      if (GDALRasterIOEx(band, GF_Read, xoff, yoff, xsize, ysize, buffer.data(), kTileW, kTileH,
                         GDT_Byte, 0, 0, &extra) != CE_None) {
        state.SkipWithError("GDAL could not read a window");
        // Leaves only the loop over windows, so the dataset is still closed below.
        break;
      }
      benchmark::DoNotOptimize(buffer.data());
    }
    peer = Seconds(std::chrono::steady_clock::now() - start);
    GDALClose(ds);
    // The benchmark's own time is the raster server's alone; GDAL's shows only in the counters.
    state.SetIterationTime(ours);
  }
  state.counters["ours_ms_per_window"] = ours / kWindows * 1e3;
  state.counters["gdal_ms_per_window"] = peer / kWindows * 1e3;
  state.counters["ours/gdal"] = ours / peer;
}

BENCHMARK(RasterWindowsBesideGdal)
    ->Name("BM_Raster_1000_windows_beside_gdal")
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
