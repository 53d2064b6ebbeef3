// Creating 10^4, 10^5 and 10^6 named elements into one entity through AddElement (and
// through the entity's CreateElement by class name), and freeing them again. The time per
// element must stay the same at every size: the growth is linear.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>

#include "model/core/element.h"
#include "model/core/name_element.h"
#include "model/core/owner_entity.h"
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

}  // namespace

BENCHMARK_MAIN();
