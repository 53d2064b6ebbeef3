// Joining and area building from 100,000 messy lines (a grid at S-JTSK offsets whose lines
// overshoot and undershoot their nodes by up to 0.2, some drawn twice) beside GEOS noding
// (snap rounding on a grid of 1, whose half pixel is our snap distance 0.5) and polygonize on
// the same lines; "ratio" is our time over GEOS's (target: at most 1).
#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "geometry/geometry_classes.h"
#include "geometry/joining/areas_from_lines_tool.h"
#include "geometry/shapes/geometry.h"
#include "geometry/shapes/poly_elements.h"
#include "geometry/topology/areas_from_lines.h"
#include "grid_lines.h"
#include "model/package.h"
#include "model/world/world.h"
#include "platform/application/application.h"
#include "segment_layer.h"

namespace {

using namespace ulmar;

using bench::Segment;

// An n x n grid with vertices moved by up to 30 of a 100 spacing; each line's ends are then
// moved along it by up to 0.2 either way (two ends meeting at a node
// then lie within the snap distance of each other), and lines are drawn twice (reversed) until
// there are `total` of them.
std::vector<Segment> MessyGrid(int n, size_t total) {
  std::mt19937_64 rng(7);
  const bench::GridVertices v = bench::PerturbedGrid(n, rng);
  std::uniform_real_distribution<double> miss(-0.2, 0.2);
  std::vector<Segment> lines;
  auto add = [&](bench::GridVertex a, bench::GridVertex b) {
    const double dx = b.first - a.first, dy = b.second - a.second;
    const double len = std::sqrt(dx * dx + dy * dy);
    const double s = miss(rng) / len, e = miss(rng) / len;
    lines.push_back({a.first - s * dx, a.second - s * dy, b.first + e * dx, b.second + e * dy});
  };
  bench::ForEachGridEdge(v, add);
  const size_t grid = lines.size();
  std::uniform_int_distribution<size_t> pick(0, grid - 1);
  while (lines.size() < total) {
    const Segment& s = lines[pick(rng)];
    lines.push_back({s.x2, s.y2, s.x1, s.y1});
  }
  return lines;
}

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

struct Times {
  double join = 0, areas = 0;
  double Total() const { return join + areas; }
};

// The two tools of TCreateAreasFromLinesTool, run as it runs them, each timed.
Times OursSeconds(const std::vector<Segment>& lines, int& areas) {
  ElementPtr<TPolyLineString> layer(New<TPolyLineString>());
  bench::AddSegmentLines(layer.get(), lines);
  Times t;
  auto start = std::chrono::steady_clock::now();
  ElementPtr<TClearLines> clear(New<TClearLines>());
  clear->SetSnapDistance(0.5);
  clear->SetInput(layer.get());
  clear->DoIt();
  auto mid = std::chrono::steady_clock::now();
  t.join = Seconds(mid - start);
  ElementPtr<TAreasFromClearLines> build(New<TAreasFromClearLines>());
  build->SetInput(clear->GetOutput());
  build->DoIt();
  t.areas = Seconds(std::chrono::steady_clock::now() - mid);
  ElementPtr<TElement> result(build->GetOutput());
  auto* string = dynamic_cast<TAreaString*>(result.get());
  areas = string ? string->ElementsCount() : 0;
  return t;
}

Times GeosSeconds(const std::vector<Segment>& lines, int& areas) {
  GEOSContextHandle_t h = GEOS_init_r();
  std::vector<GEOSGeometry*> geoms;
  for (const Segment& s : lines) {
    GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h, 2, 2);
    GEOSCoordSeq_setXY_r(h, seq, 0, s.x1, s.y1);
    GEOSCoordSeq_setXY_r(h, seq, 1, s.x2, s.y2);
    geoms.push_back(GEOSGeom_createLineString_r(h, seq));
  }
  GEOSGeometry* all = GEOSGeom_createCollection_r(h, GEOS_MULTILINESTRING, geoms.data(),
                                                  static_cast<unsigned>(geoms.size()));
  const auto start = std::chrono::steady_clock::now();
  GEOSGeometry* noded = GEOSUnaryUnionPrec_r(h, all, 1.0);
  const auto mid = std::chrono::steady_clock::now();
  std::vector<const GEOSGeometry*> parts;
  for (int i = 0; noded && i < GEOSGetNumGeometries_r(h, noded); ++i)
    parts.push_back(GEOSGetGeometryN_r(h, noded, i));
  GEOSGeometry* result = GEOSPolygonize_r(h, parts.data(), static_cast<unsigned>(parts.size()));
  Times t{Seconds(mid - start), Seconds(std::chrono::steady_clock::now() - mid)};
  areas = result ? GEOSGetNumGeometries_r(h, result) : 0;
  if (result) GEOSGeom_destroy_r(h, result);
  if (noded) GEOSGeom_destroy_r(h, noded);
  GEOSGeom_destroy_r(h, all);
  GEOS_finish_r(h);
  return t;
}

void BM_AreasFromMessyLines(benchmark::State& state) {
  LoadPackage({RegisterGeometryClasses});
  ScopedApplication app;
  // As the main tool has them: the tools' messages are delivered while they run.
  InstallWorldHooks();
  const std::vector<Segment> lines =
      MessyGrid(static_cast<int>(state.range(0)), static_cast<size_t>(state.range(1)));
  Times ours, geos;
  int our_areas = 0, geos_areas = 0;
  for (auto _ : state) {
    const Times o = OursSeconds(lines, our_areas);
    const Times g = GeosSeconds(lines, geos_areas);
    ours.join += o.join, ours.areas += o.areas;
    geos.join += g.join, geos.areas += g.areas;
    state.SetIterationTime(o.Total());
  }
  if (our_areas != geos_areas) {
    const std::string text = "the area counts differ: ours " + std::to_string(our_areas) +
                             ", GEOS " + std::to_string(geos_areas);
    state.SkipWithError(text.c_str());
  }
  state.counters["lines"] = static_cast<double>(lines.size());
  state.counters["areas"] = our_areas;
  const double n = static_cast<double>(state.iterations());
  state.counters["ours_s"] = ours.Total() / n;
  state.counters["ours_join_s"] = ours.join / n;
  state.counters["ours_areas_s"] = ours.areas / n;
  state.counters["geos_s"] = geos.Total() / n;
  state.counters["geos_noding_s"] = geos.join / n;
  state.counters["geos_polygonize_s"] = geos.areas / n;
  state.counters["ratio"] = ours.Total() / geos.Total();
}

}  // namespace

// A 216 x 216 grid has 93,744 lines; 6,256 of them drawn twice make 100,000.
BENCHMARK(BM_AreasFromMessyLines)
    ->Args({20, 900})
    ->Args({216, 100000})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
