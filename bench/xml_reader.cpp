// The XML reader over a 50 MB file beside xmllint --stream --noout reading the same file.
// The file is written once in the temporary directory: records with attributes, entities
// and Czech text in Windows-1250. Reports MB/s and xmllint's time over the system's as
// "xmllint/ulmar".
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "exchange/exchange_classes.h"
#include "exchange/xml/xml_tools.h"
#include "gdal_timing.h"
#include "geometry/geometry_classes.h"
#include "model/package.h"
#include "platform/application.h"
#include "platform/paths.h"
#include "platform/user_service.h"
#include "render/render_classes.h"

namespace {

using namespace ulmar;
using bench::Clock;
using bench::RunSeconds;
using bench::Seconds;

constexpr int64_t kBytes = 50 * 1000 * 1000;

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
  double ours = 0, theirs = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    ElementPtr<TXMLLoad> load(New<TXMLLoad>());
    load->SetNoProgress(true);
    load->FileName = FromHostPath(input);
    load->DoIt();
    ElementPtr<TElement> tree(load->GetOutput());
    ours += Seconds(start);
    if (!tree) state.SkipWithError("nothing read");
    tree.reset();
    load.reset();
    Application().ProcessMessages();
    state.PauseTiming();
    if (xmllint) theirs += RunSeconds("xmllint --stream --noout '" + input + "'");
    state.ResumeTiming();
  }
  // The reading alone: freeing the tree is not timed against xmllint, which builds none.
  if (ours > 0) state.counters["MB/s"] = mb * double(state.iterations()) / ours;
  if (theirs > 0) {
    state.counters["xmllint MB/s"] = mb * double(state.iterations()) / theirs;
    state.counters["xmllint/ulmar"] = theirs / ours;
  }
}
BENCHMARK(BM_XmlRead)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
