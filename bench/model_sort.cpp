// The sort tool on 100,000 elements by an integer property, beside std::stable_sort of the
// same keys (key and element pairs, the keys already read) in the same run. Keys nearly all
// different, and keys from a small range (long runs of equal keys).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <utility>
#include <vector>

#include "model/core/entity.h"
#include "model/package.h"
#include "model/tools/sort_tools.h"
#include "model/values/type_elements.h"

namespace {

using namespace ulmar;

constexpr int kElements = 100000;

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

void Sort(benchmark::State& state) {
  LoadPackage();
  const auto range = static_cast<uint32_t>(state.range(0));
  std::mt19937 random(range);
  ElementPtr<TEntity> list(New<TEntity>());
  std::vector<TElement*> arrival;
  std::vector<std::pair<int32_t, TElement*>> keyed;
  for (int i = 0; i < kElements; ++i) {
    const auto key = static_cast<int32_t>(random() % range);
    TElement* e = TIntegerElement::Create(key);
    list->AddElement(e);
    arrival.push_back(e);
    keyed.emplace_back(key, e);
  }
  ElementPtr<TSortElementsByInteger> tool(New<TSortElementsByInteger>());
  tool->PropertyName = "Value";
  tool->SetInput(list.get());
  double ours = 0, peer = 0;
  std::vector<std::pair<int32_t, TElement*>> pairs;
  for (auto _ : state) {
    for (int i = 0; i < kElements; ++i) list->Put(i, arrival[i]);
    pairs = keyed;
    const auto start = std::chrono::steady_clock::now();
    tool->DoIt();
    const auto sorted = std::chrono::steady_clock::now();
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const auto done = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(pairs.data());
    state.SetIterationTime(Seconds(sorted - start));
    ours += Seconds(sorted - start);
    peer += Seconds(done - sorted);
  }
  // Both must put the keys in the same order (equal keys may differ in theirs).
  for (int i = 0; i < kElements; ++i)
    if (static_cast<TIntegerElement*>(list->Get(i))->Value != pairs[i].first) {
      state.SkipWithError("the sort tool and std::stable_sort disagree");
      return;
    }
  const double n = double(state.iterations());
  state.counters["ours_ms"] = ours / n * 1000;
  state.counters["stable_sort_ms"] = peer / n * 1000;
  state.counters["ours/stable_sort"] = ours / peer;
}

BENCHMARK(Sort)
    ->Name("BM_SortByInteger/key_range")
    ->Arg(kElements * 10)
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
