// A rectangle selection over 100,000 parcels (a 400 x 250 grid of 20 m squares of eight
// vertices at S-JTSK offsets) with the frame-less graphic selector, into an empty selection
// level, beside a GEOS STR tree queried with the same rectangle and an intersects test of
// each candidate. Two rectangles: about 1% and about 10% of the parcels, their edges through
// parcels. Reports both times (medians of rounds that alternate which goes first) and
// ours/geos (target: at most 2). The selection level's path is run at every selection, as
// the selectors do: BM_ClickSelection prints a click's time and the path's share of it.
#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <chrono>
#include <vector>

#include "editing/editing_classes.h"
#include "editing/selectors/graphic_selectors.h"
#include "geometry/geometry_classes.h"
#include "geometry/layers/geometry_elements.h"
#include "geometry/shapes/poly_elements.h"
#include "median.h"
#include "model/world/basic_main_tool.h"
#include "model/world/world.h"
#include "platform/application/application.h"
#include "quiet_world.h"
#include "render/render_classes.h"
#include "script/script_classes.h"
#include "shell/shell_classes.h"

namespace {

using namespace ulmar;
using Clock = std::chrono::steady_clock;

constexpr int kColumns = 400, kRows = 250;
constexpr double kCell = 20, kX0 = -700000, kY0 = -1100000;

double Seconds(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The ring of parcel (i, j): its corners and the middles of its edges.
std::vector<std::pair<double, double>> Ring(int i, int j) {
  const double x = kX0 + i * kCell, y = kY0 + j * kCell, h = kCell / 2;
  return {{x, y},
          {x, y + h},
          {x, y + kCell},
          {x + h, y + kCell},
          {x + kCell, y + kCell},
          {x + kCell, y + h},
          {x + kCell, y},
          {x + h, y},
          {x, y}};
}

// The parcels' level and the selection level in the object model, and a selector on them.
struct Scene {
  ScopedApplication app;
  TRectEntity* parcels = nullptr;
  TRectEntity* selection = nullptr;
  ElementPtr<TGraphicSelectorNoFrame> selector;
  GEOSContextHandle_t geos = GEOS_init_r();
  GEOSSTRtree* tree = GEOSSTRtree_create_r(geos, 10);
  std::vector<GEOSGeometry*> polygons;

  Scene() {
    bench::SetUpQuietWorld({RegisterGeometryClasses, RegisterScriptClasses, RegisterRenderClasses,
                            RegisterShellClasses, RegisterEditingClasses});
    if (!World) New<TBasicMainTool>();
    auto* root = New<TOwnerEntity>();
    root->SetName("R");
    World->GetObjectModel()->AddElement(root);
    parcels = New<TRectEntity>();
    parcels->SetName("parcely");
    root->AddElement(parcels);
    selection = New<TRectEntity>();
    selection->SetName("vyber");
    root->AddElement(selection);
    for (int j = 0; j < kRows; ++j)
      for (int i = 0; i < kColumns; ++i) {
        const auto ring = Ring(i, j);
        auto* area = New<TAreaElement>();
        for (auto [x, y] : ring) area->AddXY(x, y);
        area->RecalculateRect();
        auto* parcel = New<TGeometryElement>();
        parcel->SetGeometry(area);
        parcels->AddAndUpdateRect(parcel);
        GEOSCoordSequence* seq = GEOSCoordSeq_create_r(geos, unsigned(ring.size()), 2);
        for (size_t k = 0; k < ring.size(); ++k)
          GEOSCoordSeq_setXY_r(geos, seq, unsigned(k), ring[k].first, ring[k].second);
        GEOSGeometry* polygon =
            GEOSGeom_createPolygon_r(geos, GEOSGeom_createLinearRing_r(geos, seq), nullptr, 0);
        polygons.push_back(polygon);
        GEOSSTRtree_insert_r(geos, tree, polygon, polygon);
      }
    selector.reset(New<TGraphicSelectorNoFrame>());
    selector->SetNoProgress(true);
    selector->LevelName = "WORLD.ObjectModel.R.parcely";
    selector->SelectLevelName = "WORLD.ObjectModel.R.vyber";
    selector->MultiSelect = true;
    selector->On_Activate();
    app->ProcessMessages();
  }
  ~Scene() {
    selector.reset();
    GEOSSTRtree_destroy_r(geos, tree);
    for (GEOSGeometry* p : polygons) GEOSGeom_destroy_r(geos, p);
    GEOS_finish_r(geos);
    FreeWorld();
    app->ClearMessages();
  }

  // The parcels that GEOS finds the rectangle to intersect.
  int64_t GeosSelect(double x1, double y1, double x2, double y2) {
    GEOSCoordSequence* seq = GEOSCoordSeq_create_r(geos, 5, 2);
    const double xy[5][2] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
    for (unsigned k = 0; k < 5; ++k) GEOSCoordSeq_setXY_r(geos, seq, k, xy[k][0], xy[k][1]);
    GEOSGeometry* rect =
        GEOSGeom_createPolygon_r(geos, GEOSGeom_createLinearRing_r(geos, seq), nullptr, 0);
    struct Query {
      GEOSContextHandle_t h;
      GEOSGeometry* rect;
      std::vector<const GEOSGeometry*> met;
    } q{geos, rect, {}};
    GEOSSTRtree_query_r(
        geos, tree, rect,
        [](void* item, void* data) {
          auto* q = static_cast<Query*>(data);
          auto* polygon = static_cast<const GEOSGeometry*>(item);
          if (GEOSIntersects_r(q->h, q->rect, polygon) == 1) q->met.push_back(polygon);
        },
        &q);
    GEOSGeom_destroy_r(geos, rect);
    return int64_t(q.met.size());
  }
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

// range(0): the rectangle's side in parcels along x (its height is a quarter of its width
// more), a little off the grid so that its edges cut parcels.
void BM_RectangleSelection(benchmark::State& state) {
  Scene& s = TheScene();
  const double side = double(state.range(0)) * kCell;
  const double x1 = kX0 + 37.3 * kCell, y1 = kY0 + 21.6 * kCell;
  const double x2 = x1 + side + 0.5 * kCell, y2 = y1 + side / 1.25 + 0.5 * kCell;
  std::vector<double> ours, geos;
  int64_t ours_met = 0, geos_met = 0;
  int round = 0;
  for (auto _ : state) {
    double o = 0, g = 0;
    for (int twice = 0; twice < 2; ++twice) {
      if ((round + twice) % 2 == 0) {
        s.selection->FreeAll();
        const auto start = Clock::now();
        s.selector->ProcessSelectForRect(x1, y1, x2, y2, 0);
        o = Seconds(start);
        ours_met = s.selection->ElementsCount();
      } else {
        const auto start = Clock::now();
        geos_met = s.GeosSelect(x1, y1, x2, y2);
        g = Seconds(start);
      }
    }
    ++round;
    ours.push_back(o);
    geos.push_back(g);
    state.SetIterationTime(o);
  }
  s.selection->FreeAll();
  if (ours_met != geos_met) state.SkipWithError("the selections differ");
  const double o = bench::Median(ours), g = bench::Median(geos);
  state.counters["parcels"] = double(ours_met);
  state.counters["ours_ms"] = o * 1e3;
  state.counters["geos_ms"] = g * 1e3;
  state.counters["ratio"] = o / g;
}

// A click toggles a parcel in the selection level: its time, and the time of the level's
// path that every selection runs.
void BM_ClickSelection(benchmark::State& state) {
  Scene& s = TheScene();
  s.selection->FreeAll();
  TElement* parcel = s.parcels->Get(kColumns * kRows / 2);
  constexpr int kClicks = 2000;
  double clicks = 0, paths = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    for (int k = 0; k < kClicks; ++k) s.selector->ProcessSelect(parcel, true);
    clicks = Seconds(start);
    start = Clock::now();
    for (int k = 0; k < kClicks; ++k)
      benchmark::DoNotOptimize(s.selector->FindLevel(s.selector->SelectLevelName));
    paths = Seconds(start);
    s.app->ProcessMessages();
    state.SetIterationTime(clicks);
  }
  s.selection->FreeAll();
  state.counters["click_us"] = clicks / kClicks * 1e6;
  state.counters["path_us"] = paths / kClicks * 1e6;
  state.counters["path_share"] = paths / clicks;
}

BENCHMARK(BM_RectangleSelection)
    ->Arg(35)
    ->Arg(112)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9);
BENCHMARK(BM_ClickSelection)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
