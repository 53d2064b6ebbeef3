// The XML reader over a 50 MB file beside xmllint --noout parsing the same file into its
// tree. The file is written once in the temporary directory: records with attributes,
// entities and Czech text in Windows-1250. Reports MB/s, xmllint's time over the system's as
// "xmllint/ulmar", and the memory the reading took at its peak over the file's size, the
// system's ("memory/file") and xmllint's ("xmllint memory/file").
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "exchange/exchange_classes.h"
#include "exchange/xml/xml_tools.h"
#include "gdal_timing.h"
#include "geometry/geometry_classes.h"
#include "model/package.h"
#include "platform/application/application.h"
#include "platform/application/user_service.h"
#include "platform/files/paths.h"
#include "render/render_classes.h"

namespace {

using namespace ulmar;
using bench::Clock;
using bench::RunSeconds;
using bench::Seconds;

constexpr int64_t kBytes = 50 * 1000 * 1000;

// A line of /proc/self/status in bytes ("VmRSS", "VmHWM").
double StatusBytes(const std::string& key) {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1)) * 1024;
  return 0;
}

// The peak resident memory of a command run alone, in bytes (0 when it fails).
double CommandPeakBytes(const std::string& command) {
  const pid_t pid = fork();
  if (pid == 0) {
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0)
    return 0;
  return double(usage.ru_maxrss) * 1024;
}

std::string Input() {
  static const std::string path = [] {
    static HeadlessUserService user;
    SetUserService(&user);
    LoadPackage({RegisterGeometryClasses, RegisterRenderClasses, RegisterExchangeClasses});
    const auto file = std::filesystem::temp_directory_path() / "ulmar-bench-xml.xml";
    if (std::filesystem::exists(file) && std::filesystem::file_size(file) >= kBytes)
      return file.string();
    std::FILE* out = std::fopen(file.string().c_str(), "wb");
    std::fputs("<?xml version=\"1.0\" encoding=\"Windows-1250\" ?>\r\n<porosty>\r\n", out);
    int64_t written = 0;
    // "Smrk ztepilý, kůra" in Windows-1250.
    const std::string czech = "Smrk ztepil\xFD, k\xF9ra";
    for (int i = 0; written < kBytes; ++i) {
      const std::string record = "  <porost id=\"" + std::to_string(i) +
                                 "\" dil=\"12A\" plocha=\"" + std::to_string(i % 997) +
                                 ".25\">\r\n    <dreviny>" + czech +
                                 " &amp; buk</dreviny>\r\n    <pozn kod=\"&lt;3&gt;\"/>\r\n"
                                 "  </porost>\r\n";
      std::fwrite(record.data(), 1, record.size(), out);
      written += static_cast<int64_t>(record.size());
    }
    std::fputs("</porosty>\r\n", out);
    std::fclose(out);
    return file.string();
  }();
  return path;
}

void BM_XmlRead(benchmark::State& state) {
  const std::string input = Input();
  const double mb = double(std::filesystem::file_size(input)) / 1e6;
  const bool xmllint = std::system("command -v xmllint >/dev/null") == 0;
  double ours = 0, theirs = 0, peak = 0;
  // Measured first: a child's peak counts the resident set it was forked with, which after
  // a reading is the freed tree's memory still held.
  const double their_peak = xmllint ? CommandPeakBytes("xmllint --noout '" + input + "'") : 0;
  for (auto _ : state) {
    // The peak from here on: the resident set before, the high-water mark after.
    { std::ofstream("/proc/self/clear_refs") << "5"; }
    const double before = StatusBytes("VmRSS");
    const Clock::time_point start = Clock::now();
    ElementPtr<TXMLLoad> load(New<TXMLLoad>());
    load->SetNoProgress(true);
    load->FileName = FromHostPath(input);
    load->DoIt();
    ElementPtr<TElement> tree(load->GetOutput());
    ours += Seconds(start);
    peak = std::max(peak, StatusBytes("VmHWM") - before);
    if (!tree) state.SkipWithError("nothing read");
    tree.reset();
    load.reset();
    Application().ProcessMessages();
    state.PauseTiming();
    if (xmllint) theirs += RunSeconds("xmllint --noout '" + input + "'");
    state.ResumeTiming();
  }
  // The reading alone: freeing the tree is not timed, while xmllint's run frees its own.
  if (ours > 0) state.counters["MB/s"] = mb * double(state.iterations()) / ours;
  state.counters["memory/file"] = peak / (mb * 1e6);
  if (theirs > 0) {
    state.counters["xmllint MB/s"] = mb * double(state.iterations()) / theirs;
    state.counters["xmllint/ulmar"] = theirs / ours;
    state.counters["xmllint memory/file"] = their_peak / (mb * 1e6);
  }
}
BENCHMARK(BM_XmlRead)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
