// 100,000 polygons with a hole each drawn into a 4000 x 4000 PNG through the whole path
// (model file loaded, universal renderer with the geometry renderers' script, canvas, PNG),
// beside mapnik (python3-mapnik, run by the Debian python3) drawing the same polygons from a
// shapefile that ogr2ogr wrote, to the same size. Reports mapnik's time over the system's as
// "mapnik/ulmar".
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "exchange/exchange_classes.h"
#include "exchange/model_stream_loader.h"
#include "exchange/model_stream_saver.h"
#include "geometry/geometry_classes.h"
#include "geometry/layers/geometry_elements.h"
#include "geometry/shapes/poly_elements.h"
#include "model/package.h"
#include "platform/canvas/picture_io.h"
#include "platform/files/paths.h"
#include "render/devices/bitmap_device.h"
#include "render/geometry_interprets/default_script.h"
#include "render/geometry_interprets/geometry_interprets.h"
#include "render/render_classes.h"
#include "render/universal/universal_interpret.h"

namespace {

using namespace ulmar;
using Clock = std::chrono::steady_clock;

constexpr int kPolygons = 100000;
constexpr int kSize = 4000;
constexpr double kX0 = -750000, kY0 = -1060000, kSide = 20000;

std::filesystem::path Directory() {
  static const std::filesystem::path dir = [] {
    auto path = std::filesystem::temp_directory_path() / "ulmar-bench-render";
    std::filesystem::create_directories(path);
    return path;
  }();
  return dir;
}

// The model file and, beside it, the same squares with holes as WKT for ogr2ogr.
void WriteData() {
  if (std::filesystem::exists(Directory() / "polygons.ulm")) return;
  ElementPtr<TGeometryElementCollection> layer(New<TGeometryElementCollection>());
  std::ofstream csv(Directory() / "polygons.csv");
  csv << "id,WKT\n";
  std::mt19937 random(106);
  std::uniform_real_distribution<double> at(0, kSide - 60);
  std::uniform_real_distribution<double> size(15, 60);
  csv.precision(12);
  for (int i = 0; i < kPolygons; ++i) {
    const double x = kX0 + at(random), y = kY0 + at(random), s = size(random);
    auto ring = [](TAreaElement* a, double x1, double y1, double x2, double y2) {
      a->AddXY(x1, y1);
      a->AddXY(x2, y1);
      a->AddXY(x2, y2);
      a->AddXY(x1, y2);
      a->AddXY(x1, y1);
      a->RecalculateRect();
    };
    auto* area = New<TAreaElement>();
    ring(area, x, y, x + s, y + s);
    auto* hole = New<TAreaElement>();
    ring(hole, x + s / 4, y + s / 4, x + 3 * s / 4, y + 3 * s / 4);
    area->AddHole(hole);
    layer->AddElement(area);
    csv << i << ",\"POLYGON((" << x << " " << y << "," << x + s << " " << y << "," << x + s << " "
        << y + s << "," << x << " " << y + s << "," << x << " " << y << "),(" << x + s / 4 << " "
        << y + s / 4 << "," << x + 3 * s / 4 << " " << y + s / 4 << "," << x + 3 * s / 4 << " "
        << y + 3 * s / 4 << "," << x + s / 4 << " " << y + 3 * s / 4 << "," << x + s / 4 << " "
        << y + s / 4 << "))\"\n";
  }
  layer->Update();
  SaveModelStream(layer.get(), FromHostPath((Directory() / "polygons.ulm").string()));
}

void RenderOurs() {
  ElementPtr<TElement> model(LoadModelFile(FromHostPath((Directory() / "polygons.ulm").string())));
  ElementPtr<TUniversalInterpret> uni(New<TUniversalInterpret>());
  uni->SetScript(CreateGeometryInterpretScript());
  auto* bitmap = new TBitmap(kSize, kSize);
  bitmap->Canvas().SetLogPixels(96, 96);
  auto* device = New<TBitmapDevice>();
  device->SetKillBitmap(true);
  device->SetBitmap(bitmap);
  device->Page()->SetColor(clWhite);
  device->Projection()->SetModelView({kX0, kY0, kX0 + kSide, kY0 + kSide});
  device->Reset();
  uni->Reset(device);
  uni->SetInput(model.get());
  uni->DoIt();
  uni->Close();
  SavePng(*bitmap, (Directory() / "ulmar.png").string());
  device->Free();
}

bool HaveMapnik() {
  return std::system(
             "command -v ogr2ogr >/dev/null && /usr/bin/python3 -c 'import mapnik' 2>/dev/null") ==
         0;
}

void WriteMapnikScript() {
  std::ofstream py(Directory() / "draw.py");
  py << "import mapnik, sys\n"
        "m = mapnik.Map("
     << kSize << ", " << kSize
     << ")\n"
        "m.background = mapnik.Color('white')\n"
        "s = mapnik.Style(); r = mapnik.Rule()\n"
        "r.symbols.append(mapnik.PolygonSymbolizer())\n"
        "r.symbols[0].fill = mapnik.Color('aqua')\n"
        "l = mapnik.LineSymbolizer(); l.stroke = mapnik.Color('black'); l.stroke_width = 1\n"
        "r.symbols.append(l)\n"
        "s.rules.append(r); m.append_style('p', s)\n"
        "layer = mapnik.Layer('p')\n"
        "layer.datasource = mapnik.Shapefile(file=sys.argv[1])\n"
        "layer.styles.append('p'); m.layers.append(layer)\n"
        "m.zoom_to_box(mapnik.Box2d("
     << kX0 << ", " << kY0 << ", " << kX0 + kSide << ", " << kY0 + kSide
     << "))\n"
        "mapnik.render_to_file(m, sys.argv[2], 'png')\n";
}

double Seconds(Clock::time_point from) {
  return std::chrono::duration<double>(Clock::now() - from).count();
}

void BM_RenderPolygonsWithHoles(benchmark::State& state) {
  LoadPackage({RegisterGeometryClasses, RegisterRenderClasses, RegisterExchangeClasses});
  WriteData();
  const bool mapnik = HaveMapnik();
  const std::string shp = (Directory() / "polygons.shp").string();
  if (mapnik) {
    WriteMapnikScript();
    std::filesystem::remove(shp);
    std::system(("ogr2ogr -f 'ESRI Shapefile' '" + shp + "' '" +
                 (Directory() / "polygons.csv").string() +
                 "' -oo GEOM_POSSIBLE_NAMES=WKT >/dev/null")
                    .c_str());
  }
  double ours = 0, theirs = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    RenderOurs();
    ours += Seconds(start);
    state.PauseTiming();
    if (mapnik) {
      const Clock::time_point t = Clock::now();
      if (std::system(("/usr/bin/python3 '" + (Directory() / "draw.py").string() + "' '" + shp +
                       "' '" + (Directory() / "mapnik.png").string() + "'")
                          .c_str()) == 0)
        theirs += Seconds(t);
    }
    state.ResumeTiming();
  }
  if (theirs > 0) state.counters["mapnik/ulmar"] = theirs / ours;
}
BENCHMARK(BM_RenderPolygonsWithHoles)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
