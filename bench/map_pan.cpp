// Pans a map of 50,000 parcels (a grid of 250 x 200 squares of 20 m at S-JTSK offsets, each
// drawn by the geometry renderers: filled, outlined, its reference cross) across 100 steps in
// a headless 1920 x 1080 map frame: each step a drag of the shift tool through the frame's
// mouse, the link tool's pass drawn into the frame's bitmap. Beside it, the same 100 views
// drawn as `ulmar render` draws them (the model file loaded once, `DrawModel` into a PNG per
// view) and mapnik (python3-mapnik) drawing the same views from a shapefile that ogr2ogr
// wrote into an image in memory, its map set up once. Reports the milliseconds of a pan
// step, of a view drawn by `ulmar render` and of mapnik's view; target: a pan step at most
// mapnik's time for the same view.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "exchange/drawing/model_drawing.h"
#include "exchange/exchange_classes.h"
#include "exchange/stream/model_stream_loader.h"
#include "exchange/stream/model_stream_saver.h"
#include "gdal_timing.h"
#include "geometry/geometry_classes.h"
#include "geometry/layers/geometry_elements.h"
#include "geometry/shapes/poly_elements.h"
#include "mapnik_peer.h"
#include "model/world/basic_main_tool.h"
#include "model/world/world.h"
#include "platform/application/application.h"
#include "platform/files/paths.h"
#include "platform/gui/forms.h"
#include "quiet_world.h"
#include "render/colors/color_palette.h"
#include "render/render_classes.h"
#include "shell/actions/ulmar_actions.h"
#include "shell/links/graphic_link_tool.h"
#include "shell/shell_classes.h"
#include "temp_directory.h"

namespace {

using namespace ulmar;
using bench::Clock;
using bench::Seconds;

constexpr int kColumns = 250, kRows = 200;  // 50,000 parcels
constexpr double kSide = 20;
constexpr double kX0 = -750000, kY0 = -1060000;
constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kSteps = 100;
constexpr int kStepPixels = 19;         // about 25 m a step
constexpr double kViewWidth = 2500;     // metres across the window
constexpr double kViewX0 = kX0 + 100;   // the first view's left edge
constexpr double kViewY0 = kY0 + 1000;  // and its bottom edge

std::filesystem::path Directory() {
  static const std::filesystem::path dir = bench::TempDirectory("ulmar-bench-map-pan");
  return dir;
}

// The parcels in a layer, and the same squares as WKT for ogr2ogr.
TGeometryElementCollection* MakeParcels() {
  auto* layer = New<TGeometryElementCollection>();
  std::ofstream csv(Directory() / "parcels.csv");
  csv << "id,WKT\n";
  csv.precision(12);
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      const double x = kX0 + c * kSide, y = kY0 + r * kSide;
      auto* area = New<TAreaElement>();
      for (auto [dx, dy] :
           {std::pair{0.0, 0.0}, {kSide, 0.0}, {kSide, kSide}, {0.0, kSide}, {0.0, 0.0}})
        area->AddXY(x + dx, y + dy);
      area->RecalculateRect();
      layer->AddElement(area);
      csv << r * kColumns + c << ",\"POLYGON((" << x << " " << y << "," << x + kSide << " " << y
          << "," << x + kSide << " " << y + kSide << "," << x << " " << y + kSide << "," << x << " "
          << y << "))\"\n";
    }
  layer->Update();
  return layer;
}

struct Pan {
  std::vector<TDoubleRect> views;
  double seconds = 0;
};

// The map window's way: the shift tool chosen from the action list, each step a drag.
Pan PanTheMap(TElement* parcels) {
  ScopedHeadlessGui gui;
  auto form = std::make_unique<TForm>();
  auto& frame = form->Create<TUlmarGraphic_Frame>("mapa");
  frame.SetAlign(TAlign::alClient);
  form->Show();
  ElementPtr<TGraphicLinkTool> map(New<TGraphicLinkTool>());
  map->SetGFrame(&frame);
  form->UserResize(kWidth, kHeight);
  map->SetPageColor(clWhite);
  map->SetInput(parcels);
  TActionList list(nullptr);
  auto& shift = list.Create<TShiftImageAction>("posun");
  map->GetLinkTools()->SetActionList(&list);
  shift.Execute();
  const double height = kViewWidth * kHeight / kWidth;
  map->GetProjection()->SetModelView(
      TDoubleRect{kViewX0, kViewY0, kViewX0 + kViewWidth, kViewY0 + height});
  map->DoIt();
  Application().ProcessMessages();
  TImage& image = *frame.Image;
  Pan pan;
  const int x = kWidth / 2, y = kHeight / 2;
  const Clock::time_point start = Clock::now();
  for (int k = 0; k < kSteps; ++k) {
    image.MouseDown(TMouseButton::mbLeft, ssLeft, x, y);
    image.MouseMove(ssLeft, x - 1, y);
    image.MouseMove(ssLeft, x - kStepPixels, y);
    image.MouseUp(TMouseButton::mbLeft, 0, x - kStepPixels, y);
    Application().ProcessMessages();
    pan.views.push_back(map->GetProjection()->GetModelView());
  }
  pan.seconds = Seconds(start);
  map->GetLinkTools()->SetActionList(nullptr);
  map->SetInput(nullptr);
  return pan;
}

// `ulmar render --extent` of each view, the model file loaded once.
double RenderTheViews(const std::vector<TDoubleRect>& views) {
  ElementPtr<TElement> model(LoadModelFile(FromHostPath((Directory() / "parcels.ulm").string())));
  const Clock::time_point start = Clock::now();
  for (const TDoubleRect& view : views) {
    TModelPicture picture;
    picture.File = (Directory() / "ulmar.png").string();
    picture.Width = kWidth;
    picture.Height = kHeight;
    picture.Extent = view;
    DrawModel(model.get(), picture);
  }
  return Seconds(start);
}

// Mapnik's time for the views, set-up and start-up left out; 0 without mapnik.
double MapnikTheViews(const std::vector<TDoubleRect>& views) {
  if (!bench::HaveMapnik()) return 0;
  const std::string shp = (Directory() / "parcels.shp").string();
  if (!std::filesystem::exists(shp) && std::system(("ogr2ogr -f 'ESRI Shapefile' '" + shp + "' '" +
                                                    (Directory() / "parcels.csv").string() +
                                                    "' -oo GEOM_POSSIBLE_NAMES=WKT >/dev/null")
                                                       .c_str()) != 0)
    return 0;
  {
    std::ofstream out(Directory() / "views.txt");
    out.precision(12);
    for (const TDoubleRect& v : views)
      out << v.MinX << " " << v.MinY << " " << v.MaxX << " " << v.MaxY << "\n";
  }
  std::ofstream py(Directory() / "pan.py");
  py << bench::MapnikAreasScript(kWidth, kHeight)
     << "import time\n"
        "views = [list(map(float, line.split())) for line in open(sys.argv[2])]\n"
        "image = mapnik.Image(m.width, m.height)\n"
        "start = time.perf_counter()\n"
        "for v in views:\n"
        "    m.zoom_to_box(mapnik.Box2d(*v))\n"
        "    mapnik.render(m, image)\n"
        "print(time.perf_counter() - start)\n";
  py.close();
  const std::string command = "/usr/bin/python3 '" + (Directory() / "pan.py").string() + "' '" +
                              shp + "' '" + (Directory() / "views.txt").string() + "'";
  FILE* out = popen(command.c_str(), "r");
  if (!out) return 0;
  double seconds = 0;
  if (std::fscanf(out, "%lf", &seconds) != 1) seconds = 0;
  pclose(out);
  return seconds;
}

void BM_PanTheMap(benchmark::State& state) {
  bench::SetUpQuietWorld({RegisterGeometryClasses, RegisterRenderClasses, RegisterExchangeClasses,
                          RegisterShellClasses});
  ScopedApplication app;
  New<TBasicMainTool>();  // the world the messages are delivered in
  SystemColorPalette();
  ElementPtr<TGeometryElementCollection> parcels(MakeParcels());
  SaveModelStream(parcels.get(), FromHostPath((Directory() / "parcels.ulm").string()));
  double ours = 0, render = 0, mapnik = 0;
  int rounds = 0;
  for (auto _ : state) {
    const Pan pan = PanTheMap(parcels.get());
    ours += pan.seconds;
    state.PauseTiming();
    render += RenderTheViews(pan.views);
    mapnik += MapnikTheViews(pan.views);
    state.ResumeTiming();
    ++rounds;
  }
  const double per_step = 1000.0 / (rounds * kSteps);
  state.counters["ours_ms"] = ours * per_step;
  state.counters["frames/s"] = rounds * kSteps / ours;
  state.counters["render_ms"] = render * per_step;
  if (mapnik > 0) {
    state.counters["mapnik_ms"] = mapnik * per_step;
    state.counters["ours/mapnik"] = ours / mapnik;
  }
}
BENCHMARK(BM_PanTheMap)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
