// The main tool on a copy of the sample root with a project of 10,000 stand groups (the
// sample forest plan scaled): the project saved (its data file, its descriptor and its
// projection file, each through a temporary file flushed to the disk and renamed into
// place, the data file's backup rotated; the two small files only when their bytes change)
// and loaded again, beside `cp` of the same files and of the data file alone.
// Reports MB/s of each, the save's time over cp's, and the part of the save that is not the
// making of the stream in memory (the durable write) over cp's. cp does not sync: beside it,
// cp followed by `sync` of the copies (an fsync of each file, where the save here syncs its
// data file only), and the processor time of the stream and of the save.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "cartography/cartography_classes.h"
#include "cpu_timing.h"
#include "domain/domain_classes.h"
#include "exchange/exchange_classes.h"
#include "exchange/stream/model_stream_saver.h"
#include "forest_plan_file.h"
#include "gdal_timing.h"
#include "geometry/geometry_classes.h"
#include "model/core/world_hooks.h"
#include "model/package.h"
#include "model/text/string_settings.h"
#include "model/world/world.h"
#include "platform/application/application.h"
#include "platform/application/user_service.h"
#include "platform/files/paths.h"
#include "render/render_classes.h"
#include "script/script_classes.h"
#include "shell/main/main_tool.h"
#include "shell/projects/project_descriptors.h"
#include "shell/shell_classes.h"

namespace {

using namespace ulmar;
using bench::Clock;
using bench::RunSeconds;
using bench::Seconds;

constexpr int kCompartments = 100;
constexpr int kGroupsPerCompartment = 100;

std::filesystem::path Root() { return std::filesystem::temp_directory_path() / "ulmar-bench-main"; }

void BM_ProjectSaveAndLoad(benchmark::State& state) {
  static HeadlessUserService user;
  SetUserService(&user);
  LoadPackage({RegisterGeometryClasses, RegisterDomainClasses, RegisterScriptClasses,
               RegisterRenderClasses, RegisterCartographyClasses, RegisterExchangeClasses,
               RegisterShellClasses});
  std::filesystem::remove_all(Root());
  std::filesystem::create_directories(Root());
  std::filesystem::copy(ULMAR_SAMPLES "/ulmar01", Root() / "root",
                        std::filesystem::copy_options::recursive);
  const auto plan = Root() / "plan.xml";
  bench::WriteForestPlan(plan, kCompartments, kGroupsPerCompartment);
  RootDirectory = FromHostPath((Root() / "root").string());
  auto* main = New<TMainTool>();
  SetProtocolHook([](const std::string&) {});
  main->ReadIniFile();
  main->DoIt();
  main->SetPropertyStringByName("NewProjectFromPath", FromHostPath(plan.string()));
  Application().ProcessMessages();
  TULMARLHCProject* project = main->GetProject();
  const auto data = Root() / "root" / "Projekty" / "LHP.ulm";
  if (!project || !std::filesystem::exists(data)) {
    state.SkipWithError("the project was not made");
    FreeWorld();
    return;
  }
  // The files SaveProjectData keeps: the data file, the descriptor and the projection file.
  std::string files;
  std::string copies;
  double mb = 0;
  const auto copy_dir = Root() / "copy";
  std::filesystem::create_directories(copy_dir);
  for (const char* extension : {".ulm", ".JPV", ".JPW"}) {
    const auto file = std::filesystem::path(data).replace_extension(extension);
    if (!std::filesystem::exists(file)) continue;
    mb += double(std::filesystem::file_size(file)) / 1e6;
    files += " '" + file.string() + "'";
    copies += " '" + (copy_dir / file.filename()).string() + "'";
  }
  double save = 0, load = 0, cp = 0, cp_sync = 0, cp_data = 0, stream = 0, stream_cpu = 0,
         save_cpu = 0;
  for (auto _ : state) {
    // The stream made in memory alone, to tell it from the durable write.
    state.PauseTiming();
    Clock::time_point start = Clock::now();
    double cpu = bench::ThreadCpuSeconds();
    benchmark::DoNotOptimize(
        ModelStreamBytes(World->GetObjectModel()->FindElementName("DATA"), "LHP.ulm").size());
    stream_cpu += bench::ThreadCpuSeconds() - cpu;
    stream += Seconds(start);
    state.ResumeTiming();
    start = Clock::now();
    cpu = bench::ThreadCpuSeconds();
    project->SetModified(true);
    main->SaveProjectData();
    save_cpu += bench::ThreadCpuSeconds() - cpu;
    save += Seconds(start);
    start = Clock::now();
    main->LoadProjectData();
    Application().ProcessMessages();
    load += Seconds(start);
    state.PauseTiming();
    cp += RunSeconds("cp" + files + " '" + copy_dir.string() + "'");
    cp_sync += RunSeconds("cp" + files + " '" + copy_dir.string() + "' && sync" + copies);
    cp_data += RunSeconds("cp '" + data.string() + "' '" + copy_dir.string() + "'");
    state.ResumeTiming();
  }
  if (main->Error != 0 || !user.Records().empty()) state.SkipWithError("a save or load failed");
  const double n = double(state.iterations());
  state.counters["MB"] = mb;
  if (auto* saved = ElementAs<TEntity>(World->GetObjectModel()->FindElementName("DATA")))
    state.counters["elements"] = saved->GetWholeCount();
  if (save > 0) state.counters["save MB/s"] = mb * n / save;
  if (load > 0) state.counters["load MB/s"] = mb * n / load;
  if (cp > 0) {
    state.counters["cp MB/s"] = mb * n / cp;
    state.counters["save/cp"] = save / cp;
    // The save less the stream: the temporary file, its flush, the backup and the rename.
    if (save > stream) state.counters["write/cp"] = (save - stream) / cp;
  }
  // The descriptor and the projection file are left as they are when their bytes are the
  // same, as here: beside cp of the data file alone, the save writes what cp writes.
  if (cp_data > 0) state.counters["save/cp data"] = save / cp_data;
  if (cp_sync > 0) {
    state.counters["cp+sync MB/s"] = mb * n / cp_sync;
    state.counters["save/(cp+sync)"] = save / cp_sync;
  }
  if (stream > 0) state.counters["stream MB/s"] = mb * n / stream;
  state.counters["stream CPU ms"] = stream_cpu * 1e3 / n;
  state.counters["save CPU ms"] = save_cpu * 1e3 / n;
  FreeWorld();
  Application().ClearMessages();
  std::filesystem::remove_all(Root());
}
BENCHMARK(BM_ProjectSaveAndLoad)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
