// The block reader on synthetic blocks: 100,000 lines, beside the shapefile import of the
// same lines written as a shapefile, and grids of areas over shared lines (25x25 .. 100x100,
// to show the area reading growing with the grid), each beside a plain sequential read of
// the same files, the limit that the disk sets.
#include <benchmark/benchmark.h>
#include <shapefil.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "cartography/cartography_classes.h"
#include "cpu_timing.h"
#include "exchange/exchange_classes.h"
#include "exchange/shapefile/shapefile_import.h"
#include "exchange/sister/block_reader.h"
#include "geometry/geometry_classes.h"
#include "median.h"
#include "model/core/world_hooks.h"
#include "model/package.h"
#include "model/world/world.h"
#include "platform/application/application.h"
#include "platform/application/user_service.h"
#include "platform/files/paths.h"
#include "quiet_world.h"
#include "script/script_classes.h"

namespace {

using namespace ulmar;

void Setup() {
  bench::SetUpQuietWorld({RegisterGeometryClasses, RegisterScriptClasses,
                          RegisterCartographyClasses, RegisterExchangeClasses});
}

// The three files of a block built up in memory. Records have a fixed size and are only appended,
// so a record's index is its byte offset divided by that size.
struct Files {
  std::vector<uint8_t> crd, lin, are;
  // Returns the index of the record just added, counted from 0: after the first call the buffer
  // holds one record, and 1 - 1 = 0. Lines store these indexes as their first and last coordinate.
  int32_t AddCrd(double x, double y) {
    uint8_t c[kCrdRecordSize];
    EncodeSour(c, {x, y});
    crd.insert(crd.end(), c, c + kCrdRecordSize);
    return static_cast<int32_t>(crd.size() / kCrdRecordSize) - 1;
  }
  void AddLin(TLin r) {
    // Zeroed first, so bytes that the encoder leaves alone are written as 0 and not as stray
    // memory.
    uint8_t l[kLinRecordSize] = {};
    EncodeLin(l, r);
    lin.insert(lin.end(), l, l + kLinRecordSize);
  }
  void AddAre(const TPlocha& r) {
    uint8_t a[kAreRecordSize] = {};
    EncodePlocha(a, r);
    are.insert(are.end(), a, a + kAreRecordSize);
  }
  void Save(const std::filesystem::path& dir) const {
    std::filesystem::create_directories(dir);
    auto put = [&](const char* name, const std::vector<uint8_t>& bytes) {
      // Truncates, so a longer file from an earlier run leaves no records behind the new ones.
      std::ofstream(dir / name, std::ios::binary | std::ios::trunc)
          .write(reinterpret_cast<const char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()));
    };
    put(kCrdFile, crd);
    put(kLinFile, lin);
    put(kAreFile, are);
  }
};

std::filesystem::path Root() { return std::filesystem::temp_directory_path() / "ulmar-bench-blk"; }

constexpr int kLines = 100000;
constexpr int kLineVertices = 5;

// Vertex k of line n (1 ..).
std::pair<double, double> LineVertex(int n, int k) {
  const double x = 1000 + n % 1000, y = 1000 + n / 1000;
  return {x + k * 0.2, y + (k % 2) * 0.2};
}

// A header record: deleted, the rest as a new record is.
template <class Record, class Attribute>
Record Deleted(Attribute deleted) {
  Record r;
  r.Atrib = deleted;
  return r;
}

// Lines of five vertices each, with a deleted header record.
std::string LinesBlock(int lines) {
  const auto dir = Root() / ("lines" + std::to_string(lines));
  Files f;
  // Takes record 0, so that line n is stored in record n.
  f.AddLin(Deleted<TLin>(ZrusenaL));
  for (int n = 1; n <= lines; ++n) {
    TLin r;
    r.Cislo = n;
    r.Druh = static_cast<int16_t>(n % 20);
    r.FirstCrd = f.AddCrd(LineVertex(n, 0).first, LineVertex(n, 0).second);
    for (int k = 1; k < kLineVertices; ++k)
      r.LastCrd = f.AddCrd(LineVertex(n, k).first, LineVertex(n, k).second);
    const auto [x, y] = LineVertex(n, 0);
    // The extent of the zigzag: four steps of 0.2 to the east, and up and down by 0.2.
    r.Obdelnik = {x, y, x + 0.8, y + 0.2};
    f.AddLin(r);
  }
  f.AddAre(Deleted<TPlocha>(ZrusenaP));
  f.Save(dir);
  return FromHostPath(dir.string());
}

// The same lines as a shapefile of polylines, their numbers and kinds in its table.
std::string LinesShapefile(int lines) {
  // A path without extension, to which shapelib adds its own. SHPCreate makes no directories, so
  // Root() must already exist; LinesBlock, called earlier by BM_ReadLines, creates it.
  const auto base = Root() / ("lines" + std::to_string(lines) + "_shp");
  SHPHandle shp = SHPCreate(base.c_str(), SHPT_ARC);
  DBFHandle dbf = DBFCreate(base.c_str());
  DBFAddField(dbf, "CISLO", FTInteger, 10, 0);
  DBFAddField(dbf, "DRUH", FTInteger, 5, 0);
  for (int n = 1; n <= lines; ++n) {
    double x[kLineVertices], y[kLineVertices];
    for (int k = 0; k < kLineVertices; ++k) std::tie(x[k], y[k]) = LineVertex(n, k);
    SHPObject* o = SHPCreateSimpleObject(SHPT_ARC, kLineVertices, x, y, nullptr);
    // The -1 appends a new shape. Its returned number is used for the table row too, which keeps
    // attributes and geometry together.
    const int record = SHPWriteObject(shp, -1, o);
    SHPDestroyObject(o);
    DBFWriteIntegerAttribute(dbf, record, 0, n);
    DBFWriteIntegerAttribute(dbf, record, 1, n % 20);
  }
  // Closing completes the headers and writes out what is buffered, so both files must be closed
  // before the path is handed to a reader.
  DBFClose(dbf);
  SHPClose(shp);
  return FromHostPath(base.string() + ".shp");
}

// An n x n grid of unit cells; cell (i, j) is area j * n + i + 1. Horizontal lines run east,
// vertical ones north; the links walk each cell anticlockwise.
std::string GridBlock(int n) {
  const auto dir = Root() / ("grid" + std::to_string(n));
  Files f;
  // Horizontal lines are numbered from 1 to n(n + 1) and vertical ones follow. For n = 2 there are
  // 6 of each: h(1, 2) is 6, v(0, 0) is 7 and v(2, 1) is 12.
  const int horizontal = n * (n + 1);
  auto h = [&](int i, int j) { return 1 + j * n + i; };
  auto v = [&](int i, int j) { return 1 + horizontal + i * n + j; };
  // Returns 0 for a place outside the grid, which marks the missing neighbour of a border line:
  // for n = 2, cell(1, 1) is 4 and cell(2, 0) is 0.
  auto cell = [&](int i, int j) { return i < 0 || j < 0 || i >= n || j >= n ? 0 : j * n + i + 1; };
  f.AddLin(Deleted<TLin>(ZrusenaL));
  auto line = [&](int number, double x1, double y1, double x2, double y2, int left, int right,
                  TDrziSeLink link2, TDrziSeLink link3) {
    TLin r;
    r.Cislo = number;
    r.FirstCrd = f.AddCrd(1000 + x1, 1000 + y1);
    r.LastCrd = f.AddCrd(1000 + x2, 1000 + y2);
    r.LeftArea = left;
    r.RightArea = right;
    // Links[1] continues the walk around the left area, Links[2] around the right one. Each names
    // the next line and whether it is followed in its own direction; a side without an area keeps
    // an empty link.
    r.DrziSe.Links[1] = left ? link2 : TDrziSeLink{};
    r.DrziSe.Links[2] = right ? link3 : TDrziSeLink{};
    r.Obdelnik = {1000 + std::min(x1, x2), 1000 + std::min(y1, y2), 1000 + std::max(x1, x2),
                  1000 + std::max(y1, y2)};
    f.AddLin(r);
  };
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i < n; ++i)
      line(h(i, j), i, j, i + 1, j, cell(i, j), cell(i, j - 1), {v(i + 1, j), true},
           {v(i, j - 1), false});
  for (int i = 0; i <= n; ++i)
    for (int j = 0; j < n; ++j)
      line(v(i, j), i, j, i, j + 1, cell(i - 1, j), cell(i, j), {h(i - 1, j + 1), false},
           {h(i, j), true});
  f.AddAre(Deleted<TPlocha>(ZrusenaP));
  // Rows outside, columns inside, so area k is stored in record k after the deleted header. Each
  // area names its bottom edge as the line where the walk around it can start.
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i)
      f.AddAre(TPlocha{.Cislo = cell(i, j),
                       .LineNo = h(i, j),
                       .Ref = {1000.5 + i, 1000.5 + j},
                       .Obdelnik = {1000.0 + i, 1000.0 + j, 1001.0 + i, 1001.0 + j},
                       .Plocha = 1});
  f.Save(dir);
  return FromHostPath(dir.string());
}

// Reads the raw bytes of the three files without decoding anything.
void SequentialRead(benchmark::State& state, const std::string& block) {
  const auto host = *ToHostPath(block);
  std::vector<char> buffer(1 << 16);
  int64_t bytes = 0;
  for (auto _ : state) {
    for (const char* name : {kCrdFile, kLinFile, kAreFile}) {
      std::ifstream in(std::filesystem::path(host) / name, std::ios::binary);
      // The last, shorter piece makes read fail although bytes arrived, so gcount must be tested
      // as well; the loop ends when a read brings nothing.
      while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount())
        bytes += in.gcount();
    }
  }
  state.SetBytesProcessed(bytes);
}

// The lines read into a collection in a fresh world; the processor seconds it took.
template <class Read>
double TimedRead(Read read) {
  CreateWorld();
  // The world is created before the clock starts and freed after it stops. The measured part is
  // the whole callback, including the creation of its reader and the opening of the file.
  const double start = bench::ThreadCpuSeconds();
  ElementPtr<TGeometryElementCollection> lines(read());
  double seconds = bench::ThreadCpuSeconds() - start;
  // A negative time marks a failed or incomplete read; BM_ReadLines turns it into an error, so a
  // reader cannot look fast by skipping lines.
  if (!lines || lines->ElementsCount() != kLines) seconds = -1;
  // The lines are let go while the world they were read into still exists.
  lines.reset();
  FreeWorld();
  Application().ClearMessages();
  return seconds;
}

// Both readers in each round, in turns first; each time is the median of its rounds (the
// processor time of the thread, which waiting for a core on a busy machine does not count).
void BM_ReadLines(benchmark::State& state) {
  Setup();
  const std::string block = LinesBlock(kLines);
  const std::string shapefile = LinesShapefile(kLines);
  auto readBlock = [&] {
    ElementPtr<TFenraBlokReader> reader(New<TFenraBlokReader>());
    reader->Open(block);
    return reader->ReadLines();
  };
  auto readShapefile = [&]() -> TGeometryElementCollection* {
    ElementPtr<TShapeFileImport> tool(New<TShapeFileImport>());
    tool->SetNoProgress(true);
    tool->SetFileName(shapefile);
    return tool->ReadLines();
  };
  std::vector<double> ours, theirs;
  for (auto _ : state) {
    // The number of finished rounds decides who starts: the block reader in rounds 0, 2 and 4, the
    // shapefile import in 1 and 3. So neither side has the advantage of a fixed place in the
    // order.
    const bool blockFirst = ours.size() % 2 == 0;
    if (!blockFirst) theirs.push_back(TimedRead(readShapefile));
    ours.push_back(TimedRead(readBlock));
    if (blockFirst) theirs.push_back(TimedRead(readShapefile));
    if (ours.back() < 0 || theirs.back() < 0) state.SkipWithError("not every line read");
  }
  // The median keeps one disturbed round out of five from shifting the result, as it would shift a
  // mean.
  const double a = bench::Median(ours), b = bench::Median(theirs);
  state.counters["objects/s"] = kLines / a;
  state.counters["vertices/s"] = double(kLines) * kLineVertices / a;
  state.counters["shp_vertices/s"] = double(kLines) * kLineVertices / b;
  state.counters["ours/shp"] = a / b;
}
BENCHMARK(BM_ReadLines)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ReadLinesFilesSequentially(benchmark::State& state) {
  SequentialRead(state, LinesBlock(kLines));
}
BENCHMARK(BM_ReadLinesFilesSequentially)->Unit(benchmark::kMillisecond);

void BM_ReadGridAreas(benchmark::State& state) {
  Setup();
  const int n = static_cast<int>(state.range(0));
  const std::string block = GridBlock(n);
  // Summed over all iterations, because a rate counter divides the total by the total time.
  int64_t objects = 0;
  for (auto _ : state) {
    CreateWorld();
    ElementPtr<TFenraBlokReader> reader(New<TFenraBlokReader>());
    reader->Open(block);
    ElementPtr<TGeometryElementCollection> areas(reader->ReadAreas());
    objects += areas ? areas->ElementsCount() : 0;
    // Areas first, then the reader, then the world, so nothing outlives the world it was made in.
    // This clearing up is part of the measured time.
    areas.reset();
    reader.reset();
    FreeWorld();
    Application().ClearMessages();
  }
  state.counters["objects/s"] = benchmark::Counter(double(objects), benchmark::Counter::kIsRate);
  // Each cell counts with its four corners, though neighbouring cells share them.
  state.counters["vertices/s"] =
      benchmark::Counter(double(objects) * 4, benchmark::Counter::kIsRate);
  // The size for the fitted growth is the number of areas, not the side of the grid: 625, 2,500
  // and 10,000 for the three arguments.
  state.SetComplexityN(int64_t{n} * n);
}
BENCHMARK(BM_ReadGridAreas)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_ReadGridFilesSequentially(benchmark::State& state) {
  SequentialRead(state, GridBlock(static_cast<int>(state.range(0))));
}
// The argument equals the largest grid of BM_ReadGridAreas, so the two can be set side by side.
BENCHMARK(BM_ReadGridFilesSequentially)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
