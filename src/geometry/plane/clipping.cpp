/*
 * Sorts points by the sides of a rectangle they lie beyond and cuts a segment down to its inner
 * part. ClipLine computes in real numbers but classifies rounded positions, so its decisions match
 * the integer ends it returns. Y grows downward, so Bottom is the larger limit.
 */
#include "geometry/plane/clipping.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "platform/numbers/numeric.h"

namespace ulmar {

// The axes are tested separately, so a corner region sets two bits: above and to the left gives 1
// + 8 = 9.
kod_oblasti OutcodeOf(const TRect& r, int64_t x, int64_t y) {
  kod_oblasti c = 0;
  if (x < r.Left) {
    c |= HraniceBit(leva);
  } else if (x > r.Right) {
    c |= HraniceBit(prava);
  }
  if (y > r.Bottom) {
    c |= HraniceBit(dolni);
  } else if (y < r.Top) {
    c |= HraniceBit(horni);
  }
  return c;
}

void RelRegionLine(const TRect& r, int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool& all_inside,
                   bool& may_cross) {
  const kod_oblasti c1 = OutcodeOf(r, x1, y1);
  const kod_oblasti c2 = OutcodeOf(r, x2, y2);
  all_inside = c1 == 0 && c2 == 0;
  // A common bit puts both ends beyond the same side, which rules out a crossing. No common bit
  // proves nothing: from the left (1) to above (8) the segment may still pass outside the corner.
  may_cross = !all_inside && (c1 & c2) == 0;
}

namespace {
struct RealPoint {
  double x;
  double y;
};

kod_oblasti OutcodeOfRounded(const TRect& r, const RealPoint& p) {
  return OutcodeOf(r, Round(p.x), Round(p.y));
}

// The ends of an invisible segment mean nothing, but they may lie beyond 32 bits.
int32_t RoundSaturated(double v) {
  constexpr double lo = std::numeric_limits<int32_t>::min();
  constexpr double hi = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(Round(std::clamp(v, lo, hi)));
}
}  // namespace

void ClipLine(const TRect& r, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t& cx1,
              int32_t& cy1, int32_t& cx2, int32_t& cy2, bool& visible) {
  RealPoint a{double(x1), double(y1)};
  RealPoint b{double(x2), double(y2)};
  visible = false;
  // Each pass puts the outside end onto a side for good, so the loop ends within a few.
  for (;;) {
    kod_oblasti c1 = OutcodeOfRounded(r, a);
    kod_oblasti c2 = OutcodeOfRounded(r, b);
    if (c1 == 0 && c2 == 0) {
      visible = true;
      break;
    }
    if ((c1 & c2) != 0) break;
    // The code below moves only a, so the outside end is put there; this is how the ends come to
    // be exchanged.
    if (c1 == 0) {
      std::swap(a, b);
      std::swap(c1, c2);
    }
    if (b.x != a.x) {
      // With r from 0 to 10 both ways, (-10, 0)-(10, 20) has m = 1. The left cut gives (0, 10),
      // then the swapped end (10, 20) is cut at the bottom to (0, 10), and a single point remains
      // visible.
      const double m = (b.y - a.y) / (b.x - a.x);
      if (c1 & HraniceBit(leva)) {
        a = {double(r.Left), a.y + (r.Left - a.x) * m};
      } else if (c1 & HraniceBit(prava)) {
        a = {double(r.Right), a.y + (r.Right - a.x) * m};
      } else if (c1 & HraniceBit(dolni)) {
        // m is not 0 here: a level segment below or above r has the same bit at both ends and has
        // already left the loop.
        a = {a.x + (r.Bottom - a.y) / m, double(r.Bottom)};
      } else {
        a = {a.x + (r.Top - a.y) / m, double(r.Top)};
      }
    } else if (c1 & HraniceBit(dolni)) {
      a.y = r.Bottom;
    } else if (c1 & HraniceBit(horni)) {
      a.y = r.Top;
    }
  }
  cx1 = RoundSaturated(a.x);
  cy1 = RoundSaturated(a.y);
  cx2 = RoundSaturated(b.x);
  cy2 = RoundSaturated(b.y);
}

}  // namespace ulmar
