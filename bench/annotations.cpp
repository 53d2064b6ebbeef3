// 50,000 stand groups labelled by the creation tool (each label measured in the stroke font,
// centred on its area's point, its leader line checked), and the re-run that finds every
// label in place, beside mapnik (python3-mapnik, run by the Debian python3) placing the same
// labels with a text symbolizer on the polygons' interior points, drawn into a picture of
// the same size. Reports our time over mapnik's as "ours/mapnik".
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "domain/domain_classes.h"
#include "domain/forest/forest_units.h"
#include "editing/annotations/create_text_annotation.h"
#include "exchange/exchange_classes.h"
#include "exchange/sister/sister_code_pages.h"
#include "geometry/geometry_classes.h"
#include "geometry/shapes/poly_elements.h"
#include "model/package.h"
#include "model/text/path_helpers.h"
#include "model/text/string_settings.h"
#include "platform/canvas/recording_canvas.h"
#include "platform/files/paths.h"
#include "render/devices/canvas_device.h"
#include "render/render_classes.h"

namespace {

using namespace ulmar;
using Clock = std::chrono::steady_clock;

constexpr int kGroups = 50000;
constexpr int kWidth = 3508, kHeight = 4961;  // A3 at 300 dpi
// The lower left corner and the size of the mapped ground, in metres. 6000/8485 and 3508/4961 are
// both about 0.707, so the ground has the shape of the picture; change one pair and the other must
// follow.
constexpr double kX0 = -750000, kY0 = -1060000, kMapWidth = 6000, kMapHeight = 8485;

// The directory is made on the first call and the path kept for later ones. Nothing here deletes
// it, so files of an earlier run may still lie in it.
std::filesystem::path Directory() {
  static const std::filesystem::path dir = [] {
    auto path = std::filesystem::temp_directory_path() / "ulmar-bench-annotations";
    std::filesystem::create_directories(path);
    return path;
  }();
  return dir;
}

double Seconds(Clock::time_point from) {
  return std::chrono::duration<double>(Clock::now() - from).count();
}

// The stand groups (squares of 20 to 45 m, their points in their middles) in a map layer,
// and the same polygons with their names as CSV for ogr2ogr.
void MakeGroups(TEntity* layer) {
  std::ofstream csv(Directory() / "groups.csv");
  csv << "id,label,WKT\n";
  // Coordinates have up to seven digits before the point, so twelve leave at least five decimals.
  // The stream's default of six digits would write -1053210.4 as -1.05321e+06 and shift the
  // polygons given to mapnik.
  csv.precision(12);
  // A fixed seed gives the same groups on each run, so times can be compared between runs.
  std::mt19937 random(64);
  // The margin of 50 exceeds the largest square, 45, so no group reaches over the edge of the
  // mapped ground.
  std::uniform_real_distribution<double> at_x(0, kMapWidth - 50), at_y(0, kMapHeight - 50);
  std::uniform_real_distribution<double> size(20, 45);
  for (int i = 0; i < kGroups; ++i) {
    const double x = kX0 + at_x(random), y = kY0 + at_y(random), s = size(random);
    auto* group = New<Tgis_PorostniSkupina>();
    auto* area = New<TAreaElement>();
    for (auto [dx, dy] : {std::pair{0.0, 0.0}, {s, 0.0}, {s, s}, {0.0, s}, {0.0, 0.0}})
      area->AddXY(x + dx, y + dy);
    area->RecalculateRect();
    // The middle of the square, where the label is to be centred: a square of 30 m has it at x +
    // 15, y + 15.
    area->SetAbsRefX(x + s / 2);
    area->SetAbsRefY(y + s / 2);
    group->SetGeometry(area);
    // Short names that repeat: group 0 is "0a1", group 123 is "23a7", and the sequence starts
    // again after 900 groups, the least common multiple of 100 and 9.
    const std::string label = std::to_string(i % 100) + "a" + std::to_string(i % 9 + 1);
    group->SetName(label);
    layer->AddElement(group);
    // The polygon text is quoted because it holds commas, which would otherwise split it into
    // several CSV columns.
    csv << i << "," << label << ",\"POLYGON((" << x << " " << y << "," << x + s << " " << y << ","
        << x + s << " " << y + s << "," << x << " " << y + s << "," << x << " " << y << "))\"\n";
  }
}

// True only when both ogr2ogr and the mapnik module are found, as the shell's && passes on either
// failure. Without them the benchmark still runs and reports our times alone.
bool HaveMapnik() {
  return std::system(
             "command -v ogr2ogr >/dev/null && /usr/bin/python3 -c 'import mapnik' 2>/dev/null") ==
         0;
}

// Labels only, 2.5 mm high (30 pixels at 300 dpi), every one placed. Run as
// "labels.py SHAPEFILE OUT".
void WriteMapnikScript() {
  // The %s in the XML is filled by Python from its first argument when the script runs, not here;
  // the raw string leaves the quotes and line breaks untouched.
  std::ofstream py(Directory() / "labels.py");
  py << R"PY(import mapnik, sys
xml = """<Map background-color="white"><Style name="p"><Rule>
<TextSymbolizer face-name="DejaVu Sans Book" size="30" fill="black" placement="interior"
 allow-overlap="true">[label]</TextSymbolizer></Rule></Style>
<Layer name="p"><StyleName>p</StyleName><Datasource>
<Parameter name="type">shape</Parameter><Parameter name="file">%s</Parameter>
</Datasource></Layer></Map>""" % sys.argv[1]
)PY";
  // The size and the box come from the same constants as our canvas and projection, so both sides
  // label the same ground at the same size.
  py << "m = mapnik.Map(" << kWidth << ", " << kHeight << ")\n"
     << "mapnik.load_map_from_string(m, xml)\n"
     << "m.zoom_to_box(mapnik.Box2d(" << kX0 << ", " << kY0 << ", " << kX0 + kMapWidth << ", "
     << kY0 + kMapHeight << "))\n"
     << "mapnik.render_to_file(m, sys.argv[2], 'png')\n";
}

void BM_LabelStandGroups(benchmark::State& state) {
  LoadPackage({RegisterGeometryClasses, RegisterDomainClasses, RegisterRenderClasses,
               RegisterExchangeClasses});
  SetPathOfLibraries(AddBackSlash(FromHostPath(ULMAR_SAMPLES)));
  RootDirectory = FromHostPath(ULMAR_FONT_DIR) + "\\";
  // Declared before the device that is given its address, so it is destroyed after it.
  RecordingCanvas canvas{{kWidth, kHeight}};
  canvas.SetLogPixels(300, 300);
  ElementPtr<TCanvasDevice> device(New<TCanvasDevice>());
  device->SetCanvas(&canvas);
  device->Projection()->VirtualScale = 20000;
  device->Projection()->ChangeProjectionByRect({kX0, kY0, kX0 + kMapWidth, kY0 + kMapHeight},
                                               device->Page());
  ElementPtr<TAreaCollection> layer(New<TAreaCollection>());
  MakeGroups(layer.get());
  const bool mapnik = HaveMapnik();
  const std::string shp = (Directory() / "groups.shp").string();
  if (mapnik) {
    WriteMapnikScript();
    // A shapefile left by an earlier run would stand in the way of ogr2ogr, which does not replace
    // an existing one by default.
    std::filesystem::remove(shp);
    std::system(("ogr2ogr -f 'ESRI Shapefile' '" + shp + "' '" +
                 (Directory() / "groups.csv").string() + "' -oo GEOM_POSSIBLE_NAMES=WKT >/dev/null")
                    .c_str());
  }
  double ours = 0, rerun = 0, theirs = 0;
  int labels = 0;
  for (auto _ : state) {
    // A new tool in each round, so that the first DoIt has to create the labels and does not find
    // those of the round before.
    ElementPtr<TCreateTextAnnotation> tool(New<TCreateTextAnnotation>());
    tool->ElementClassName = "Tgis_PorostniSkupina";
    tool->PropertyName = "Skupina";
    tool->Style = 1;
    tool->SetDevice(device.get());
    tool->SetInput(layer.get());
    const Clock::time_point start = Clock::now();
    tool->DoIt();
    ours += Seconds(start);
    // The library's own time covers setting up the tool and its first DoIt; the re-run, mapnik and
    // the release of the tool stay out of it.
    state.PauseTiming();
    labels = static_cast<TEntity*>(tool->GetOutput())->ElementsCount();
    const Clock::time_point again = Clock::now();
    // The same tool still holds its output, so this second call meets the labels that the first
    // one made.
    tool->DoIt();
    rerun += Seconds(again);
    if (mapnik) {
      // Measures the whole process: the start of Python, reading the shapefile, drawing and
      // writing the PNG.
      const Clock::time_point t = Clock::now();
      if (std::system(("/usr/bin/python3 '" + (Directory() / "labels.py").string() + "' '" + shp +
                       "' '" + (Directory() / "mapnik.png").string() + "'")
                          .c_str()) == 0)
        theirs += Seconds(t);
    }
    tool.reset();
    state.ResumeTiming();
  }
  const auto runs = static_cast<double>(state.iterations());
  state.counters["labels"] = labels;
  state.counters["ours_s"] = ours / runs;
  state.counters["rerun_s"] = rerun / runs;
  // The total stays 0 when mapnik was not run, and then both counters are left out, which also
  // avoids a division by zero.
  if (theirs > 0) state.counters["mapnik_s"] = theirs / runs;
  if (theirs > 0) state.counters["ours/mapnik"] = ours / theirs;
}
BENCHMARK(BM_LabelStandGroups)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
