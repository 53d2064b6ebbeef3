/*
 * Turns thick line segments into horizontal pixel spans. For each row a stroke touches, WideStroke
 * finds the x range of its two end disks and of the body between them, unites the three and keeps
 * the pixels whose centres fall inside the result and the clip. MergeSpans then joins what
 * overlaps between the strokes of the call.
 */
#include "platform/canvas/wide_line.h"

#include <algorithm>
#include <cmath>

namespace ulmar {

namespace {

struct Interval {
  double lo = 1, hi = 0;  // empty when lo > hi
  bool Empty() const { return lo > hi; }
  // Gives the hull, filling a gap between the two. That suits a stroke with round caps, which is
  // convex and so meets a row in one piece.
  void Unite(const Interval& o) {
    if (o.Empty()) return;
    if (Empty()) {
      *this = o;
      return;
    }
    lo = std::min(lo, o.lo);
    hi = std::max(hi, o.hi);
  }
};

// x with lo_bound <= slope * x + offset <= hi_bound.
Interval Solve(double slope, double offset, double lo_bound, double hi_bound) {
  // With no slope, x does not matter: the condition holds for the whole row or for none of it.
  // Horizontal and vertical segments come through here.
  if (slope == 0) {
    if (offset >= lo_bound && offset <= hi_bound) return {-INFINITY, INFINITY};
    return {};
  }
  double a = (lo_bound - offset) / slope, b = (hi_bound - offset) / slope;
  if (a > b) std::swap(a, b);
  return {a, b};
}

Interval Intersect(const Interval& p, const Interval& q) {
  return {std::max(p.lo, q.lo), std::min(p.hi, q.hi)};
}

Interval Disk(double cx, double cy, double r, double yc) {
  const double d = yc - cy;
  if (std::fabs(d) > r) return {};
  const double h = std::sqrt(r * r - d * d);
  return {cx - h, cx + h};
}

}  // namespace

void MergeSpans(SpanList& spans) {
  std::sort(spans.begin(), spans.end(),
            [](const Span& a, const Span& b) { return a.Y != b.Y ? a.Y < b.Y : a.X0 < b.X0; });
  size_t w = 0;
  for (size_t i = 0; i < spans.size(); ++i) {
    // X1 is exclusive, so equality means touching: [2,5) and [5,9) become [2,9).
    if (w > 0 && spans[w - 1].Y == spans[i].Y && spans[i].X0 <= spans[w - 1].X1) {
      spans[w - 1].X1 = std::max(spans[w - 1].X1, spans[i].X1);
    } else {
      spans[w++] = spans[i];
    }
  }
  spans.resize(w);
}

void WideStroke(std::span<const Segment> segments, int width, const TRect& clip, SpanList& out) {
  if (clip.IsEmpty() || width < 1) return;
  const double r = width / 2.0;
  // Odd widths centre the stroke on pixel centres, even widths on pixel corners, so that a
  // stroke of width w covers w rows or columns.
  const double off = (width % 2) ? 0.5 : 0.0;
  // Spans already in out from earlier calls stay as they are; merging starts here.
  const size_t first = out.size();
  for (const auto& [p, q] : segments) {
    if (p == q) continue;
    const double ax = p.X + off, ay = p.Y + off, bx = q.X + off, by = q.Y + off;
    const double row_lo = std::max<double>(clip.Top, std::floor(std::min(ay, by) - r - 1));
    const double row_hi = std::min<double>(clip.Bottom - 1, std::ceil(std::max(ay, by) + r + 1));
    if (row_lo > row_hi) continue;
    const double dx = bx - ax, dy = by - ay;
    const double len2 = dx * dx + dy * dy, len = std::sqrt(len2);
    for (int64_t y = int64_t(row_lo); y <= int64_t(row_hi); ++y) {
      const double yc = y + 0.5;
      Interval row = Disk(ax, ay, r, yc);
      row.Unite(Disk(bx, by, r, yc));
      // The body: projection on the axis in [0, len2], distance from it at most r.
      const double ry = yc - ay;
      const Interval along = Solve(dx, -ax * dx + ry * dy, 0, len2);
      // The cross product is the distance times len, so the bounds are scaled by len instead of
      // dividing.
      const Interval across = Solve(dy, -ax * dy - ry * dx, -r * len, r * len);
      row.Unite(Intersect(along, across));
      if (row.Empty()) continue;
      // A vertical stroke of width 3 at x = 10 covers 9 to 12 here, which gives x0 = 9 and x1 =
      // 12: columns 9, 10 and 11.
      const double x0 = std::max<double>(clip.Left, std::ceil(row.lo - 0.5));
      const double x1 = std::min<double>(clip.Right, std::floor(row.hi - 0.5) + 1);
      if (x0 < x1) out.push_back({int32_t(y), int32_t(x0), int32_t(x1)});
    }
  }
  SpanList merged(out.begin() + first, out.end());
  MergeSpans(merged);
  out.resize(first);
  out.insert(out.end(), merged.begin(), merged.end());
}

}  // namespace ulmar
