// A forest plan of 10,000 stand groups in the exchange XML (each with its ring and two
// storeys, 100 compartments) loaded into the forest model and its layers, then exported
// to a block as the forest map (lines found in the areas, areas rebuilt from them, attribute
// tables), beside xmllint --stream --noout reading the same file, the parsing limit.
// Reports stand groups per second for each step and xmllint's time over the loader's.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "cartography/cartography_classes.h"
#include "domain/domain_classes.h"
#include "domain/forest/forest_model.h"
#include "exchange/exchange_classes.h"
#include "exchange/forest_map/lhc_areas.h"
#include "exchange/forest_plan/lhc_xml_loader.h"
#include "forest_plan_file.h"
#include "gdal_timing.h"
#include "geometry/geometry_classes.h"
#include "model/core/world_hooks.h"
#include "model/package.h"
#include "model/world/world.h"
#include "platform/application/application.h"
#include "platform/application/user_service.h"
#include "platform/files/paths.h"
#include "quiet_world.h"
#include "render/render_classes.h"
#include "script/script_classes.h"

namespace {

using namespace ulmar;
using bench::Clock;
using bench::RunSeconds;
using bench::Seconds;

// Both the file writer and the check after loading use these counts: 100 x 100 = 10,000 groups.
// Changing one of them needs a new plan.xml too, or the count check fails on the old one.
constexpr int kCompartments = 100;
constexpr int kGroupsPerCompartment = 100;
constexpr int kGroups = kCompartments * kGroupsPerCompartment;

void Setup() {
  bench::SetUpQuietWorld({RegisterGeometryClasses, RegisterDomainClasses, RegisterScriptClasses,
                          RegisterRenderClasses, RegisterCartographyClasses,
                          RegisterExchangeClasses});
}

std::filesystem::path Root() { return std::filesystem::temp_directory_path() / "ulmar-bench-lhc"; }

std::string Plan() {
  const auto file = Root() / "plan.xml";
  // The file is written once and reused by later runs, since only its existence is checked, not
  // its contents.
  if (!std::filesystem::exists(file))
    bench::WriteForestPlan(file, kCompartments, kGroupsPerCompartment);
  return file.string();
}

void BM_ForestPlanLoadAndExport(benchmark::State& state) {
  Setup();
  const std::string input = Plan();
  // An exit status of 0 means the shell found xmllint. Otherwise `theirs` stays 0 and both xmllint
  // counters are left out.
  const bool xmllint = std::system("command -v xmllint >/dev/null") == 0;
  const auto block = Root() / "LHC.BLK";
  double load = 0, export_seconds = 0, theirs = 0;
  int exported = 0;
  for (auto _ : state) {
    CreateWorld();
    ElementPtr<Tgis_ForestModel> model(New<Tgis_ForestModel>());
    ElementPtr<TOwnerEntity> layers(New<TOwnerEntity>());
    Clock::time_point start = Clock::now();
    {
      // The inner block ends the loader's handle before the clock is read, so letting it go counts
      // as loading, as do the messages delivered just after.
      ElementPtr<TLHC_XMLLoader> loader(New<TLHC_XMLLoader>());
      loader->SetNoProgress(true);
      loader->FileName = FromHostPath(input);
      loader->SetLHCModel(model.get());
      loader->SetLayers(layers.get());
      loader->DoIt();
    }
    Application().ProcessMessages();
    load += Seconds(start);
    // The cast gives null both for a missing layer and for one that is not a TEntity, so either
    // ends the run as a failed load.
    auto* groups = dynamic_cast<TEntity*>(layers->FindElementName("ARE_DET"));
    if (!groups || groups->ElementsCount() != kGroups) {
      state.SkipWithError("the plan did not load");
      break;
    }
    // The last iteration's block goes before the clock restarts, so each export starts without one
    // and the removal is not timed.
    std::filesystem::remove_all(block);
    start = Clock::now();
    {
      ElementPtr<TExportLHCLinesAndAreas> exporter(New<TExportLHCLinesAndAreas>());
      exporter->SetNoProgress(true);
      exporter->BlockName = FromHostPath(block.string());
      exporter->SetAreasEntity(groups);
      exporter->FindLinesInAreas = true;
      exporter->LineGroup = 1;
      exporter->AreaGroup = 110;
      exporter->AreaColorPropertyName = "Barva";
      exporter->AreaSymbolPropertyName = "Znacka";
      exporter->DoIt();
      // The areas are counted while the exporter is still held. A null collection counts as 0, and
      // the counter shows the last iteration's number.
      TAreaCollection* areas = exporter->GetExportAreas();
      exported = areas ? areas->ElementsCount() : 0;
    }
    Application().ProcessMessages();
    export_seconds += Seconds(start);
    // Both handles are dropped before the world they were made in is freed. This falls outside
    // both sums but inside the benchmark's own real time.
    layers.reset();
    model.reset();
    FreeWorld();
    Application().ProcessMessages();
    state.PauseTiming();
    // The timer is paused here, so xmllint adds nothing to the iteration. A failed run adds 0
    // seconds.
    if (xmllint) theirs += RunSeconds("xmllint --stream --noout '" + input + "'");
    state.ResumeTiming();
  }
  // The times are sums over the iterations, so the groups are too: two iterations make 20,000, and
  // 4 s of loading would give 5,000 groups/s.
  const double n = double(kGroups) * double(state.iterations());
  if (load > 0) state.counters["load groups/s"] = n / load;
  if (export_seconds > 0) state.counters["export groups/s"] = n / export_seconds;
  state.counters["areas exported"] = exported;
  if (theirs > 0) {
    state.counters["xmllint groups/s"] = n / theirs;
    state.counters["xmllint/load"] = theirs / load;
  }
}
BENCHMARK(BM_ForestPlanLoadAndExport)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
