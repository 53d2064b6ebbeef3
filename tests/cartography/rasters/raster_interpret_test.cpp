// The raster renderer draws the visible window of GeoTIFFs of every kind in tiles; the
// pixels equal gdal_translate's nearest-neighbour window of the same extent and size.
#include "cartography/rasters/raster_interpret.h"

#include <cmath>
#include <fstream>

#include "cartography_test_support.h"
#include "model/register/system_register.h"
#include "model/values/value_lists.h"
#include "platform/application/memory_status.h"
#include "platform/canvas/picture_io.h"
#include "platform/files/paths.h"
#include "render/devices/bitmap_device.h"
#include "render/devices/tile_device.h"
#include "render/page/page.h"
#include "support/raster_pattern.h"
#include "support/scratch_dir.h"
#include "support/tool_run.h"

namespace ulmar::test {
namespace {

using testing::DifferingPixels;
using testing::MakePatternGeoTiff;
using testing::RunTool;
using testing::ScratchDir;
using namespace testing::pattern;

// Kind selects the pattern to generate and, in GdalWindow, the conversion needed for the
// comparison; Options goes to the generator as GDAL creation options.
struct Case {
  const char* Name;
  const char* Kind;
  const char* Options;
};

// Some tests pick entries by index (0 for RGB, 1 for grey, 3 for bilevel), so a new case belongs
// at the end.
const Case kCases[] = {
    {"rgb_tiled_lzw", "rgb", "-co COMPRESS=LZW -co TILED=YES -co BLOCKXSIZE=64 -co BLOCKYSIZE=32"},
    {"grey_strip_packbits", "grey", "-co COMPRESS=PACKBITS -co BLOCKYSIZE=7"},
    {"palette_strip_none", "palette", "-co COMPRESS=NONE -co BLOCKYSIZE=7"},
    {"bilevel_strip_g4", "bilevel", "-co COMPRESS=CCITTFAX4 -co NBITS=1 -co BLOCKYSIZE=7"},
    {"bilevel_tiled_none", "bilevel",
     "-co COMPRESS=NONE -co NBITS=1 -co TILED=YES -co BLOCKXSIZE=64 -co BLOCKYSIZE=32"},
};

// A rectangle of the model and the size in pixels of the page it fills. The first window below
// shows 80 by 60 units in 240 by 180 pixels, 3 pixels a unit; the second shows 540 by 360 units in
// 180 by 120 pixels, so one pixel stands for 3 units.
struct Window {
  double MinX, MinY, MaxX, MaxY;
  int W, H;
};

// Inside the raster: a zoom in (pixels grow) and a zoom out (subsampled); no pixel centre
// falls on a pixel edge of the raster, where rounding of the view would decide.
const Window kWindows[] = {
    {kLeft + 100, kTop - 150, kLeft + 180, kTop - 90, 240, 180},
    {kLeft + 20, kTop - 370, kLeft + 560, kTop - 10, 180, 120},
};

class RasterInterpretTest : public CoordsTest {
protected:
  void SetUp() override {
    CoordsTest::SetUp();
    // Messages are gathered so that a test can require silence or one exact report.
    SetProtocolHook([this](const std::string& text) { protocol.push_back(text); });
  }
  void TearDown() override {
    // The memory status and the bitmap limit are held outside the fixture, so they are put back
    // here, even when an assertion has ended the test early.
    SetMemoryStatusOverride(std::nullopt);
    DefaultBitmapBudget().SetLimit(BitmapBudget::kUnlimited);
    CoordsTest::TearDown();
  }

  std::string MakeGeoTiff(const Case& c) {
    return MakePatternGeoTiff(dir.Path().string(), c.Name, c.Kind, c.Options);
  }

  // The window as gdal_translate cuts it: a picture file to compare with.
  std::string GdalWindow(const std::string& tif, const Case& c, const Window& w,
                         const std::string& stem) {
    const bool bilevel = std::string(c.Kind) == "bilevel";
    std::string out = dir.File(stem + (bilevel ? "_gdal.pgm" : "_gdal.png"));
    char projwin[160];
    // gdal_translate takes the upper left corner of the window first, then the lower right, hence
    // MaxY before MinY.
    std::snprintf(projwin, sizeof projwin, "-projwin %.6f %.6f %.6f %.6f -outsize %d %d", w.MinX,
                  w.MaxY, w.MaxX, w.MinY, w.W, w.H);
    // Palette indices are expanded to colours, and one-bit samples are stretched from 0 and 1 to 0
    // and 255, so that the result compares with a drawn page.
    std::string extra = std::string(c.Kind) == "palette" ? " -expand rgb"
                        : bilevel                        ? " -scale 0 1 0 255"
                                                         : "";
    auto r = RunTool("gdal_translate -q -r near -of " + std::string(bilevel ? "PNM " : "PNG ") +
                     projwin + extra + " '" + tif + "' '" + out + "'");
    EXPECT_EQ(r.Status, 0) << r.Output;
    return out;
  }

  // Draws the raster in a page of the window; the picture file of the page.
  std::string Render(const std::string& tif, const Window& w, const std::string& stem,
                     int32_t* tiles = nullptr) {
    TBitmap bitmap(w.W, w.H);
    ElementPtr<TBitmapDevice> device(New<TBitmapDevice>());
    device->SetBitmap(&bitmap);
    device->Page()->SetColor(clWhite);
    // The view is set before the device is reset, and the renderer is reset on the device after
    // that; the other tests that draw raster files keep the same order.
    device->Projection()->SetModelView({w.MinX, w.MinY, w.MaxX, w.MaxY});
    device->Reset();
    ElementPtr<TRaster> raster(New<TRaster>());
    raster->SetFileName(FromHostPath(tif));
    raster->Color = clBlack;
    ElementPtr<TRasterInterpret> renderer(New<TRasterInterpret>());
    renderer->Reset(device.get());
    EXPECT_TRUE(renderer->QProcessBefore(raster.get()));
    renderer->Process(raster.get());
    if (tiles) *tiles = renderer->TilesCount;
    renderer->Close();
    // The bitmap is a local variable, so the renderer lets go of the device and the device of the
    // bitmap before it is saved and leaves scope.
    renderer->SetDevice(nullptr);
    device->SetBitmap(nullptr);
    std::string out = dir.File(stem + "_mine.png");
    SavePng(bitmap, out);
    return out;
  }

  ScratchDir dir;
  std::vector<std::string> protocol;
};

TEST_F(RasterInterpretTest, DrawnWindowsEqualGdalNearestNeighbour) {
  for (const Case& c : kCases) {
    std::string tif = MakeGeoTiff(c);
    int n = 0;
    for (const Window& w : kWindows) {
      std::string stem = std::string(c.Name) + std::to_string(n++);
      SCOPED_TRACE(stem);
      int32_t tiles = 0;
      std::string mine = Render(tif, w, stem, &tiles);
      // Without a lowered budget the whole page fits one tile, so these cases compare the sampling
      // alone, with no joins between tiles.
      EXPECT_EQ(tiles, 1);
      EXPECT_EQ(DifferingPixels(mine, GdalWindow(tif, c, w, stem)), 0);
    }
  }
  EXPECT_TRUE(protocol.empty());
}

TEST_F(RasterInterpretTest, TilesOfTheRegistersBudgetJoinPixelForPixel) {
  CreateWorld();
  auto* list = New<TStringListElement>();
  list->SetName("RASTER");
  World->GetSysReg()->AddElement(list);
  // The budget holds 16 rows of 720 bytes, yet a tile gets 12: halving 180 and rounding up gives
  // 90, 45, 23 and 12, the first that fits. Tiles of 16 rows would come to 12, not 15.
  list->SetIntegerByName("MEMORY_C", 3 * 240 * 16);  // 12 rows a tile: 15 tiles of 180 rows
  list->SetIntegerByName("MEMORY_BW", 240 * 50);     // 50 rows of one-bit: 4 tiles
  EXPECT_EQ(TRasterInterpret::TileBudget(false), 3 * 240 * 16);
  EXPECT_EQ(TRasterInterpret::TileBudget(true), 240 * 50);
  for (const Case& c : {kCases[0], kCases[3]}) {
    SCOPED_TRACE(c.Name);
    std::string tif = MakeGeoTiff(c);
    int32_t tiles = 0;
    std::string mine = Render(tif, kWindows[0], c.Name, &tiles);
    EXPECT_EQ(tiles, std::string(c.Kind) == "bilevel" ? 4 : 15);
    EXPECT_EQ(DifferingPixels(mine, GdalWindow(tif, c, kWindows[0], c.Name)), 0);
  }
  FreeWorld();
}

TEST_F(RasterInterpretTest, CriticalMemoryUsesTheLeastTileNotOneOfTheWindow) {
  TMemoryStatus status;
  status.dwTotalVirtual = uint64_t(1) << 47;
  status.dwAvailVirtual = 1000000;
  status.dwAvailPageFile = 1000000;
  SetMemoryStatusOverride(status);
  EXPECT_EQ(TRasterInterpret::TileBudget(false), kCriticalTileBudget);
  // The call to TileBudget above has itself reported the shortage, once. ASSERT ends the test here
  // rather than let an empty list be indexed.
  ASSERT_EQ(protocol.size(), 1u);
  EXPECT_NE(protocol[0].find("Zoufale kritický stav paměti"), std::string::npos);

  // A 900-pixel-wide window: 2700 bytes a row, so 600 rows halve to tiles of 150.
  const Case& c = kCases[1];
  std::string tif = MakeGeoTiff(c);
  Window w{kLeft, kTop - 400, kLeft + 600, kTop, 900, 600};
  int32_t tiles = 0;
  std::string mine = Render(tif, w, "critical", &tiles);
  // Four tiles mean that the critical budget holds 150 rows, 405,000 bytes, but not 300 rows,
  // 810,000 bytes.
  EXPECT_EQ(tiles, 4);
  EXPECT_EQ(DifferingPixels(mine, GdalWindow(tif, c, w, "critical")), 0);
}

TEST_F(RasterInterpretTest, FailingTilesHalveAndGiveUpAtOneRow) {
  const Case& c = kCases[0];
  std::string tif = MakeGeoTiff(c);
  TBitmap page(240, 180);
  ElementPtr<TBitmapDevice> device(New<TBitmapDevice>());
  device->SetBitmap(&page);
  device->Projection()->SetModelView(
      {kWindows[0].MinX, kWindows[0].MinY, kWindows[0].MaxX, kWindows[0].MaxY});
  device->Reset();
  ElementPtr<TRaster> raster(New<TRaster>());
  raster->SetFileName(FromHostPath(tif));
  ElementPtr<TRasterInterpret> renderer(New<TRasterInterpret>());
  renderer->Reset(device.get());
  struct {
    size_t Limit;
    int32_t Tiles;  // 0: none could be made
  } cases[] = {{size_t{240} * 4 * 50, 4}, {100, 0}};
  for (const auto& k : cases) {
    protocol.clear();
    // The renderer is used again for the next case, so the count is cleared lest tiles of the
    // previous case be taken for this one's.
    renderer->TilesCount = 0;
    // The limit is added to what is already in use, so the page takes nothing from it. A row of
    // 240 pixels at 4 bytes is 960 bytes: 48,000 bytes hold 50 rows, so 180 and 90 fail and 45
    // fits, giving 4 tiles. 100 bytes do not hold even one row, so no tile is made and one message
    // is expected.
    DefaultBitmapBudget().SetLimit(DefaultBitmapBudget().InUse() + k.Limit);
    renderer->Process(raster.get());
    DefaultBitmapBudget().SetLimit(BitmapBudget::kUnlimited);
    EXPECT_EQ(renderer->TilesCount, k.Tiles) << k.Limit;
    EXPECT_EQ(protocol.size(), k.Tiles ? 0u : 1u) << k.Limit;
  }
  renderer->SetDevice(nullptr);
  device->SetBitmap(nullptr);
}

TEST_F(RasterInterpretTest, SetCornerPixelsDoNotInvertTheTile) {
  TBitmap bitmap(4, 2);
  ElementPtr<TBitmapDevice> device(New<TBitmapDevice>());
  device->SetBitmap(&bitmap);
  device->Page()->SetColor(clWhite);
  device->Reset();
  // The corner set, a run in the middle, the last pixel of the second line.
  std::vector<uint32_t> values{1, 0, 1, 1, 0, 0, 0, 1};
  // Values run line by line, 4 to a line, so index 7 is the pixel at (3, 1). A 1 is drawn in red
  // and a 0 leaves the white of the page.
  DrawTransparentBinaryBitmap(device.get(), 0, 0, clRed, values, 4);
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(bitmap.Pixel(i % 4, i / 4), values[i] ? uint32_t(clRed) : uint32_t(clWhite)) << i;
  device->SetBitmap(nullptr);
}

TEST_F(RasterInterpretTest, RastersOutsideTheViewAreLetGoAndFailuresReported) {
  std::string tif = MakeGeoTiff(kCases[1]);
  TBitmap page(100, 100);
  ElementPtr<TBitmapDevice> device(New<TBitmapDevice>());
  device->SetBitmap(&page);
  device->Projection()->SetModelView({0, 0, 100, 100});
  device->Reset();
  ElementPtr<TRasterInterpret> renderer(New<TRasterInterpret>());
  renderer->Reset(device.get());
  ElementPtr<TRaster> far(New<TRaster>());
  far->SetFileName(FromHostPath(tif));
  renderer->Process(far.get());
  EXPECT_FALSE(far->GetActive());
  EXPECT_TRUE(protocol.empty());

  ElementPtr<TRaster> missing(New<TRaster>());
  missing->SetFileName(FromHostPath(dir.File("none.tif")));
  // A missing file can give no extent, so a rectangle inside the view is set by hand; otherwise
  // the raster could be let go as out of view, like the one above, and its error would not be
  // reached.
  missing->SetByDoubleRect({10, 10, 50, 50});
  renderer->Process(missing.get());
  EXPECT_EQ(missing->Error, 2);
  ASSERT_EQ(protocol.size(), 1u);
  EXPECT_EQ(protocol[0],
            "Raster" + FromHostPath(dir.File("none.tif")) + " : " + missing->GetErrorText());
  renderer->SetDevice(nullptr);
  device->SetBitmap(nullptr);
}

}  // namespace
}  // namespace ulmar::test
