// Areas from 100,000 noded lines (a perturbed grid at S-JTSK offsets) beside GEOS
// polygonize on the same lines; "ratio" is our time over GEOS's (target: at most 1), and
// "cpu_ratio" the same by the processor time of the thread. Both run once untimed first, so
// that neither finds memory the other has just freed and the other does not; then the
// timed rounds alternate which goes first, and each figure is the median of its rounds.
#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "cpu_timing.h"
#include "geometry/geometry_classes.h"
#include "geometry/shapes/geometry.h"
#include "geometry/shapes/poly_elements.h"
#include "geometry/topology/areas_from_lines.h"
#include "grid_lines.h"
#include "median.h"
#include "model/package.h"
#include "model/world/world.h"
#include "platform/application/application.h"
#include "segment_layer.h"

namespace {

using namespace ulmar;

using bench::Segment;

// A grid of n x n cells with integer vertices moved by up to 30 of a 100 spacing: 2n(n+1)
// lines, noded exactly.
std::vector<Segment> GridLines(int n) {
  std::mt19937_64 rng(7);
  std::vector<Segment> lines;
  bench::ForEachGridEdge(bench::PerturbedGrid(n, rng),
                         [&](bench::GridVertex a, bench::GridVertex b) {
                           lines.push_back({a.first, a.second, b.first, b.second});
                         });
  return lines;
}

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

double OursSeconds(const std::vector<Segment>& lines, int& areas, double& cpu) {
  ElementPtr<TRectEntity> layer(New<TRectEntity>());
  bench::AddSegmentLines(layer.get(), lines);
  const auto start = std::chrono::steady_clock::now();
  const double cpu_start = bench::ThreadCpuSeconds();
  ElementPtr<TAreasFromClearLines> tool(New<TAreasFromClearLines>());
  tool->SetInput(layer.get());
  tool->DoIt();
  cpu = bench::ThreadCpuSeconds() - cpu_start;
  const double seconds = Seconds(std::chrono::steady_clock::now() - start);
  ElementPtr<TElement> result(tool->GetOutput());
  auto* string = dynamic_cast<TAreaString*>(result.get());
  areas = string ? string->ElementsCount() : 0;
  return seconds;
}

double GeosSeconds(const std::vector<Segment>& lines, int& areas, double& cpu) {
  GEOSContextHandle_t h = GEOS_init_r();
  std::vector<GEOSGeometry*> geoms;
  for (const Segment& s : lines) {
    GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h, 2, 2);
    GEOSCoordSeq_setXY_r(h, seq, 0, s.x1, s.y1);
    GEOSCoordSeq_setXY_r(h, seq, 1, s.x2, s.y2);
    geoms.push_back(GEOSGeom_createLineString_r(h, seq));
  }
  const auto start = std::chrono::steady_clock::now();
  const double cpu_start = bench::ThreadCpuSeconds();
  GEOSGeometry* result = GEOSPolygonize_r(h, geoms.data(), static_cast<unsigned>(geoms.size()));
  cpu = bench::ThreadCpuSeconds() - cpu_start;
  const double seconds = Seconds(std::chrono::steady_clock::now() - start);
  areas = result ? GEOSGetNumGeometries_r(h, result) : 0;
  if (result) GEOSGeom_destroy_r(h, result);
  for (GEOSGeometry* g : geoms) GEOSGeom_destroy_r(h, g);
  GEOS_finish_r(h);
  return seconds;
}

constexpr int kRounds = 9;

void BM_AreasFromCleanLines(benchmark::State& state) {
  LoadPackage({RegisterGeometryClasses});
  ScopedApplication app;
  // As the main tool has them: the tools' messages are delivered while they run.
  InstallWorldHooks();
  const std::vector<Segment> lines = GridLines(static_cast<int>(state.range(0)));
  int our_areas = 0, geos_areas = 0;
  for (auto _ : state) {
    double cpu = 0;
    OursSeconds(lines, our_areas, cpu);
    GeosSeconds(lines, geos_areas, cpu);
    std::vector<double> ours, geos, ours_cpu, geos_cpu;
    for (int round = 0; round < kRounds; ++round) {
      double oc = 0, gc = 0, o = 0, g = 0;
      if (round % 2 == 0) {
        o = OursSeconds(lines, our_areas, oc);
        g = GeosSeconds(lines, geos_areas, gc);
      } else {
        g = GeosSeconds(lines, geos_areas, gc);
        o = OursSeconds(lines, our_areas, oc);
      }
      ours.push_back(o);
      geos.push_back(g);
      ours_cpu.push_back(oc);
      geos_cpu.push_back(gc);
    }
    const double o = bench::Median(ours), g = bench::Median(geos);
    const double oc = bench::Median(ours_cpu), gc = bench::Median(geos_cpu);
    state.SetIterationTime(o);
    state.counters["ours_s"] = o;
    state.counters["geos_s"] = g;
    state.counters["ratio"] = o / g;
    state.counters["ours_cpu_s"] = oc;
    state.counters["geos_cpu_s"] = gc;
    state.counters["cpu_ratio"] = oc / gc;
  }
  if (our_areas != geos_areas) state.SkipWithError("the area counts differ");
  state.counters["lines"] = static_cast<double>(lines.size());
  state.counters["areas"] = our_areas;
}

}  // namespace

// 2 * 223 * 224 = 99,904 lines.
BENCHMARK(BM_AreasFromCleanLines)
    ->Arg(223)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
