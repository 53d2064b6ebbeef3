// Symbology on an A3 page at 600 dpi (7016 x 9921 pixels): 10,000 parcels hatched with a
// diagonal area symbol of "Srafy.txt", beside Cairo (antialiasing off) filling the same
// polygons with a repeating pattern of the same lines; and 100,000 stroke-font labels drawn
// with the system's own font converted from the Hershey simplex font. Reports
// "ulmar/cairo" for the hatching and the labels per second.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/geometry_classes.h"
#include "hershey/hershey_fonts.h"
#include "model/package.h"
#include "model/text/string_settings.h"
#include "platform/files/paths.h"
#include "render/colors/color_palette.h"
#include "render/devices/bitmap_device.h"
#include "render/hatches/hatch_symbols.h"
#include "render/render_classes.h"
#include "render/strokes/bgi_font.h"

namespace {

using namespace ulmar;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 7016, kHeight = 9921;  // 297 x 420 mm at 600 dpi
// The grid gives 100 x 100 = 10,000 parcels, each in a cell of 70.16 x 99.21 pixels.
constexpr int kColumns = 100, kRows = 100;
constexpr int kLabels = 100000;
constexpr double kDotsPerMetre = 600 / 0.0254;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The static local makes the directory on the first call, and later calls return the same path.
// WriteLibrary writes here and both benchmarks read from here.
std::filesystem::path Directory() {
  static const std::filesystem::path dir = [] {
    auto path = std::filesystem::temp_directory_path() / "ulmar-bench-symbology";
    std::filesystem::create_directories(path);
    return path;
  }();
  return dir;
}

// The hatch: 0.1 mm lines at 45 degrees, 1 mm apart; and "Simp.CHR" from the Hershey font.
bool WriteLibrary() {
  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // anything reads it. At 600 dpi its 0.1 mm line is about 2.4 pixels and its 1 mm distance about
  // 23.6.
  std::ofstream(Directory() / "Srafy.txt") << "[PLOSNAZNACKA]\nKOD=1001\nPODKLAD=-1\n"
                                              "[VRSTVASRAF]\nUHEL=45\n[SRAFA]\nBARVA=2\n"
                                              "SIRKA=0.1\nVZDALENOST=1\n[END]\n[END]\n[END]\n";
  // If the font file cannot be opened, nothing is copied and ParseJhf gets an empty text.
  std::ifstream jhf("/usr/share/hershey-fonts/rowmans.jhf");
  std::stringstream text;
  text << jhf.rdbuf();
  const auto glyphs = hershey::ParseJhf(text.str());
  if (!glyphs) return false;
  const std::vector<uint8_t> font = hershey::WriteBgiFont(*glyphs, hershey::FontCodePage::kIbm);
  std::ofstream(Directory() / "Simp.CHR", std::ios::binary)
      .write(reinterpret_cast<const char*>(font.data()), std::streamsize(font.size()));
  // False, here or after a failed parse, ends up in Page::ok, and both benchmarks then skip with
  // an error instead of measuring.
  return !font.empty();
}

// Ten thousand hexagons, one in each cell of a 100 x 100 grid over the page, in pixels.
const std::vector<std::vector<TPoint>>& Parcels() {
  // Built once from a fixed seed, so both renderers fill the same rings in every round and every
  // run.
  static const std::vector<std::vector<TPoint>> parcels = [] {
    std::vector<std::vector<TPoint>> out;
    std::mt19937 rng(36);
    const double w = double(kWidth) / kColumns, h = double(kHeight) / kRows;
    std::uniform_real_distribution<double> jitter(0.05, 0.2);
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c) {
        const double x = c * w, y = r * h;
        // Corners as fractions of the cell, going round from the middle of the top edge; together
        // they make a hexagon that touches all four sides before it is shrunk.
        const double fx[] = {0.5, 1, 1, 0.5, 0, 0}, fy[] = {0, 0.25, 0.75, 1, 0.75, 0.25};
        std::vector<TPoint> ring;
        for (int i = 0; i < 6; ++i) {
          // Each corner is pulled towards the cell's centre by 5 to 20%, separately in x and y, so
          // neighbouring parcels stay apart. A corner at fx = 1 has dx between 0.4 and 0.475 and
          // lands 63.1 to 68.4 pixels into its 70.16-pixel cell. The draw for dx comes before the
          // one for dy, which keeps the shapes repeatable.
          const double dx = (fx[i] - 0.5) * (1 - jitter(rng)),
                       dy = (fy[i] - 0.5) * (1 - jitter(rng));
          ring.push_back({int(x + w * (0.5 + dx)), int(y + h * (0.5 + dy))});
        }
        out.push_back(std::move(ring));
      }
    return out;
  }();
  return parcels;
}

// The one page that both benchmarks draw on, with the files they read. The constructor writes the
// library before either benchmark can open it, and the destructor frees the device.
struct Page {
  Page() {
    LoadPackage({RegisterGeometryClasses, RegisterRenderClasses});
    InitSystemColorPalette();
    ok = WriteLibrary();
    device = New<TBitmapDevice>();
    device->SetKillBitmap(true);
    device->SetBitmap(new TBitmap(kWidth, kHeight));
    // The resolution is in dots per metre, 600 / 0.0254 = 23,622, and is set before the page is
    // handed to ChangeProjection below.
    device->Page()->SetResolution(kDotsPerMetre, kDotsPerMetre);
    // 1:10,000: a map millimetre is 10 m, 23.6 pixels.
    device->Projection()->VirtualScale = 10000;
    device->Projection()->ChangeProjection({0, 0}, 10000, device->Page());
    // White matters to the ink count in BM_HatchParcels, which takes every pixel of another colour
    // as drawn.
    device->Page()->SetColor(clWhite);
  }
  ~Page() { device->Free(); }
  bool ok = false;
  TBitmapDevice* device = nullptr;
};

// Made on first use and kept until the program ends, so the bitmap is allocated and the library
// written once for both benchmarks.
Page& ThePage() {
  static Page page;
  return page;
}

// Seconds to hatch all the parcels once. Each ring goes in as a single part, its point count (6)
// being the only entry of the list. Later rounds draw over the same pixels.
double HatchOurs(TPlosnaZnacka* symbol) {
  TBitmapDevice* device = ThePage().device;
  const auto start = Clock::now();
  for (const auto& ring : Parcels()) symbol->VyplnPlochu(device, ring, {int32_t(ring.size())}, 1);
  return Seconds(Clock::now() - start);
}

// The same lines as a tile repeated over the page: one period of 45-degree lines.
double HatchCairo(cairo_surface_t* surface, int period, int width) {
  // The tile and its pattern are prepared before the clock starts, so only the filling of the
  // parcels is timed.
  cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_RGB24, period, period);
  cairo_t* t = cairo_create(tile);
  cairo_set_source_rgb(t, 1, 1, 1);
  cairo_paint(t);
  cairo_set_antialias(t, CAIRO_ANTIALIAS_NONE);
  cairo_set_source_rgb(t, 0, 0.5, 0);
  cairo_set_line_width(t, width);
  // With a period of 26 the lines run from (-26, 26) to (0, 0), from (0, 26) to (26, 0) and from
  // (26, 26) to (52, 0). The middle one is the tile's diagonal; the outer two only touch its
  // corners, where they add the part of the line's width that the neighbouring tiles need to join
  // without notches.
  for (int k = -1; k <= 1; ++k) {
    cairo_move_to(t, k * period, period);
    cairo_line_to(t, k * period + period, 0);
  }
  cairo_stroke(t);
  cairo_destroy(t);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
  // Without repeating, the pattern would be transparent outside its first tile and nearly all
  // parcels would stay empty.
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_set_source(cr, pattern);
  const auto start = Clock::now();
  for (const auto& ring : Parcels()) {
    cairo_move_to(cr, ring[0].X, ring[0].Y);
    for (size_t i = 1; i < ring.size(); ++i) cairo_line_to(cr, ring[i].X, ring[i].Y);
    cairo_close_path(cr);
    // Filling also clears the path, so the next ring starts afresh and each parcel is a fill of
    // its own, as in HatchOurs.
    cairo_fill(cr);
  }
  // Finishes any drawing still pending, so that it falls inside the measured time and the caller
  // can read the pixels directly.
  cairo_surface_flush(surface);
  const double seconds = Seconds(Clock::now() - start);
  cairo_destroy(cr);
  cairo_pattern_destroy(pattern);
  cairo_surface_destroy(tile);
  return seconds;
}

void BM_HatchParcels(benchmark::State& state) {
  Page& page = ThePage();
  if (!page.ok) return state.SkipWithError("the Hershey simplex font is missing");
  ElementPtr<TPlosneZnacky> library(
      TPlosneZnacky::Create(FromHostPath((Directory() / "Srafy.txt").string())));
  library->SetDevice(page.device);
  // 1001 is the KOD that WriteLibrary puts in the file. The symbol and its hatch are used as plain
  // pointers while the library is in scope.
  TPlosnaZnacka* symbol = library->VratZnackuDleKodu(1001);
  if (!symbol) return state.SkipWithError("the hatch symbol was not read");
  const TSrafa* hatch = symbol->Layers()->Head;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  {
    // A new image surface is all zeros, which is black here. Unless it is painted white first,
    // every untouched pixel would count as inked.
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
  }
  page.device->Reset();
  double ours = 0, cairo = 0;
  for (auto _ : state) {
    const double a = HatchOurs(symbol);
    // The period is the gap plus the line itself, taken from the hatch as read, so Cairo's tile
    // follows the library file if its sizes change.
    const double b = HatchCairo(surface, hatch->Spacing + hatch->Width, hatch->Width);
    // Only our time becomes the benchmark's reported time; Cairo's appears in the counters alone.
    state.SetIterationTime(a);
    ours += a;
    cairo += b;
  }
  // The share of the page each drew on, so that the same work is compared.
  int64_t ours_inked = 0, cairo_inked = 0;
  const unsigned char* data = cairo_image_surface_get_data(surface);
  // The stride is in bytes and may exceed four times the width, so each row is found by bytes
  // before the cast to 32-bit pixels.
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < kHeight; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + ptrdiff_t(y) * stride);
    for (int x = 0; x < kWidth; ++x) {
      // The mask drops the top byte, which carries no colour, and each comparison adds 1 for a
      // pixel that is not white.
      ours_inked += (page.device->GetBitmap()->Pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
      cairo_inked += (row[x] & 0xFFFFFF) != 0xFFFFFF;
    }
  }
  cairo_surface_destroy(surface);
  const double n = double(state.iterations());
  state.counters["ulmar_inked_%"] = 100.0 * double(ours_inked) / (double(kWidth) * kHeight);
  state.counters["cairo_inked_%"] = 100.0 * double(cairo_inked) / (double(kWidth) * kHeight);
  state.counters["ulmar_ms"] = ours / n * 1000;
  state.counters["cairo_ms"] = cairo / n * 1000;
  state.counters["ulmar/cairo"] = ours / cairo;
}

void BM_StrokeFontLabels(benchmark::State& state) {
  Page& page = ThePage();
  if (!page.ok) return state.SkipWithError("the Hershey simplex font is missing");
  const std::string saved_root = RootDirectory;
  // The font is looked for below RootDirectory, so it points at the directory with Simp.CHR during
  // the run; the saved value is put back after the loop.
  RootDirectory = FromHostPath(Directory().string()) + "\\";
  TStrokeText text;
  text.Font = 8;  // "Simp"
  text.Mode = 2;  // map millimetres
  text.Flags = 0x08;
  text.Height = 2;
  ElementPtr<TBGIFont> font(New<TBGIFont>());
  font->SetDevice(page.device);
  // The font gets the address of text once, and the loop below changes text in place for each
  // label. Being declared before the font, text also outlives it.
  font->SetTextInfo(&text);
  std::mt19937 rng(143);
  const TDoubleRect view = page.device->Projection()->GetModelView();
  std::uniform_real_distribution<double> x(view.MinX, view.MaxX), y(view.MinY, view.MaxY);
  std::uniform_int_distribution<int> number(1, 999);
  // Positions and texts are drawn before the clock starts. The braces evaluate x before y, so the
  // fixed seed gives the same labels in every run. A text is a number and a letter, such as 143a.
  std::vector<std::pair<TDoubleCoord, std::string>> labels;
  for (int i = 0; i < kLabels; ++i)
    labels.push_back({{x(rng), y(rng)}, std::to_string(number(rng)) + "a"});
  double seconds = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    for (const auto& [at, veta] : labels) {
      text.VychoziBod = at;
      text.Veta = veta;
      font->ZobrazText();
    }
    seconds += Seconds(Clock::now() - start);
    state.SetIterationTime(Seconds(Clock::now() - start));
  }
  RootDirectory = saved_root;
  // All rounds count: 3 rounds of 100,000 labels in 1.5 s would give 200,000 a second.
  state.counters["labels_per_s"] = kLabels * double(state.iterations()) / seconds;
}

// With manual time the report shows what SetIterationTime was given, so the set-up and the pixel
// count stay out of it.
BENCHMARK(BM_HatchParcels)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StrokeFontLabels)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
BENCHMARK_MAIN();
