// The region quad tree on 1,000,000 rectangle entities beside a Boost.Geometry rtree
// (R*-tree, filled one by one like the quad tree) on the same rectangles, in one run: the
// build, 1,000,000 point queries and 1,000,000 window queries (each answer without repeats),
// and the bytes of index per element. The query times are medians of rounds that alternate
// which index goes first. The "_cpu" ratios count the thread's processor time,
// which a loaded machine does not inflate.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <chrono>
#include <random>
#include <vector>

#include "cpu_timing.h"
#include "geometry/geometry_classes.h"
#include "geometry/index/qtree.h"
#include "geometry/index/qtree_walker.h"
#include "median.h"
#include "model/package.h"
#include "platform/application/huge_pages.h"

namespace {

using namespace ulmar;
namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
using BPoint = bg::model::point<double, 2, bg::cs::cartesian>;
using BBox = bg::model::box<BPoint>;
using BValue = std::pair<BBox, TRectEntity*>;
using RTree = bgi::rtree<BValue, bgi::rstar<16>>;

constexpr int kElements = 1000000;
constexpr int kQueries = 1000000;

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// Blocks in the heap, chunks mapped apart (the element pools' chunks are large enough to be
// mapped apart) and blocks of huge pages (the quad tree's notes).
size_t HeapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd + HugePagesMapped();
}

// Parcels, buildings and survey points of an S-JTSK territory, with a few large areas.
TDoubleRect RandomRect(std::mt19937_64& rng) {
  const double x = std::uniform_real_distribution<double>(-900000, -430000)(rng);
  const double y = std::uniform_real_distribution<double>(-1230000, -930000)(rng);
  const int kind = std::uniform_int_distribution<int>(0, 99)(rng);
  double w = 0, h = 0;
  if (kind < 20) {
    // a point
  } else if (kind < 99) {
    w = std::uniform_real_distribution<double>(1, 60)(rng);
    h = std::uniform_real_distribution<double>(1, 60)(rng);
  } else {
    w = h = std::uniform_real_distribution<double>(500, 5000)(rng);
  }
  return {x, y, x + w, y + h};
}

constexpr int kRounds = 3;

// Sorted without repeats.
void Unique(std::vector<TElement*>& v) {
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
}

void QTreeBesideRTree(benchmark::State& state) {
  LoadPackage({RegisterGeometryClasses});
  std::mt19937_64 rng(20261231);
  ElementPtr<TRectEntity> layer(New<TRectEntity>());
  std::vector<TRectEntity*> elements;
  std::vector<BValue> values;
  elements.reserve(kElements);
  values.reserve(kElements);
  for (int i = 0; i < kElements; ++i) {
    const TDoubleRect r = RandomRect(rng);
    auto* e = New<TRectEntity>();
    e->SetByDoubleRect(r);
    layer->AddElement(e);
    elements.push_back(e);
    values.emplace_back(BBox(BPoint(r.MinX, r.MinY), BPoint(r.MaxX, r.MaxY)), e);
  }
  std::vector<TDoubleRect> windows;
  windows.reserve(kQueries);
  for (int i = 0; i < kQueries; ++i) {
    TDoubleRect w = RandomRect(rng);
    if (i % 2 == 0) {
      w.MaxX = w.MinX;  // a point
      w.MaxY = w.MinY;
    } else {
      w.MaxX = w.MinX + 200;  // a window of a map view
      w.MaxY = w.MinY + 150;
    }
    windows.push_back(w);
  }

  double build_ours = 0, build_peer = 0, query_ours = 0, query_peer = 0;
  double bytes_ours = 0, bytes_peer = 0;
  double build_ours_cpu = 0, build_peer_cpu = 0, query_ours_cpu = 0, query_peer_cpu = 0;
  long long found_ours = 0, found_peer = 0;
  for (auto _ : state) {
    size_t heap = HeapInUse();
    auto start = std::chrono::steady_clock::now();
    double cpu = bench::ThreadCpuSeconds();
    ElementPtr<TRectEntityQTree> tree(New<TRectEntityQTree>());
    for (TRectEntity* e : elements) tree->Extend(e);
    auto done = std::chrono::steady_clock::now();
    build_ours_cpu = bench::ThreadCpuSeconds() - cpu;
    build_ours = Seconds(done - start);
    bytes_ours = double(HeapInUse() - heap) / kElements;

    heap = HeapInUse();
    start = std::chrono::steady_clock::now();
    cpu = bench::ThreadCpuSeconds();
    RTree rtree;
    for (const BValue& v : values) rtree.insert(v);
    done = std::chrono::steady_clock::now();
    build_peer_cpu = bench::ThreadCpuSeconds() - cpu;
    build_peer = Seconds(done - start);
    bytes_peer = double(HeapInUse() - heap) / kElements;

    // The query sets alternate which index goes first; each time is the median of its rounds.
    TQTreeWalker walker;
    std::vector<TElement*> answer;
    // The wall time of one set of queries; its processor time in cpu_s.
    auto timed = [](double& cpu_s, auto&& queries) {
      const auto begin = std::chrono::steady_clock::now();
      const double cpu0 = bench::ThreadCpuSeconds();
      queries();
      cpu_s = bench::ThreadCpuSeconds() - cpu0;
      return Seconds(std::chrono::steady_clock::now() - begin);
    };
    auto query_ours_once = [&](double& cpu_s) {
      found_ours = 0;
      return timed(cpu_s, [&] {
        for (const TDoubleRect& w : windows) {
          answer.clear();
          for (TElement* e = walker.GetFirstElementForRectangle(tree.get(), w.MinX, w.MinY, w.MaxX,
                                                                w.MaxY, 0);
               e; e = walker.GetNextElement())
            answer.push_back(e);
          Unique(answer);
          found_ours += static_cast<long long>(answer.size());
        }
      });
    };
    std::vector<BValue> hits;
    auto query_peer_once = [&](double& cpu_s) {
      found_peer = 0;
      return timed(cpu_s, [&] {
        for (const TDoubleRect& w : windows) {
          hits.clear();
          rtree.query(bgi::intersects(BBox(BPoint(w.MinX, w.MinY), BPoint(w.MaxX, w.MaxY))),
                      std::back_inserter(hits));
          found_peer += static_cast<long long>(hits.size());
        }
      });
    };
    std::vector<double> ours, peer, ours_cpu, peer_cpu;
    // What an index adds to itself while it is asked (the quad tree's walk starts) counts as
    // its memory too; the rtree adds nothing.
    heap = HeapInUse();
    for (int round = 0; round < kRounds; ++round) {
      double oc = 0, pc = 0, o = 0, p = 0;
      if (round % 2 == 0) {
        o = query_ours_once(oc);
        p = query_peer_once(pc);
      } else {
        p = query_peer_once(pc);
        o = query_ours_once(oc);
      }
      ours.push_back(o);
      peer.push_back(p);
      ours_cpu.push_back(oc);
      peer_cpu.push_back(pc);
    }
    const size_t heap_after = HeapInUse();
    if (heap_after > heap) bytes_ours += double(heap_after - heap) / kElements;
    query_ours = bench::Median(ours);
    query_peer = bench::Median(peer);
    query_ours_cpu = bench::Median(ours_cpu);
    query_peer_cpu = bench::Median(peer_cpu);
    state.SetIterationTime(build_ours + query_ours);
  }
  if (found_ours != found_peer) {
    state.SkipWithError("the quad tree and the rtree found different elements");
    return;
  }
  state.counters["build_ours_s"] = build_ours;
  state.counters["build_rtree_s"] = build_peer;
  state.counters["build_ours/rtree"] = build_ours / build_peer;
  state.counters["query_ours_us"] = query_ours / kQueries * 1e6;
  state.counters["query_rtree_us"] = query_peer / kQueries * 1e6;
  state.counters["query_ours/rtree"] = query_ours / query_peer;
  state.counters["build_ours/rtree_cpu"] = build_ours_cpu / build_peer_cpu;
  state.counters["query_ours/rtree_cpu"] = query_ours_cpu / query_peer_cpu;
  state.counters["bytes_per_element_ours"] = bytes_ours;
  state.counters["bytes_per_element_rtree"] = bytes_peer;
  state.counters["found_per_query"] = double(found_ours) / kQueries;
}

BENCHMARK(QTreeBesideRTree)
    ->Name("BM_QTree_1M_beside_rstar")
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
