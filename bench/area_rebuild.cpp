// A layer of 50,000 parcels rebuilt from its lines after 1% of the border vertices moved,
// beside GEOS on the same lines (polygonize, then each parcel's reference point matched to
// its new polygon through an STR tree); "ratio" is our time over GEOS's. The edit leaves
// the lines clean, so ours rebuilds only the parcels beside the moved lines
// ("rebuilt_parcels"; -1 would be every parcel).
#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "geometry/geometry_classes.h"
#include "geometry/layers/geometry_elements.h"
#include "geometry/rebuild/area_rebuild.h"
#include "geometry/shapes/poly_elements.h"
#include "geometry/topology/areas_from_lines.h"
#include "geos_point_query.h"
#include "model/core/world_hooks.h"
#include "model/package.h"
#include "platform/application/application.h"

namespace {

using namespace ulmar;

using Line = std::vector<std::pair<double, double>>;

// A grid of n x n parcels of 100 at S-JTSK offsets; every edge a line with a middle vertex.
std::vector<Line> GridLines(int n) {
  // Gives 2n(n + 1) lines, the horizontal ones first: 4 for n = 1 and 100,800 for n = 224. Inner
  // edges appear once and are shared by the parcels on both sides.
  std::vector<Line> lines;
  auto at = [](int i, int j) { return std::pair{-700000.0 + i * 100, -1100000.0 + j * 100}; };
  // The middle vertex has index 1, the one that Prepare moves. The ends are grid nodes shared with
  // other lines and must stay where they are, or the parcels would no longer close.
  auto edge = [&](std::pair<double, double> a, std::pair<double, double> b) {
    lines.push_back({a, {(a.first + b.first) / 2, (a.second + b.second) / 2}, b});
  };
  for (int i = 0; i < n; ++i)
    for (int j = 0; j <= n; ++j) edge(at(i, j), at(i + 1, j));
  for (int i = 0; i <= n; ++i)
    for (int j = 0; j < n; ++j) edge(at(i, j), at(i, j + 1));
  return lines;
}

// Returns the element after adding it to the layer, so that Prepare can later free exactly this
// line and put another in its place.
TPropertyGeometryElement* LineElement(const Line& l, TEntity* layer) {
  auto* line = New<TPolyLineElement>();
  for (auto [x, y] : l) line->AddXY(x, y);
  line->RecalculateRect();
  auto* e = New<TPropertyGeometryElement>();
  e->SetGeometry(line);
  layer->AddElement(e);
  return e;
}

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// The same data in two forms: the layers are for our tool, the plain coordinates for GEOS. Prepare
// fills both, and they must describe the same edited lines for the comparison to hold.
struct Layers {
  ElementPtr<TPolyLineCollection> lines{New<TPolyLineCollection>()};
  ElementPtr<TAreaCollection> parcels{New<TAreaCollection>()};
  std::vector<Line> new_lines;
  std::vector<std::pair<double, double>> points;  // the parcels' reference points
};

// The parcels built from the grid, then 1% of the middle vertices moved by replacing their
// lines.
void Prepare(Layers& d, int n) {
  std::vector<Line> grid = GridLines(n);
  std::vector<TPropertyGeometryElement*> elements;
  elements.reserve(grid.size());
  // Keeps elements[k] in step with grid[k]; the edit below relies on the shared index.
  for (const Line& l : grid) elements.push_back(LineElement(l, d.lines.get()));
  d.lines->ResetAndUpdate();
  {
    ElementPtr<TAreasFromClearLines> builder(New<TAreasFromClearLines>());
    builder->SetNoProgress(true);
    builder->SetInput(d.lines.get());
    builder->DoIt();
    // Null when the output is not an entity; the loop condition then ends at once and the layer of
    // parcels stays empty.
    ElementPtr<TEntity> areas(dynamic_cast<TEntity*>(builder->GetOutput()));
    for (int i = 0; areas && i < areas->ElementsCount(); ++i) {
      auto* e = New<TPropertyGeometryElement>();
      e->SetGeometry(dynamic_cast<TGeometry*>(areas->Get(i)));
      d.parcels->AddElement(e);
      // Taken before the lines are edited, so GEOS is asked where the old reference points lie
      // among the new polygons.
      d.points.emplace_back(e->GetRefX(), e->GetRefY());
    }
  }
  std::mt19937_64 rng(11);
  // Small enough to keep the lines from crossing. With a node at (0, 0), the middle of a
  // horizontal edge stays within x 30 to 70 and y -20 to 20, so it leaves the node at no more than
  // about 34 degrees, while a vertical edge leaves at no less than about 56.
  std::uniform_int_distribution<int> jitter(-20, 20);
  for (size_t k = 0; k < grid.size(); ++k) {
    // Picks about one line in a hundred, so roughly 1,000 of the 100,800 for n = 224. The fixed
    // seed makes it the same lines each time.
    if (rng() % 100 != 0) continue;
    grid[k][1].first += jitter(rng);
    grid[k][1].second += jitter(rng);
    elements[k]->Free();
    // Overwrites the pointer to the element just freed, so the list holds no dangling entry.
    elements[k] = LineElement(grid[k], d.lines.get());
  }
  d.new_lines = grid;
}

double OursSeconds(Layers& d, int& matched, int& rebuilt) {
  int lost = 0;
  // Each protocol text during the run is counted as one parcel that found no new area; a tool that
  // reported anything else here would falsify the matched count.
  SetProtocolHook([&](const std::string&) { ++lost; });
  const auto start = std::chrono::steady_clock::now();
  ElementPtr<TAreaLayerReconstruction> tool(New<TAreaLayerReconstruction>());
  tool->SetNoProgress(true);
  tool->SetLines(d.lines.get());
  tool->SetAreas(d.parcels.get());
  tool->DoIt();
  const double seconds = Seconds(std::chrono::steady_clock::now() - start);
  rebuilt = tool->PartialAreas;
  // The hook refers to the local counter, so it must be removed before this function returns.
  SetProtocolHook(nullptr);
  matched = d.parcels->ElementsCount() - lost;  // each parcel that found its new area
  return seconds;
}

// Does the same work with GEOS and counts the reference points that fall in a new polygon. Lines
// and points are converted before the clock starts, as our tool also gets its layers ready-made.
double GeosSeconds(const Layers& d, int& matched) {
  GEOSContextHandle_t h = GEOS_init_r();
  std::vector<GEOSGeometry*> geoms;
  for (const Line& l : d.new_lines) {
    GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h, static_cast<unsigned>(l.size()), 2);
    for (size_t i = 0; i < l.size(); ++i)
      GEOSCoordSeq_setXY_r(h, seq, static_cast<unsigned>(i), l[i].first, l[i].second);
    geoms.push_back(GEOSGeom_createLineString_r(h, seq));
  }
  std::vector<GEOSGeometry*> probes;
  for (auto [x, y] : d.points) probes.push_back(GEOSGeom_createPointFromXY_r(h, x, y));
  const auto start = std::chrono::steady_clock::now();
  GEOSGeometry* result = GEOSPolygonize_r(h, geoms.data(), static_cast<unsigned>(geoms.size()));
  // A failed polygonize counts as no polygons: nothing matches, and the caller sees the difference
  // in the counts.
  const int count = result ? GEOSGetNumGeometries_r(h, result) : 0;
  GEOSSTRtree* tree = GEOSSTRtree_create_r(h, 10);
  std::vector<const GEOSPreparedGeometry*> prepared(count);
  for (int i = 0; i < count; ++i) {
    // Owned by the collection in result, so it is not destroyed on its own, and result must
    // outlive the prepared geometries that refer to it.
    const GEOSGeometry* p = GEOSGetGeometryN_r(h, result, i);
    prepared[i] = GEOSPrepare_r(h, p);
    // The tree files the polygon under its bounding box but hands back the prepared geometry as
    // the item, ready for the exact containment test.
    GEOSSTRtree_insert_r(h, tree, p, const_cast<GEOSPreparedGeometry*>(prepared[i]));
  }
  matched = 0;
  for (GEOSGeometry* point : probes) matched += bench::GeosTreeContains(h, tree, point) ? 1 : 0;
  const double seconds = Seconds(std::chrono::steady_clock::now() - start);
  // Freed after the clock has stopped and from the dependent to the owner: the tree, the prepared
  // geometries it points to, then the polygons they were prepared from.
  GEOSSTRtree_destroy_r(h, tree);
  for (const GEOSPreparedGeometry* p : prepared) GEOSPreparedGeom_destroy_r(h, p);
  if (result) GEOSGeom_destroy_r(h, result);
  for (GEOSGeometry* g : geoms) GEOSGeom_destroy_r(h, g);
  for (GEOSGeometry* g : probes) GEOSGeom_destroy_r(h, g);
  GEOS_finish_r(h);
  return seconds;
}

void BM_RebuildAreaLayer(benchmark::State& state) {
  LoadPackage({RegisterGeometryClasses});
  ScopedApplication app;
  double ours = 0, geos = 0;
  int parcels = 0, geos_matched = 0, rebuilt = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Layers d;
    Prepare(d, static_cast<int>(state.range(0)));
    state.ResumeTiming();
    const double o = OursSeconds(d, parcels, rebuilt);
    const double g = GeosSeconds(d, geos_matched);
    ours += o;
    geos += g;
    // Only our time is passed to the library, which uses manual time here; GEOS shows up in the
    // counters alone.
    state.SetIterationTime(o);
  }
  // A ratio means something only if both sides found the same number of parcels, so a difference
  // is reported as an error.
  if (parcels != geos_matched) state.SkipWithError("the matched parcel counts differ");
  state.counters["parcels"] = parcels;
  state.counters["rebuilt_parcels"] = rebuilt;
  state.counters["ours_s"] = ours / static_cast<double>(state.iterations());
  state.counters["geos_s"] = geos / static_cast<double>(state.iterations());
  state.counters["ratio"] = ours / geos;
}

}  // namespace

// 224 x 224 = 50,176 parcels.
BENCHMARK(BM_RebuildAreaLayer)
    ->Arg(224)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
