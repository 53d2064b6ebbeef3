/*
 * Cuts an ellipse into one-row spans, split into outline and interior. For each row RowOf solves
 * the outer ellipse and then the one shrunk by the outline width, and push clips the pieces and
 * drops empty ones.
 */
#include "platform/canvas/ellipse.h"

#include <algorithm>
#include <cmath>

namespace ulmar {

namespace {

// The pixels of row centre yc inside the ellipse, as [x0, x1); false when none.
bool RowOf(double cx, double cy, double a, double b, double yc, int64_t& x0, int64_t& x1) {
  if (a <= 0 || b <= 0) return false;
  const double v = (yc - cy) / b;
  if (v * v > 1) return false;
  const double h = a * std::sqrt(1 - v * v);
  // A pixel counts when its centre, x + 0.5, is inside. In a 4 by 4 box at the origin, row 0 has h
  // of about 1.32, which gives [1, 3).
  x0 = int64_t(std::ceil(cx - h - 0.5));
  x1 = int64_t(std::floor(cx + h - 0.5)) + 1;
  return x0 < x1;
}

}  // namespace

void EllipseSpans(const TRect& box, int outline_width, const TRect& clip, SpanList& outline,
                  SpanList& interior) {
  const TRect rows = IntersectRect(box, clip);
  if (rows.IsEmpty()) return;
  const double cx = (double(box.Left) + box.Right) / 2, cy = (double(box.Top) + box.Bottom) / 2;
  const double a = (double(box.Right) - box.Left) / 2, b = (double(box.Bottom) - box.Top) / 2;
  const double ia = a - outline_width, ib = b - outline_width;
  auto push = [&](SpanList& list, int32_t y, int64_t x0, int64_t x1) {
    x0 = std::max<int64_t>(x0, clip.Left);
    x1 = std::min<int64_t>(x1, clip.Right);
    if (x0 < x1) list.push_back({y, int32_t(x0), int32_t(x1)});
  };
  for (int32_t y = rows.Top; y < rows.Bottom; ++y) {
    const double yc = y + 0.5;
    int64_t o0, o1, i0, i1;
    if (!RowOf(cx, cy, a, b, yc, o0, o1)) continue;
    if (outline_width <= 0) {
      push(interior, y, o0, o1);
      continue;
    }
    if (RowOf(cx, cy, ia, ib, yc, i0, i1)) {
      i0 = std::max(i0, o0);
      i1 = std::min(i1, o1);
      push(outline, y, o0, i0);
      push(interior, y, i0, i1);
      push(outline, y, i1, o1);
    } else {
      // Where the inner ellipse misses the row or has shrunk to nothing, the whole row is outline.
      push(outline, y, o0, o1);
    }
  }
}

}  // namespace ulmar
