// Programs of the block-structured language beside the same programs in Lua 5.4 (lua5.4)
// and Python 3 (python3), in the same run: a loop of 10^7 integer additions, recursive
// Fibonacci of 27 and building a string of 20,000 characters. Each peer times its own
// program inside the interpreter, so that the interpreters' start is not counted; ours
// is the run of the compiled program. The ratios are ours over the peer's. Beside the
// elapsed times, the processor times of ours and of python3 (lua5.4's os.clock is one):
// on a loaded machine they vary less.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <time.h>
#include <unistd.h>

#include "model/package.h"
#include "platform/application/application.h"
#include "script/compiler/program_compiler.h"
#include "script/script_classes.h"

namespace {

using namespace ulmar;

struct Program {
  const char* name;
  std::vector<std::string> kel;
  const char* lua;     // prints the seconds it took
  const char* python;  // the seconds it took and the processor seconds
};

const Program kPrograms[] = {
    {"sum_1e7",
     {"PROGRAM Sum;", "BEGIN", "  s : INTEGER := 0;", "  i : INTEGER;",
      "  FOR i := 1 TO 10000000 DO s := s + 1;", "END."},
     "local t = os.clock() local s = 0 for i = 1, 10000000 do s = s + 1 end "
     "assert(s == 10000000) print(os.clock() - t)",
     "import time\nt = time.perf_counter()\nc = time.process_time()\ns = 0\nfor i in range(1, "
     "10000001):\n  s = s + 1\n"
     "assert s == 10000000\nprint(time.perf_counter() - t, time.process_time() - c)\n"},
    {"fib_27",
     {"PROGRAM Fib;", "FUNCTION F(n : INTEGER) : INTEGER;", "BEGIN",
      "  IF n < 2 THEN RESULT := n ELSE RESULT := F(n - 1) + F(n - 2);", "END;", "BEGIN",
      "  x : INTEGER := F(27);", "END."},
     "local function f(n) if n < 2 then return n end return f(n - 1) + f(n - 2) end "
     "local t = os.clock() assert(f(27) == 196418) print(os.clock() - t)",
     "import time\ndef f(n):\n  return n if n < 2 else f(n - 1) + f(n - 2)\n"
     "t = time.perf_counter()\nc = time.process_time()\nassert f(27) == 196418\n"
     "print(time.perf_counter() - t, time.process_time() - c)\n"},
    {"string_20000",
     {"PROGRAM Text;", "BEGIN", "  s : STRING := '';", "  i : INTEGER;",
      "  FOR i := 1 TO 20000 DO s := s + 'x';", "END."},
     "local t = os.clock() local s = '' for i = 1, 20000 do s = s .. 'x' end "
     "assert(#s == 20000) print(os.clock() - t)",
     "import time\nt = time.perf_counter()\nc = time.process_time()\ns = ''\nfor i in "
     "range(20000):\n  s = s + 'x'\n"
     "assert len(s) == 20000\nprint(time.perf_counter() - t, time.process_time() - c)\n"},
};

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

double ProcessorSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The seconds the peer's program reports, or a negative number when it cannot run; the
// second number it prints, if any, into `cpu`.
double RunPeer(const char* interpreter, const char* source, const char* extension,
               double* cpu = nullptr) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("ulmar_bench_" + std::to_string(::getpid()) + extension);
  std::ofstream(file) << source;
  const std::string command = std::string(interpreter) + " " + file.string() + " 2>/dev/null";
  double seconds = -1;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    double second = -1;
    const int read = std::fscanf(pipe, "%lf %lf", &seconds, &second);
    if (read < 1) seconds = -1;
    if (cpu) *cpu = read == 2 ? second : -1;
    if (::pclose(pipe) != 0) seconds = -1;
  }
  std::filesystem::remove(file);
  return seconds;
}

void Compare(benchmark::State& state, const Program& program) {
  LoadPackage({RegisterScriptClasses});
  ScopedApplication app;
  TProgramCompiler compiler;
  compiler.SetSource(program.kel);
  compiler.DoIt();
  ElementPtr<TKelProgram> compiled = compiler.TakeOutput();
  double ours = 0, lua = 0, python = 0, ours_cpu = 0, python_cpu = 0;
  for (auto _ : state) {
    const double cpu_start = ProcessorSeconds();
    const auto start = std::chrono::steady_clock::now();
    compiled->Run();
    const auto done = std::chrono::steady_clock::now();
    ours_cpu += ProcessorSeconds() - cpu_start;
    if (compiled->LastError != 0) {
      state.SkipWithError("the program ended with a run-time error");
      return;
    }
    state.SetIterationTime(Seconds(done - start));
    ours += Seconds(done - start);
    const double l = RunPeer("lua5.4", program.lua, ".lua");
    double p_cpu = -1;
    const double p = RunPeer("python3", program.python, ".py", &p_cpu);
    if (l < 0 || p < 0 || p_cpu < 0) {
      state.SkipWithError("lua5.4 or python3 did not run (./dev setup installs them)");
      return;
    }
    lua += l;
    python += p;
    python_cpu += p_cpu;
  }
  const double n = double(state.iterations());
  state.counters["ours_ms"] = ours / n * 1000;
  state.counters["lua_ms"] = lua / n * 1000;
  state.counters["python_ms"] = python / n * 1000;
  state.counters["ours/lua"] = ours / lua;
  state.counters["ours/python"] = ours / python;
  state.counters["ours_cpu_ms"] = ours_cpu / n * 1000;
  state.counters["python_cpu_ms"] = python_cpu / n * 1000;
  state.counters["cpu ours/python"] = ours_cpu / python_cpu;
}

const bool registered = [] {
  for (const Program& program : kPrograms)
    benchmark::RegisterBenchmark((std::string("BM_BlockLanguage/") + program.name).c_str(),
                                 [&program](benchmark::State& state) { Compare(state, program); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
