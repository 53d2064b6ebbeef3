#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/canvas/raster_canvas.h"

namespace ulmar {
namespace {

double DistanceToSegment(double px, double py, TPoint a, TPoint b) {
  const double dx = b.X - a.X, dy = b.Y - a.Y, len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((px - a.X) * dx + (py - a.Y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - (a.X + t * dx), py - (a.Y + t * dy));
}

// Whether the centre of pixel (x, y) is inside, in exact integers (coordinates doubled). A
// crossing exactly at the centre counts as left of it: the left edge of a span is inside.
bool CentreInside(int x, int y, const std::vector<TPoint>& points, const std::vector<int>& counts,
                  TPolyFillMode mode) {
  const int64_t px = 2 * int64_t(x) + 1, py = 2 * int64_t(y) + 1;
  int parity = 0, winding = 0;
  size_t start = 0;
  for (const int n : counts) {
    for (int i = 0; i < n; ++i) {
      TPoint a = points[start + i], b = points[start + (i + 1) % n];
      const int64_t ay = 2 * int64_t(a.Y), by = 2 * int64_t(b.Y);
      if ((ay > py) == (by > py)) continue;
      // Crossing x = ax + (py - ay) (bx - ax) / (by - ay); is it <= px?
      const int64_t ax = 2 * int64_t(a.X), bx = 2 * int64_t(b.X);
      const int64_t num = (py - ay) * (bx - ax), den = by - ay;
      const bool left = den > 0 ? ax * den + num <= px * den : ax * den + num >= px * den;
      if (left) {
        parity ^= 1;
        winding += den > 0 ? 1 : -1;
      }
    }
    start += size_t(n);
  }
  return mode == pfWinding ? winding != 0 : parity != 0;
}

// Our fill is exactly the set of pixel centres inside. Cairo without antialiasing samples
// pixel centres too, with its own rounding, so it may differ only next to an edge.
TEST(CairoComparison, EvenOddAndWindingFillsAgreeAwayFromTheEdges) {
  constexpr int kSide = 120;
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> coord(-20, kSide + 20), vertices(3, 9), rings(1, 3);
  for (int round = 0; round < 60; ++round) {
    std::vector<TPoint> points;
    std::vector<int> counts;
    for (int r = rings(rng); r > 0; --r) {
      counts.push_back(vertices(rng));
      for (int i = 0; i < counts.back(); ++i) points.push_back({coord(rng), coord(rng)});
    }
    const TPolyFillMode mode = round % 2 ? pfWinding : pfAlternate;
    TBitmap ours(kSide, kSide);
    TCanvas& c = ours.Canvas();
    c.Pen().Style = psClear;
    c.Brush().Color = clBlack;
    c.SetPolyFillMode(mode);
    c.PolyPolygon(points, counts);

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, kSide, kSide);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_fill_rule(cr, mode == pfWinding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    size_t start = 0;
    for (const int n : counts) {
      cairo_move_to(cr, points[start].X, points[start].Y);
      for (int i = 1; i < n; ++i) cairo_line_to(cr, points[start + i].X, points[start + i].Y);
      cairo_close_path(cr);
      start += size_t(n);
    }
    cairo_fill(cr);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    int filled = 0, differing = 0;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        const bool theirs = data[y * stride + x] != 0, mine = ours.Pixel(x, y) == 0;
        filled += mine;
        ASSERT_EQ(mine, CentreInside(x, y, points, counts, mode))
            << "round " << round << " pixel " << x << "," << y;
        if (theirs == mine) continue;
        ++differing;
        double nearest = 1e9;
        start = 0;
        for (const int n : counts) {
          for (int i = 0; i < n; ++i)
            nearest = std::min(nearest, DistanceToSegment(x + 0.5, y + 0.5, points[start + i],
                                                          points[start + (i + 1) % n]));
          start += size_t(n);
        }
        EXPECT_LT(nearest, 1.0) << "round " << round << " pixel " << x << "," << y;
      }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    EXPECT_LE(differing, filled / 20 + 5) << "round " << round;
  }
}

}  // namespace
}  // namespace ulmar
