// Saving and loading a model of a million elements through the model stream.
#include <benchmark/benchmark.h>

#include <string>

#include "exchange/exchange_classes.h"
#include "exchange/stream/model_stream_loader.h"
#include "exchange/stream/model_stream_saver.h"
#include "model/core/name_element.h"
#include "model/core/owner_entity.h"
#include "model/core/world_hooks.h"
#include "model/package.h"

namespace {

using namespace ulmar;

constexpr int kGroups = 1000;
constexpr int kPerGroup = 999;
// The braces widen kPerGroup to 64 bits, so the product and the sum are computed in int64_t.
constexpr int64_t kElements = 1 + kGroups * (1 + int64_t{kPerGroup});

// A root of 1,000 named groups of 999 named elements each: 1,000,001 elements.
TOwnerEntity* BuildModel() {
  // The classes are registered before the first New, and the protocol hook drops each message so
  // that no output mixes with the timing.
  LoadPackage({RegisterExchangeClasses});
  SetProtocolHook([](const std::string&) {});
  auto* root = New<TOwnerEntity>();
  root->SetName("model");
  for (int g = 0; g < kGroups; ++g) {
    auto* group = New<TOwnerEntity>();
    group->SetName("group " + std::to_string(g));
    for (int i = 0; i < kPerGroup; ++i) {
      auto* element = New<TNameElement>();
      element->SetName("element " + std::to_string(i));
      group->AddElement(element);
    }
    root->AddElement(group);
  }
  // The root comes back as a bare pointer; both callers put it in an ElementPtr at once, which
  // then owns the tree.
  return root;
}

void BM_SaveModelStream(benchmark::State& state) {
  ElementPtr<TOwnerEntity> root(BuildModel());
  size_t bytes = 0;
  for (auto _ : state) {
    const Bytes stream = ModelStreamBytes(root.get(), "bench.ulm");
    bytes = stream.size();
    benchmark::DoNotOptimize(stream.data());
  }
  // An iteration-invariant rate multiplies the count by the iterations before dividing by the
  // time: three saves in 6 s give 3 x 1,000,001 / 6, about 500,000 a second.
  state.counters["elements/s"] = benchmark::Counter(static_cast<double>(kElements),
                                                    benchmark::Counter::kIsIterationInvariantRate);
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_SaveModelStream)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LoadModelStream(benchmark::State& state) {
  std::string stream;
  {
    ElementPtr<TOwnerEntity> root(BuildModel());
    const Bytes bytes = ModelStreamBytes(root.get(), "bench.ulm");
    stream.assign(bytes.begin(), bytes.end());
  }
  for (auto _ : state) {
    TElement* loaded = LoadModelStream(stream, "bench.ulm");
    // Each loaded model is freed by hand, or a million elements would pile up per iteration; the
    // pause keeps that out of the loading time.
    state.PauseTiming();
    loaded->Free();
    state.ResumeTiming();
  }
  state.counters["elements/s"] = benchmark::Counter(static_cast<double>(kElements),
                                                    benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_LoadModelStream)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
