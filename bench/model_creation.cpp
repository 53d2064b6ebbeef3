// Creating 10^4, 10^5 and 10^6 named elements into one entity through AddElement (and
// through the entity's CreateElement by class name), and freeing them again. The time per
// element must stay the same at every size: the growth is linear.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "model/core/element.h"
#include "model/core/name_element.h"
#include "model/core/owner_entity.h"
#include "model/core/sorted_entity.h"
#include "model/package.h"

namespace {

using namespace ulmar;

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// Nanoseconds per element of each size, so that the larger sizes report their growth.
std::map<int64_t, double>& PerElement(const char* what) {
  static std::map<std::string, std::map<int64_t, double>> all;
  return all[what];
}

template <class Create>
void Creation(benchmark::State& state, const char* what, Create create) {
  LoadPackage();
  const int64_t n = state.range(0);
  double created = 0, freed = 0;
  for (auto _ : state) {
    auto* entity = New<TOwnerEntity>();
    const auto start = std::chrono::steady_clock::now();
    for (int64_t i = 0; i < n; ++i) create(entity, "element " + std::to_string(i));
    const auto made = std::chrono::steady_clock::now();
    entity->Free();
    const auto gone = std::chrono::steady_clock::now();
    state.SetIterationTime(Seconds(made - start));
    created += Seconds(made - start);
    freed += Seconds(gone - made);
  }
  const double runs = double(state.iterations());
  const double ns = created / runs / double(n) * 1e9;
  auto& sizes = PerElement(what);
  sizes[n] = ns;
  state.counters["ns/element"] = ns;
  state.counters["free_ns/element"] = freed / runs / double(n) * 1e9;
  // Against the smallest size: 1.0 is linear growth.
  state.counters["growth"] = ns / sizes.begin()->second;
}

void BM_AddElement(benchmark::State& state) {
  Creation(state, "add", [](TOwnerEntity* entity, const std::string& name) {
    auto* element = New<TNameElement>();
    element->SetName(name);
    entity->AddElement(element);
  });
}

void BM_CreateElement(benchmark::State& state) {
  Creation(state, "create", [](TOwnerEntity* entity, const std::string& name) {
    entity->CreateElement("TNameElement", name);
  });
}

BENCHMARK(BM_AddElement)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_CreateElement)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Elements in a random order into a sorted entity, then one look-up by name: each child must
// find its place without the list shifting once per element. Beside it, the same children
// placed one by one (bisection and an insert per element), as the entity did before.
template <class Add>
void SortedAdds(benchmark::State& state, const char* what, Add add) {
  LoadPackage();
  const int64_t n = state.range(0);
  std::vector<std::string> names;
  names.reserve(static_cast<size_t>(n));
  for (int64_t i = 0; i < n; ++i) names.push_back("element " + std::to_string(i));
  std::shuffle(names.begin(), names.end(), std::mt19937(16));
  double seconds = 0;
  for (auto _ : state) {
    auto* entity = New<TSortedEntity>();
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& name : names) {
      auto* element = New<TNameElement>();
      element->SetName(name);
      add(entity, element);
    }
    if (!entity->FindElementName(names.front())) state.SkipWithError("a child is not found");
    const auto made = std::chrono::steady_clock::now();
    entity->Free();
    state.SetIterationTime(Seconds(made - start));
    seconds += Seconds(made - start);
  }
  const double ns = seconds / double(state.iterations()) / double(n) * 1e9;
  auto& sizes = PerElement(what);
  sizes[n] = ns;
  state.counters["ns/element"] = ns;
  // Against the smallest size: 1.0 is linear growth, log n / log n0 is n log n.
  state.counters["growth"] = ns / sizes.begin()->second;
}

void BM_SortedEntityAdd(benchmark::State& state) {
  SortedAdds(state, "sorted",
             [](TSortedEntity* entity, TElement* element) { entity->AddElement(element); });
}

void BM_SortedEntityOneByOne(benchmark::State& state) {
  SortedAdds(state, "one by one", [](TSortedEntity* entity, TElement* element) {
    int position = -1;
    entity->FindIndex(element->GetName(), position);
    if (position < 0)
      entity->TOwnerEntity::AddElement(element);
    else
      entity->InsertElement(position, element);
  });
}

BENCHMARK(BM_SortedEntityAdd)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_SortedEntityOneByOne)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
