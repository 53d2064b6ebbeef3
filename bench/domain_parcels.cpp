// Creating 10^4 and 10^5 parcels with a part each in one territory through the cadastre
// root, then finding each by its "cis/pod" name as scripts do (Parcela_CisloPodlomeni).
// Parcels per second must stay the same at both sizes: the growth is linear.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>

#include "domain/cadastre/parcel_model.h"
#include "domain/domain_classes.h"
#include "geometry/geometry_classes.h"
#include "model/package.h"

namespace {

using namespace ulmar;

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// Parcels per second of each size, so that the larger one reports its growth.
std::map<int64_t, double>& Rates(const char* what) {
  static std::map<std::string, std::map<int64_t, double>> all;
  return all[what];
}

void Report(benchmark::State& state, const char* what, double seconds) {
  const int64_t n = state.range(0);
  const double rate = double(n) * double(state.iterations()) / seconds;
  auto& sizes = Rates(what);
  sizes[n] = rate;
  state.counters["parcels/s"] = rate;
  // Against the smallest size: 1.0 is linear growth, below 1 slower per parcel.
  state.counters["growth"] = rate / sizes.begin()->second;
}

void BM_CreateParcels(benchmark::State& state) {
  LoadPackage({RegisterGeometryClasses, RegisterDomainClasses});
  const int64_t n = state.range(0);
  double seconds = 0;
  for (auto _ : state) {
    ElementPtr<Tgis_ParcelModel> model(New<Tgis_ParcelModel>());
    const auto start = std::chrono::steady_clock::now();
    model->CreateKatastrCislo(600001);
    for (int64_t i = 0; i < n; ++i) {
      model->CreateParcelaCislo(int32_t(i / 4 + 1), int32_t(i % 4));
      model->CreateParCast();
    }
    seconds += Seconds(std::chrono::steady_clock::now() - start);
    state.SetIterationTime(Seconds(std::chrono::steady_clock::now() - start));
  }
  Report(state, "create", seconds);
}

void BM_FindParcelsByName(benchmark::State& state) {
  LoadPackage({RegisterGeometryClasses, RegisterDomainClasses});
  const int64_t n = state.range(0);
  ElementPtr<Tgis_ParcelModel> model(New<Tgis_ParcelModel>());
  model->CreateKatastrCislo(600001);
  std::vector<std::string> names;
  for (int64_t i = 0; i < n; ++i) {
    model->CreateParcelaCislo(int32_t(i / 4 + 1), int32_t(i % 4))->CreateParCast();
    names.push_back(std::to_string(i / 4 + 1) + "/" + std::to_string(i % 4));
  }
  double seconds = 0;
  int64_t found = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& name : names) {
      model->SetPropertyStringByName("Parcela_CisloPodlomeni", name);
      found += model->GetActualParcela() != nullptr;
    }
    seconds += Seconds(std::chrono::steady_clock::now() - start);
    state.SetIterationTime(Seconds(std::chrono::steady_clock::now() - start));
  }
  if (found != n * int64_t(state.iterations())) state.SkipWithError("a parcel was not found");
  Report(state, "find", seconds);
}

BENCHMARK(BM_CreateParcels)
    ->RangeMultiplier(10)
    ->Range(10000, 100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_FindParcelsByName)
    ->RangeMultiplier(10)
    ->Range(10000, 100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
