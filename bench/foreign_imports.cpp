// The shapefile import of 100,000 polygons beside ogr2ogr copying the same shapefile to a new
// one (GDAL's reading and writing), and the DGN V7 import of 100,000 line strings beside
// ogrinfo -al -q reading the same file. The inputs are written once by ogr2ogr from CSV.
// Each benchmark reports features and vertices per second and GDAL's time over the
// system's as "gdal/ulmar".
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "exchange/dgn/dgn_import.h"
#include "exchange/exchange_classes.h"
#include "exchange/shapefile/shapefile_import.h"
#include "gdal_timing.h"
#include "geometry/geometry_classes.h"
#include "model/package.h"
#include "model/world/world.h"
#include "platform/application/application.h"
#include "platform/application/user_service.h"
#include "platform/files/paths.h"
#include "render/render_classes.h"

namespace {

using namespace ulmar;

constexpr int kFeatures = 100000;
constexpr int kPolygonVertices = 9;  // a ring of 8 corners and the closing vertex
constexpr int kLineVertices = 5;

// The first call also sets up the process: it installs the user service and registers the element
// classes. Both benchmarks reach it through Prepare before they create an import tool, and that
// order must be kept.
std::filesystem::path Directory() {
  static const std::filesystem::path dir = [] {
    auto path = std::filesystem::temp_directory_path() / "ulmar-bench-foreign";
    std::filesystem::create_directories(path);
    // Static because only its address is handed over, and the object has to outlive this lambda.
    static HeadlessUserService user;
    SetUserService(&user);
    LoadPackage({RegisterGeometryClasses, RegisterRenderClasses, RegisterExchangeClasses});
    return path;
  }();
  return dir;
}

std::string Host(const std::string& name) { return (Directory() / name).string(); }

using bench::Clock;
using bench::HaveGdal;
using bench::RunSeconds;
using bench::Seconds;

// Written once: the CSV of WKT geometries and what ogr2ogr makes of it.
bool Prepare(const std::string& target, const std::string& csv, bool lines,
             const std::string& options) {
  // An existing target is reused unseen. After a change to kFeatures or to the geometry below, the
  // old files must be deleted, or the benchmarks go on reading them and their counts no longer
  // match.
  if (std::filesystem::exists(Host(target))) return true;
  if (!HaveGdal()) return false;
  {
    // The enclosing block closes the stream, and so writes out its buffer, before ogr2ogr opens
    // the CSV.
    std::ofstream out(Host(csv));
    out << "WKT,Level,CISLO\n";
    for (int i = 0; i < kFeatures; ++i) {
      // Features lie on a grid 1000 wide with a step of 100: i = 12345 gives x = 34500, y = 1200.
      // The largest coordinate, 99980, fits the six significant digits a stream prints by default;
      // larger values could be rounded or written with an exponent.
      const double x = (i % 1000) * 100.0, y = (i / 1000) * 100.0;
      // The geometry text contains commas, so it is quoted to remain a single CSV field.
      out << '"';
      if (lines) {
        // The line zigzags: from x = 0, y = 0 it runs through 0 0, 10 10, 20 0, 30 10 and 40 0.
        out << "LINESTRING (";
        for (int k = 0; k < kLineVertices; ++k)
          out << (k ? "," : "") << x + k * 10 << ' ' << y + (k % 2) * 10;
      } else {
        out << "POLYGON ((";
        // The ring runs clockwise, up the left side first, and its last vertex repeats the first,
        // as a closed ring requires. At 80 units wide on a step of 100, neighbouring polygons stay
        // 20 apart.
        const double dx[] = {0, 0, 0, 40, 80, 80, 80, 40, 0};
        const double dy[] = {0, 40, 80, 80, 80, 40, 0, 0, 0};
        for (int k = 0; k < kPolygonVertices; ++k)
          out << (k ? "," : "") << x + dx[k] << ' ' << y + dy[k];
        out << ')';
      }
      // Levels run from 0 to 63, the range a V7 design file can hold, and CISLO numbers the
      // features from 1.
      out << ")\"," << i % 64 << ',' << i + 1 << '\n';
    }
  }
  // The shapefile driver's name contains a space, so it carries its own quotes for the shell.
  const std::string driver = lines ? "DGN" : "'ESRI Shapefile'";
  // The first option names the column that holds the geometry, and the second keeps its text from
  // being copied as an attribute as well. A positive time is taken as success.
  return RunSeconds("ogr2ogr -f " + driver + " '" + Host(target) + "' '" + Host(csv) +
                    "' -oo GEOM_POSSIBLE_NAMES=WKT -oo KEEP_GEOM_COLUMNS=NO " + options +
                    " 2>/dev/null") > 0;
}

void BM_ShapefileImport(benchmark::State& state) {
  if (!Prepare("polygons.shp", "polygons.csv", false, "")) {
    state.SkipWithError("ogr2ogr is needed to write the input");
    return;
  }
  double ours = 0, gdal = 0;
  for (auto _ : state) {
    // Each pass imports into a new world, made before the clock for our sum starts and freed after
    // that sum is taken.
    CreateWorld();
    const Clock::time_point start = Clock::now();
    ElementPtr<TShapeFileImport> tool(New<TShapeFileImport>());
    tool->SetNoProgress(true);
    tool->SetFileName(FromHostPath(Host("polygons.shp")));
    ElementPtr<TAreaCollection> areas(tool->ReadAreas());
    ours += Seconds(start);
    // The null test comes first, so a failed read is reported without being dereferenced.
    // SkipWithError does not leave the loop body, and the cleanup below still runs.
    if (!areas || areas->ElementsCount() != kFeatures)
      state.SkipWithError("not every polygon read");
    // The areas and the tool are released before FreeWorld, so neither outlives the world of this
    // pass.
    areas.reset();
    tool.reset();
    FreeWorld();
    Application().ProcessMessages();
    // Creating and freeing the world count in the time the library reports, but not in our sum,
    // which the ratio uses. GDAL's run counts in neither.
    state.PauseTiming();
    // Clears the previous copy, so that each ogr2ogr run writes to a new directory.
    std::filesystem::remove_all(Directory() / "copy");
    gdal += RunSeconds("ogr2ogr -f 'ESRI Shapefile' '" + Host("copy") + "' '" +
                       Host("polygons.shp") + "'");
    state.ResumeTiming();
  }
  state.counters["features/s"] = benchmark::Counter(kFeatures, benchmark::Counter::kIsRate);
  state.counters["vertices/s"] =
      benchmark::Counter(double(kFeatures) * kPolygonVertices, benchmark::Counter::kIsRate);
  if (gdal > 0) state.counters["gdal/ulmar"] = gdal / ours;
}
BENCHMARK(BM_ShapefileImport)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void BM_DgnImport(benchmark::State& state) {
  // The DGN driver builds a new file from a seed file, whose path is passed here as a creation
  // option.
  if (!Prepare("lines.dgn", "lines.csv", true, "-dsco SEED=/usr/share/gdal/seed_2d.dgn")) {
    state.SkipWithError("ogr2ogr and GDAL's seed file are needed to write the input");
    return;
  }
  double ours = 0, gdal = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    ElementPtr<TDGNImport> tool(New<TDGNImport>());
    tool->SetNoProgress(true);
    tool->FileName = FromHostPath(Host("lines.dgn"));
    tool->DoIt();
    // The result is fetched from the tool after DoIt, and fetching it is part of the measured
    // time.
    ElementPtr<TRectEntity> levels(tool->GetLevels());
    ours += Seconds(start);
    // The line strings are grouped by level, so the total is summed over the groups. Of 100,000
    // features, levels 0 to 31 are given 1563 each and levels 32 to 63 are given 1562.
    int read = 0;
    for (int i = 0; i < levels->ElementsCount(); ++i)
      read += static_cast<TRectEntity*>(levels->Get(i))->ElementsCount();
    if (read != kFeatures) state.SkipWithError("not every line string read");
    levels.reset();
    tool.reset();
    Application().ProcessMessages();
    state.PauseTiming();
    gdal += RunSeconds("ogrinfo -al -q '" + Host("lines.dgn") + "' >/dev/null");
    state.ResumeTiming();
  }
  state.counters["features/s"] = benchmark::Counter(kFeatures, benchmark::Counter::kIsRate);
  state.counters["vertices/s"] =
      benchmark::Counter(double(kFeatures) * kLineVertices, benchmark::Counter::kIsRate);
  if (gdal > 0) state.counters["gdal/ulmar"] = gdal / ours;
}
BENCHMARK(BM_DgnImport)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
