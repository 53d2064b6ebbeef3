// The software canvas against Cairo's image surface (antialiasing off) on the same work:
// random polygons and one-pixel lines on a 4000 x 4000 surface; and FillRect of the whole
// surface beside memset of the same bytes.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <chrono>
#include <cstring>
#include <random>
#include <vector>

#include "platform/canvas/raster_canvas.h"

namespace {

using namespace ulmar;

// The surface holds 16,000,000 pixels, and random positions run from -50 to 4050, so some shapes
// cross its edges or lie wholly outside and clipping is part of the measured work.
constexpr int kSide = 4000;
constexpr int kPolygons = 100000;
constexpr int kLines = 100000;

struct Shape {
  std::vector<TPoint> points;
  TColor color;
};

// Both canvases are given this one set of shapes, which is what makes their times and pixels
// comparable.
struct Work {
  std::vector<Shape> polygons;
  std::vector<Shape> lines;  // two points each
};

// Built on the first call and kept for the life of the process. Compare calls it before its loop,
// so generating the shapes never falls inside a timed stretch.
const Work& TheWork() {
  static const Work work = [] {
    Work w;
    // The fixed seed repeats the same shapes in every run with the same standard library. Adding,
    // removing or reordering a draw from rng changes all the shapes that follow it.
    std::mt19937 rng(2024);
    std::uniform_int_distribution<int> pos(-50, kSide + 50), size(4, 120), count(3, 8);
    std::uniform_int_distribution<int> colour(0, 0xFFFFFF), span(-400, 400);
    for (int i = 0; i < kPolygons; ++i) {
      Shape s{{}, colour(rng)};
      const int x = pos(rng), y = pos(rng), r = size(rng);
      // Vertices scatter at most r from the centre in each axis: with x = 100 and r = 30 they lie
      // between 70 and 130.
      std::uniform_int_distribution<int> off(-r, r);
      // At least three vertices are drawn, so a reader may take points[0] without a check. The
      // braces also fix the order of the two draws, x before y, which parentheses of a call would
      // not.
      for (int n = count(rng); n > 0; --n) s.points.push_back({x + off(rng), y + off(rng)});
      w.polygons.push_back(std::move(s));
    }
    for (int i = 0; i < kLines; ++i) {
      const int x = pos(rng), y = pos(rng);
      w.lines.push_back({{{x, y}, {x + span(rng), y + span(rng)}}, colour(rng)});
    }
    return w;
  }();
  return work;
}

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// Returns the seconds spent drawing on the bitmap. The shapes and the canvas are fetched before
// the clock starts. Polygons come before lines, as in RunCairo, because later shapes cover earlier
// ones.
double RunOurs(TBitmap& bitmap, bool polygons, bool lines) {
  const Work& w = TheWork();
  TCanvas& c = bitmap.Canvas();
  const auto start = std::chrono::steady_clock::now();
  if (polygons) {
    // Without an outline only the brush colours pixels, matching cairo_fill, which draws no border
    // either.
    c.Pen().Style = psClear;
    for (const Shape& s : w.polygons) {
      c.Brush().Color = s.color;
      c.Polygon(s.points);
    }
  }
  if (lines) {
    // The polygon pass leaves the pen clear, so it must be made solid again or the lines would not
    // show.
    c.Pen().Style = psSolid;
    for (const Shape& s : w.lines) {
      c.Pen().Color = s.color;
      c.MoveTo(s.points[0].X, s.points[0].Y);
      c.LineTo(s.points[1].X, s.points[1].Y);
    }
  }
  return Seconds(std::chrono::steady_clock::now() - start);
}

void SetColour(cairo_t* cr, TColor c) {
  cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// Draws the same shapes in the same order as RunOurs and returns the seconds taken. Creating and
// destroying the context stay outside the clock.
double RunCairo(cairo_surface_t* surface, bool polygons, bool lines) {
  const Work& w = TheWork();
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  // Random vertices often give polygons that cross themselves, and the fill rule decides which of
  // the enclosed regions are coloured.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_set_line_width(cr, 1.0);
  const auto start = std::chrono::steady_clock::now();
  if (polygons) {
    for (const Shape& s : w.polygons) {
      SetColour(cr, s.color);
      cairo_move_to(cr, s.points[0].X, s.points[0].Y);
      for (size_t i = 1; i < s.points.size(); ++i) cairo_line_to(cr, s.points[i].X, s.points[i].Y);
      cairo_close_path(cr);
      // Filling also empties the current path, so the next polygon starts afresh; cairo_stroke
      // does the same for the lines below.
      cairo_fill(cr);
    }
  }
  if (lines) {
    for (const Shape& s : w.lines) {
      SetColour(cr, s.color);
      // Pixel centres, so that a one-pixel line covers one row of pixels as ours does.
      cairo_move_to(cr, s.points[0].X + 0.5, s.points[0].Y + 0.5);
      cairo_line_to(cr, s.points[1].X + 0.5, s.points[1].Y + 0.5);
      cairo_stroke(cr);
    }
  }
  // Any drawing still pending is finished here, before the clock is read, so that it counts in
  // Cairo's time. It also makes the pixel data ready for DifferingPercent to read directly.
  cairo_surface_flush(surface);
  const double seconds = Seconds(std::chrono::steady_clock::now() - start);
  cairo_destroy(cr);
  return seconds;
}

// Gives both surfaces the same white ground, so pixels that no shape touches compare equal and
// nothing remains of the previous pass.
void Clear(TBitmap& bitmap, cairo_surface_t* surface) {
  bitmap.Canvas().Brush().Color = clWhite;
  bitmap.Canvas().FillRect({0, 0, kSide, kSide});
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
}

// Compares the two images pixel by pixel and returns the share that differ: 160,000 of the
// 16,000,000 give 1.0. The surface must have been flushed first.
double DifferingPercent(const TBitmap& bitmap, cairo_surface_t* surface) {
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  int64_t differing = 0;
  for (int y = 0; y < kSide; ++y) {
    // The stride is in bytes and may exceed four times the width, so the row is found on the byte
    // pointer before the cast to pixels.
    const auto* row = reinterpret_cast<const uint32_t*>(data + ptrdiff_t(y) * stride);
    for (int x = 0; x < kSide; ++x) {
      // The top byte of an RGB24 pixel is unused and is masked off, as its content must not count
      // as a difference.
      const uint32_t c = row[x] & 0xFFFFFF;      // 0x00RRGGBB
      const uint32_t ours = bitmap.Pixel(x, y);  // 0x00BBGGRR
      // Red and blue change places before the comparison: ours 0x2050A0 becomes 0xA05020, the same
      // colour in Cairo's order.
      differing += c != (((ours & 0xFF) << 16) | (ours & 0xFF00) | ((ours >> 16) & 0xFF));
    }
  }
  return 100.0 * double(differing) / (double(kSide) * kSide);
}

void Compare(benchmark::State& state, bool polygons, bool lines) {
  TheWork();
  TBitmap bitmap(kSide, kSide);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSide, kSide);
  double ours = 0, cairo = 0;
  for (auto _ : state) {
    // Both surfaces are repainted before each pass, with the timer paused. The last pass is not
    // followed by a repaint, so its images are still there to be compared after the loop.
    state.PauseTiming();
    Clear(bitmap, surface);
    state.ResumeTiming();
    const double a = RunOurs(bitmap, polygons, lines);
    const double b = RunCairo(surface, polygons, lines);
    // The time the library reports is the canvas's alone; Cairo's appears only in the counters.
    state.SetIterationTime(a);
    ours += a;
    cairo += b;
  }
  // The same work: with polygons alone both must colour the same pixels but for edge ties.
  if (polygons && !lines) state.counters["differing_%"] = DifferingPercent(bitmap, surface);
  // This frees the pixels that DifferingPercent reads, so it must come after that call.
  cairo_surface_destroy(surface);
  const double n = double(state.iterations());
  // The sums are in seconds over all passes: 1.5 s in 3 passes gives 500 ms. In the ratio below, a
  // value under 1 means the canvas was faster than Cairo.
  state.counters["ours_ms"] = ours / n * 1000;
  state.counters["cairo_ms"] = cairo / n * 1000;
  state.counters["ours/cairo"] = ours / cairo;
}

void BM_PolygonsAndLines(benchmark::State& s) { Compare(s, true, true); }
void BM_Polygons(benchmark::State& s) { Compare(s, true, false); }
void BM_Lines(benchmark::State& s) { Compare(s, false, true); }

// The whole bitmap in one colour (not a grey: its bytes differ), then memset of its bytes;
// the values alternate so that every pass changes every byte.
void BM_FillRect(benchmark::State& state) {
  TBitmap bitmap(kSide, kSide);
  TCanvas& c = bitmap.Canvas();
  double ours = 0, peer = 0;
  int pass = 0;
  for (auto _ : state) {
    const bool odd = ++pass & 1;
    c.Brush().Color = odd ? TColor(0x2050A0) : TColor(0xA05020);
    // The two values are bitwise complements, so no byte keeps its value from one memset to the
    // next.
    const uint8_t value = odd ? 0x5A : 0xA5;
    const auto start = std::chrono::steady_clock::now();
    c.FillRect({0, 0, kSide, kSide});
    const auto filled = std::chrono::steady_clock::now();
    // Writes ByteSize() bytes upwards from row 0, which relies on the rows lying in one block that
    // starts there.
    std::memset(bitmap.ScanLine(0), value, bitmap.ByteSize());
    // Makes the compiler treat the written memory as observed. Otherwise it could drop a memset
    // whose result is not read, and the peer's time would mean nothing.
    benchmark::ClobberMemory();
    const auto done = std::chrono::steady_clock::now();
    state.SetIterationTime(Seconds(filled - start));
    ours += Seconds(filled - start);
    peer += Seconds(done - filled);
  }
  const double n = double(state.iterations());
  state.counters["ours_ms"] = ours / n * 1000;
  state.counters["memset_ms"] = peer / n * 1000;
  state.counters["ours/memset"] = ours / peer;
}

// UseManualTime makes the library take the value given to SetIterationTime; without it the memset
// would be counted in the reported time too.
BENCHMARK(BM_FillRect)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_PolygonsAndLines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Polygons)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Lines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
