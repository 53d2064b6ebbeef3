/*
 * Fills rings by sweeping a set of active edges from the top row down. Each side that is not
 * horizontal becomes an Edge cut to the clip's rows, its crossing held as an exact quotient and
 * remainder. For every row the active edges give sorted crossings, these are paired into spans,
 * and the edges step on. The working vectors are members reused by the next call, so one filler
 * cannot serve two calls at once.
 */
#include "platform/canvas/polygon_fill.h"

#include <algorithm>

#include "platform/canvas/int_math.h"

namespace ulmar {

using intmath::FloorDiv;
using intmath::Wide;

void PolygonFiller::Fill(std::span<const TPoint> points, std::span<const int> counts,
                         TPolyFillMode mode, const TRect& clip, SpanList& out) {
  edges_.clear();
  if (clip.IsEmpty()) return;
  size_t start = 0;
  for (const int count : counts) {
    // A bad count ends the reading, but the rings before it are still filled.
    if (count < 0 || start + size_t(count) > points.size()) break;
    for (int i = 0; i < count; ++i) {
      TPoint a = points[start + i], b = points[start + (i + 1) % count];
      if (a.Y == b.Y) continue;
      int dir = 1;
      if (a.Y > b.Y) {
        std::swap(a, b);
        dir = -1;
      }
      // Rows y with a.Y <= y < b.Y sample at y + 0.5, never at a vertex.
      const int64_t y_top = std::max<int64_t>(a.Y, clip.Top);
      const int64_t y_end = std::min<int64_t>(b.Y, clip.Bottom);
      if (y_top >= y_end) continue;
      const int64_t dx = int64_t(b.X) - a.X, dy = int64_t(b.Y) - a.Y;
      // First pixel whose centre is at or right of the crossing at row y:
      // ceil(N / 2dy), N = 2 x0 dy - dy + (2y + 1 - 2 y0) dx.
      const int64_t den = 2 * dy;
      // From (0,0) to (3,2), den is 4 and row 0 gives n = 1, so q = 0, r = 1 and the first pixel
      // is 1. The products can pass 64 bits, hence Wide.
      const Wide n = Wide(2) * a.X * dy - dy + (Wide(2) * y_top + 1 - Wide(2) * a.Y) * dx;
      const int64_t q = int64_t(FloorDiv(n, den));
      const int64_t r = int64_t(n - Wide(q) * den);
      // Rounding down keeps step_r in 0..den-1 even for edges leaning left, so r never turns
      // negative and one carry per row is enough.
      const int64_t step_q = int64_t(FloorDiv(Wide(2) * dx, den));
      const int64_t step_r = 2 * dx - step_q * den;
      edges_.push_back({y_top, y_end, q, r, step_q, step_r, den, dir});
    }
    start += size_t(count);
  }
  if (edges_.empty()) return;
  std::sort(edges_.begin(), edges_.end(),
            [](const Edge& a, const Edge& b) { return a.y_top < b.y_top; });
  active_.clear();
  size_t next = 0;
  int64_t y = edges_.front().y_top;
  while (next < edges_.size() || !active_.empty()) {
    if (active_.empty() && edges_[next].y_top > y) y = edges_[next].y_top;
    while (next < edges_.size() && edges_[next].y_top == y) active_.push_back(next++);
    xs_.clear();
    for (const size_t i : active_) {
      const Edge& e = edges_[i];
      xs_.push_back({e.q + (e.r > 0 ? 1 : 0), e.dir});
    }
    std::sort(xs_.begin(), xs_.end(),
              [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
    // Columns are clipped only here, because crossings left of the clip still count towards
    // winding and pairing.
    auto emit = [&](int64_t x0, int64_t x1) {
      x0 = std::max<int64_t>(x0, clip.Left);
      x1 = std::min<int64_t>(x1, clip.Right);
      if (x0 < x1) out.push_back({int32_t(y), int32_t(x0), int32_t(x1)});
    };
    if (mode == pfWinding) {
      int winding = 0;
      int64_t x_start = 0;
      for (const Crossing& c : xs_) {
        const int before = winding;
        winding += c.dir;
        if (before == 0 && winding != 0) x_start = c.x;
        if (before != 0 && winding == 0) emit(x_start, c.x);
      }
    } else {
      for (size_t i = 0; i + 1 < xs_.size(); i += 2) emit(xs_[i].x, xs_[i + 1].x);
    }
    ++y;
    // Step the edges to the next row and drop the finished ones.
    size_t w = 0;
    for (const size_t i : active_) {
      Edge& e = edges_[i];
      // y is already the next row, so an edge whose y_end equals it is finished.
      if (e.y_end <= y) continue;
      e.q += e.step_q;
      e.r += e.step_r;
      if (e.r >= e.den) {
        e.r -= e.den;
        ++e.q;
      }
      active_[w++] = i;
    }
    active_.resize(w);
  }
}

}  // namespace ulmar
