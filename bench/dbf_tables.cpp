// Writing and reading a DBF table of a million records with the system's table engine,
// beside GDAL on the same file: ogr2ogr writing a DBF from it and ogrinfo reading it. Each
// benchmark reports GDAL's time over the system's as "gdal/ulmar".
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "exchange/table/dbf_table.h"
#include "gdal_timing.h"
#include "platform/files/paths.h"

namespace {

using namespace ulmar;

constexpr int kRecords = 1000000;

// The directory is made on the first call and its path reused afterwards. It is not removed at the
// end, so a written table stays there for later runs.
std::filesystem::path Directory() {
  static const std::filesystem::path dir = [] {
    auto path = std::filesystem::temp_directory_path() / "ulmar-bench-dbf";
    std::filesystem::create_directories(path);
    return path;
  }();
  return dir;
}

// The table engine is given paths converted by FromHostPath, while the GDAL commands and
// std::filesystem use the host's own form.
std::string Internal(const std::string& name) {
  return FromHostPath((Directory() / name).string());
}

// Creates the table, then opens it and appends the records one by one. The indexes 0 to 3 passed
// to the setters follow the order of the field list, so the two must change together.
void WriteTable(const std::string& name) {
  const std::string path = Internal(name);
  DbfTable::Create(
      path,
      {{"NAZEV", 'C', 20, 0}, {"CISLO", 'N', 8, 0}, {"PLOCHA", 'N', 12, 2}, {"AKTIVNI", 'L', 1, 0}},
      kDbfLanguage1250);
  auto table = DbfTable::Open(path, false);
  for (int i = 1; i <= kRecords; ++i) {
    table->Append();
    // The names repeat every 5000 records, and the longest, "porost 4999", has 11 characters and
    // fits the field of 20.
    table->SetAsString(0, "porost " + std::to_string(i % 5000));
    table->SetAsInteger(1, i);
    // Quarters need no more than the two decimals of the field: record 3 holds 0.75, and the last
    // one 250000.00, well within 12 characters.
    table->SetAsFloat(2, i * 0.25);
    table->SetAsBoolean(3, i % 3 == 0);
    table->Post();
  }
}

// Asks for every field of every record as text, so that all values are converted and not just
// stepped over. The total length gives the caller a result that depends on all of them.
size_t ReadTable(const std::string& name) {
  auto table = DbfTable::Open(Internal(name), true);
  size_t bytes = 0;
  for (table->First(); !table->Eof(); table->Next())
    for (int f = 0; f < table->FieldCount(); ++f) bytes += table->AsString(f).size();
  return bytes;
}

using bench::Clock;
using bench::HaveGdal;
using bench::RunSeconds;
using bench::Seconds;

void BM_WriteDbf(benchmark::State& state) {
  double ours = 0, gdal = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    WriteTable("written.dbf");
    ours += Seconds(start);
    state.PauseTiming();
    if (HaveGdal()) {
      // ogr2ogr runs without an overwrite option, so the output of an earlier run is removed
      // first. If there is none, remove does nothing.
      std::filesystem::remove(Directory() / "ogr.dbf");
      gdal += RunSeconds("ogr2ogr -f 'ESRI Shapefile' '" + (Directory() / "ogr.dbf").string() +
                         "' '" + (Directory() / "written.dbf").string() + "'");
    }
    state.ResumeTiming();
  }
  state.counters["records/s"] =
      benchmark::Counter(kRecords, benchmark::Counter::kIsIterationInvariantRate);
  // Without GDAL the sum stays 0 and the counter is left out. A value above 1 means GDAL took
  // longer.
  if (gdal > 0) state.counters["gdal/ulmar"] = gdal / ours;
}
BENCHMARK(BM_WriteDbf)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ReadDbf(benchmark::State& state) {
  // Lets this benchmark run alone under a filter. A table already present is read as it stands,
  // without a check of its contents.
  if (!std::filesystem::exists(Directory() / "written.dbf")) WriteTable("written.dbf");
  double ours = 0, gdal = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    // The byte count is not used otherwise, so this keeps the compiler from discarding the read.
    benchmark::DoNotOptimize(ReadTable("written.dbf"));
    ours += Seconds(start);
    state.PauseTiming();
    if (HaveGdal())
      gdal +=
          RunSeconds("ogrinfo -al -q '" + (Directory() / "written.dbf").string() + "' >/dev/null");
    state.ResumeTiming();
  }
  // The constant is the count for one pass, and this flag multiplies it by the passes: 3 passes in
  // 1.5 s give 2,000,000 records per second.
  state.counters["records/s"] =
      benchmark::Counter(kRecords, benchmark::Counter::kIsIterationInvariantRate);
  if (gdal > 0) state.counters["gdal/ulmar"] = gdal / ours;
}
BENCHMARK(BM_ReadDbf)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
