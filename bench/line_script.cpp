// The line-script interpreter on large inputs: a long WHILE loop beside python3 running the
// same loop, creation of many elements by CREATEELEMENT statements, and the inputs that
// used to grow quadratically (many variables, a huge expression, deeply nested IFs), each at
// two sizes whose ratio shows the growth.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "model/core/owner_entity.h"
#include "model/core/world_hooks.h"
#include "model/package.h"
#include "model/world/basic_main_tool.h"
#include "model/world/world.h"
#include "platform/application/application.h"
#include "platform/application/user_service.h"
#include "script/line/command_line.h"
#include "script/script_classes.h"

namespace {

using namespace ulmar;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The world the scripts run in: the package loaded, a main tool, and an entity "Target"
// in the object model that the scripts run on.
struct ScriptWorld {
  ScriptWorld() {
    LoadPackage({RegisterScriptClasses});
    SetProtocolHook([](const std::string&) {});
    main = New<TBasicMainTool>();
    target = New<TOwnerEntity>();
    target->SetName("Target");
    World->GetObjectModel()->AddElement(target);
  }
  ~ScriptWorld() {
    FreeWorld();
    app->ClearMessages();
    SetProtocolHook(nullptr);
  }
  ScriptWorld(const ScriptWorld&) = delete;
  ScriptWorld& operator=(const ScriptWorld&) = delete;

  // Runs the lines on Target; the seconds the run took. Errors end the benchmark.
  double Run(std::vector<std::string> lines, benchmark::State& state,
             const std::string& expectedError = "") {
    ElementPtr<TCommandLine> interpreter(New<TCommandLine>());
    interpreter->ByDDE = true;
    interpreter->SetActiveElement(target);
    interpreter->SetLines(std::move(lines));
    const Clock::time_point start = Clock::now();
    interpreter->DoIt();
    const double seconds = Seconds(Clock::now() - start);
    const std::vector<std::string>& errors = interpreter->GetErrorLines();
    if (expectedError.empty() && !errors.empty()) state.SkipWithError(errors.front().c_str());
    if (!expectedError.empty() &&
        (errors.empty() || errors.front().find(expectedError) == std::string::npos))
      state.SkipWithError(("expected the error " + expectedError).c_str());
    return seconds;
  }

  ScopedApplication app;
  ScopedHeadlessUser user;
  TBasicMainTool* main = nullptr;
  TOwnerEntity* target = nullptr;
};

// One run of python3 as a child process: the seconds from the spawn to its exit, and the
// seconds of the program alone, which python measures itself (its start-up and its exit are
// left out). Spawned, not forked: a fork would first copy the page tables of this large
// process. False when it cannot be run.
struct PythonRun {
  double whole = 0;
  double work = 0;
};

bool RunPython(const std::string& program, PythonRun& run) {
  const std::string timed = "import time\n_start = time.perf_counter()\n" + program +
                            "\nprint(time.perf_counter() - _start)\n";
  int out[2];
  if (pipe(out) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::string python = "python3", flag = "-S", command = "-c", text = timed;
  char* argv[] = {python.data(), flag.data(), command.data(), text.data(), nullptr};
  const Clock::time_point start = Clock::now();
  pid_t child = 0;
  const bool spawned = posix_spawnp(&child, "python3", &actions, nullptr, argv, environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string printed;
  char buffer[256];
  for (ssize_t n; spawned && (n = read(out[0], buffer, sizeof buffer)) > 0;)
    printed.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  if (!spawned) return false;
  int status = 0;
  if (waitpid(child, &status, 0) != child) return false;
  run.whole = Seconds(Clock::now() - start);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  run.work = std::strtod(printed.c_str(), nullptr);
  return run.work > 0;
}

// The best of `runs` runs of the program; a negative work when python3 cannot run it.
PythonRun PythonBest(const std::string& program, int runs) {
  PythonRun best{-1, -1};
  for (int i = 0; i < runs; ++i) {
    PythonRun run;
    if (!RunPython(program, run)) return PythonRun{-1, -1};
    if (best.work < 0 || run.work < best.work) best = run;
  }
  return best;
}

// Python's own time for the program, reported with its start-up and exit beside.
void ReportPython(benchmark::State& state, const std::string& program, double ours) {
  const PythonRun python = PythonBest(program, 3);
  state.counters["ours_s"] = ours;
  state.counters["python_s"] = python.work;
  state.counters["python_startup_s"] = python.whole - python.work;
  if (python.work > 0) state.counters["ours/python"] = ours / python.work;
}

// The seconds of each size's run, for the growth ratios between sizes of one case.
std::map<std::string, std::map<int64_t, double>>& Timings() {
  static std::map<std::string, std::map<int64_t, double>> timings;
  return timings;
}

// Records the run's seconds under the case and size, and the growth from the size a tenth
// (or the smaller size before it) as "growth" beside the size ratio "size_ratio".
void RecordGrowth(benchmark::State& state, const std::string& name, int64_t size, double seconds) {
  std::map<int64_t, double>& sizes = Timings()[name];
  sizes[size] = seconds;
  auto at = sizes.find(size);
  if (at != sizes.begin()) {
    auto before = std::prev(at);
    state.counters["size_ratio"] = static_cast<double>(size) / static_cast<double>(before->first);
    state.counters["growth"] = seconds / before->second;
  }
}

// ---- the loop beside python3 ----

constexpr int kLoopPasses = 1000000;

void BM_WhileLoopVersusPython(benchmark::State& state) {
  ScriptWorld world;
  const std::vector<std::string> script{"N:INTEGER",
                                        "M:INTEGER",
                                        "N = {0}",
                                        "M = {0}",
                                        "WHILE N < " + std::to_string(kLoopPasses),
                                        "N = {N + 1}",
                                        "M = {M + 2}",
                                        "END"};
  const std::string python = "n = 0\nm = 0\nwhile n < " + std::to_string(kLoopPasses) +
                             ":\n    n = n + 1\n    m = m + 2\n";
  // The best of three runs, as python's is.
  double ours = -1;
  for (auto _ : state) {
    const double run = world.Run(script, state);
    state.SetIterationTime(run);
    if (ours < 0 || run < ours) ours = run;
  }
  ReportPython(state, python, ours);
}
BENCHMARK(BM_WhileLoopVersusPython)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- creation by statement ----

void BM_CreateElementStatements(benchmark::State& state) {
  const int64_t count = state.range(0);
  ScriptWorld world;
  std::vector<std::string> script;
  script.reserve(static_cast<size_t>(count));
  for (int64_t i = 0; i < count; ++i)
    script.push_back("CREATEELEMENT(TNameElement, E" + std::to_string(i) + ")");
  double ours = 0;
  for (auto _ : state) {
    ours = world.Run(script, state);
    state.SetIterationTime(ours);
  }
  if (world.target->ElementsCount() != count) state.SkipWithError("not every element created");
  ReportPython(state,
               "l = []\nfor i in range(" + std::to_string(count) +
                   "):\n    l.append(('E' + str(i), object()))\n",
               ours);
  RecordGrowth(state, "create", count, ours);
}
BENCHMARK(BM_CreateElementStatements)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// ---- inputs that used to grow quadratically ----

void BM_VariableDeclarations(benchmark::State& state) {
  const int64_t count = state.range(0);
  ScriptWorld world;
  std::vector<std::string> script;
  script.reserve(static_cast<size_t>(count) + 1);
  for (int64_t i = 0; i < count; ++i) script.push_back("V" + std::to_string(i) + ":INTEGER");
  script.push_back("V0 = {V" + std::to_string(count - 1) + " + 1}");
  double ours = 0;
  for (auto _ : state) {
    ours = world.Run(script, state);
    state.SetIterationTime(ours);
  }
  state.counters["ours_s"] = ours;
  RecordGrowth(state, "variables", count, ours);
}
BENCHMARK(BM_VariableDeclarations)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The resident size's high-water mark in MB (VmHWM), and its reset to the size of now
// (after the heap gave back what is free), so that one case's peak is not an earlier case's.
double PeakMegabytes() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return -1;
  char line[256];
  double kilobytes = -1;
  while (std::fgets(line, sizeof line, status))
    if (std::sscanf(line, "VmHWM: %lf kB", &kilobytes) == 1) break;
  std::fclose(status);
  return kilobytes / 1024.0;
}

void ResetPeak() {
  malloc_trim(0);  // what earlier cases freed goes back, so that this case's growth shows
  if (std::FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", refs);
    std::fclose(refs);
  }
}

void BM_HugeExpressionRefused(benchmark::State& state) {
  const int64_t terms = state.range(0);
  ScriptWorld world;
  std::string expression = "1";
  expression.reserve(static_cast<size_t>(terms) * 2 + 16);
  for (int64_t i = 1; i < terms; ++i) expression += "+1";
  std::vector<std::string> script{"N:INTEGER", "N = {" + expression + "}"};
  double ours = 0;
  ResetPeak();
  const double before = PeakMegabytes();
  for (auto _ : state) {
    ours = world.Run(script, state, "prilis slozity");
    state.SetIterationTime(ours);
  }
  state.counters["ours_s"] = ours;
  state.counters["line_MB"] = static_cast<double>(expression.size()) / 1e6;
  state.counters["peak_growth_MB"] = PeakMegabytes() - before;
  RecordGrowth(state, "expression", terms, ours);
}
BENCHMARK(BM_HugeExpressionRefused)
    ->Arg(500000)
    ->Arg(5000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_NestedIfs(benchmark::State& state) {
  const int64_t depth = state.range(0);
  ScriptWorld world;
  std::vector<std::string> script;
  script.reserve(static_cast<size_t>(depth) * 2 + 1);
  for (int64_t i = 0; i < depth; ++i) script.push_back("IF 1 = 1 THEN");
  script.push_back("ACTIVEELEMENT.Name = 'deep'");
  for (int64_t i = 0; i < depth; ++i) script.push_back("END");
  double ours = 0;
  for (auto _ : state) {
    ours = world.Run(script, state);
    state.SetIterationTime(ours);
  }
  if (world.target->GetName() != "deep") state.SkipWithError("the innermost line did not run");
  state.counters["ours_s"] = ours;
  RecordGrowth(state, "nested if", depth, ours);
}
BENCHMARK(BM_NestedIfs)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
