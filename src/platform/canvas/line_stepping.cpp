/*
 * Turns a one-pixel line into horizontal spans. StepLine first narrows the range of steps to what
 * the clip lets through on both axes, in exact integer arithmetic, then walks that range with the
 * same error term a walk from the start would have there. A dash pattern, looked up by pen style,
 * can switch single steps off.
 */
#include "platform/canvas/line_stepping.h"

#include <algorithm>
#include <cstdlib>

#include "platform/canvas/int_math.h"

namespace ulmar {

using intmath::CeilDiv;
using intmath::FloorDiv;
using intmath::Wide;

// Finds the step's place in one period and walks the runs; even indexes are on, odd ones off. With
// {9, 6, 3, 6}, step 16 leaves 7, then 1, which falls in the run of 3: on. Period must not be 0.
bool DashPattern::On(int64_t step) const {
  int64_t pos = step % Period;
  // % keeps the sign of step, so a negative result is moved up into the period.
  if (pos < 0) pos += Period;
  for (int i = 0; i < Count; ++i) {
    if (pos < Runs[i]) return (i % 2) == 0;
    pos -= Runs[i];
  }
  return false;
}

const DashPattern* DashPatternOf(TPenStyle style) {
  static const DashPattern dash{{18, 6}, 2, 24};
  static const DashPattern dot{{3, 3}, 2, 6};
  static const DashPattern dash_dot{{9, 6, 3, 6}, 4, 24};
  static const DashPattern dash_dot_dot{{9, 3, 3, 3, 3, 3}, 6, 24};
  switch (style) {
    case psDash: return &dash;
    case psDot: return &dot;
    case psDashDot: return &dash_dot;
    case psDashDotDot: return &dash_dot_dot;
    default: return nullptr;
  }
}

int64_t StepLine(TPoint a, TPoint b, const TRect& clip, const DashPattern* dash, int64_t phase,
                 SpanList& out) {
  const int64_t dx = int64_t(b.X) - a.X;
  const int64_t dy = int64_t(b.Y) - a.Y;
  const int64_t adx = std::llabs(dx), ady = std::llabs(dy);
  const int64_t n = std::max(adx, ady);  // steps; the end pixel is step n, not drawn
  if (n == 0 || clip.IsEmpty()) return n;
  const bool x_major = adx >= ady;
  const int64_t dmin = x_major ? ady : adx;
  const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  const int64_t major0 = x_major ? a.X : a.Y, minor0 = x_major ? a.Y : a.X;
  const int smaj = x_major ? sx : sy, smin = x_major ? sy : sx;
  const int64_t maj_lo = x_major ? clip.Left : clip.Top;
  const int64_t maj_hi = (x_major ? clip.Right : clip.Bottom) - 1;
  const int64_t min_lo = x_major ? clip.Top : clip.Left;
  const int64_t min_hi = (x_major ? clip.Bottom : clip.Right) - 1;

  // Step i lies at major0 + smaj*i, minor0 + smin*q(i), q(i) = floor((2 i dmin + n) / 2n).
  Wide lo = 0, hi = n - 1;
  if (smaj > 0) {
    lo = std::max<Wide>(lo, maj_lo - major0);
    hi = std::min<Wide>(hi, maj_hi - major0);
  } else {
    lo = std::max<Wide>(lo, major0 - maj_hi);
    hi = std::min<Wide>(hi, major0 - maj_lo);
  }
  // A line the clip hides still reports its full length.
  if (lo > hi) return n;
  // The range of q the clip allows along the minor axis.
  const Wide k_lo = smin > 0 ? min_lo - minor0 : minor0 - min_hi;
  const Wide k_hi = smin > 0 ? min_hi - minor0 : minor0 - min_lo;
  // q stays 0 on such a line, and the other branch would divide by zero.
  if (dmin == 0) {
    if (k_lo > 0 || k_hi < 0) return n;
  } else {
    const Wide two_n = Wide(2) * n, two_d = Wide(2) * dmin;
    // The first i whose q reaches k_lo. From (0,0) to (10,4), n = 10 and dmin = 4; k_lo = 2 gives
    // ceil(30 / 8) = 4, and indeed q(3) = 1, q(4) = 2.
    if (k_lo > 0) lo = std::max(lo, CeilDiv(two_n * k_lo - n, two_d));
    if (k_hi < 0) return n;
    hi = std::min(hi, CeilDiv(two_n * (k_hi + 1) - n, two_d) - 1);
  }
  if (lo > hi) return n;

  const int64_t two_n = 2 * n, two_d = 2 * dmin;
  // q and r start with their values at step lo, so the clip cannot shift a pixel.
  const Wide num = Wide(2) * lo * dmin + n;
  int64_t q = int64_t(FloorDiv(num, two_n));
  int64_t r = int64_t(num - Wide(q) * two_n);
  const int64_t first = int64_t(lo), last = int64_t(hi);
  int64_t run_start = 0;
  bool in_run = false;
  int32_t run_minor = 0;
  for (int64_t i = first; i <= last; ++i) {
    const bool on = !dash || dash->On(phase + i);
    const int32_t maj = int32_t(major0 + smaj * i);
    const int32_t mnr = int32_t(minor0 + smin * q);
    if (x_major) {
      // Collect horizontal runs of one row.
      if (in_run && (!on || mnr != run_minor)) {
        // The run ended one step back. Going left, its end is the smaller x, hence min and max.
        const int32_t x_end = int32_t(major0 + smaj * (i - 1));
        const int32_t x_begin = int32_t(major0 + smaj * run_start);
        out.push_back({run_minor, std::min(x_begin, x_end), std::max(x_begin, x_end) + 1});
        in_run = false;
      }
      if (on && !in_run) {
        in_run = true;
        run_start = i;
        run_minor = mnr;
      }
    } else if (on) {
      out.push_back({maj, mnr, mnr + 1});
    }
    r += two_d;
    // One subtraction is enough, since dmin <= n.
    if (r >= two_n) {
      r -= two_n;
      ++q;
    }
  }
  if (in_run) {
    const int32_t x_end = int32_t(major0 + smaj * last);
    const int32_t x_begin = int32_t(major0 + smaj * run_start);
    out.push_back({run_minor, std::min(x_begin, x_end), std::max(x_begin, x_end) + 1});
  }
  return n;
}

}  // namespace ulmar
