// The host component started on a copy of the sample root up to a drawn map: the switch-on
// (main tool, options, start scripts, link tool, position monitor), the sample project
// opened and its first map drawn into a window of 900 x 600, beside `ulmar render` drawing
// the same view of the same data into a picture of that size. The target is a start within
// one second; host_s is the start's time, render_s the program's (a process of its own).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "cartography/cartography_classes.h"
#include "domain/domain_classes.h"
#include "exchange/exchange_classes.h"
#include "gdal_timing.h"
#include "geometry/geometry_classes.h"
#include "model/text/string_settings.h"
#include "model/world/world.h"
#include "platform/application/application.h"
#include "platform/files/paths.h"
#include "platform/numbers/float_text.h"
#include "quiet_world.h"
#include "render/page/projection.h"
#include "render/render_classes.h"
#include "script/script_classes.h"
#include "shell/frames/tool_frames.h"
#include "shell/host/host_component.h"
#include "shell/links/graphic_link_tool.h"
#include "shell/shell_classes.h"

namespace {

using namespace ulmar;
using bench::Clock;
using bench::RunSeconds;
using bench::Seconds;

std::filesystem::path Root() { return std::filesystem::temp_directory_path() / "ulmar-bench-host"; }

void BM_HostStartUpToDrawnMap(benchmark::State& state) {
  bench::SetUpQuietWorld({RegisterGeometryClasses, RegisterDomainClasses, RegisterScriptClasses,
                          RegisterRenderClasses, RegisterCartographyClasses,
                          RegisterExchangeClasses, RegisterShellClasses});
  std::filesystem::remove_all(Root());
  std::filesystem::create_directories(Root());
  std::filesystem::copy(ULMAR_SAMPLES "/ulmar01", Root() / "root",
                        std::filesystem::copy_options::recursive);
  const std::string previous_root = RootDirectory;
  double host = 0, render = 0;
  TDoubleRect view{};
  bool drawn = true;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    auto form = std::make_unique<TForm>();
    auto& component = form->Create<TUlmar01>("Ulmar01");
    component.SetAlign(TAlign::alClient);
    form->Show();
    form->UserResize(900, 600);
    component.Directory_Root = FromHostPath((Root() / "root").string()) + "\\";
    component.SetActive(true);
    component.LoadProject("Ukazka\\LES.jpv");
    Application().ProcessMessages();
    host += Seconds(start);
    state.PauseTiming();
    drawn = drawn && component.MapFrame()->Image->RefreshCount() > 0 && component.GetScale() > 0;
    view = component.LinkTool()->GetProjection()->GetModelView();
    form.reset();
    FreeWorld();
    Application().ClearMessages();
    state.ResumeTiming();
  }
  RootDirectory = previous_root;
  for (int64_t i = 0; i < state.iterations(); ++i) {
    const std::string extent = FloatToStr(view.MinX) + "," + FloatToStr(view.MinY) + "," +
                               FloatToStr(view.MaxX) + "," + FloatToStr(view.MaxY);
    render += RunSeconds("'" + std::string(ULMAR_PROGRAM) + "' render '" +
                         (Root() / "root" / "Ukazka" / "LES.ulm").string() + "' --out '" +
                         (Root() / "render.png").string() + "' --size 900x600 --extent " + extent +
                         " >/dev/null 2>&1");
  }
  if (!drawn) state.SkipWithError("the map was not drawn");
  const double n = double(state.iterations());
  state.counters["host_s"] = host / n;
  if (render > 0) {
    state.counters["render_s"] = render / n;
    state.counters["host/render"] = host / render;
  }
  state.counters["within_1s"] = host / n <= 1.0 ? 1 : 0;
  std::filesystem::remove_all(Root());
}
BENCHMARK(BM_HostStartUpToDrawnMap)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
