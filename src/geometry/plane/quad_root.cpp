/*
 * Picks a power-of-two square on the integer grid for a rectangle of doubles, and widens an
 * existing one axis by axis. Bounds are range-checked, worked out in 64 bits and narrowed before
 * any reference parameter is written, so a throw leaves the caller's values as they were.
 */
#include "geometry/plane/quad_root.h"

#include <cmath>
#include <limits>

#include "geometry/plane/scalar_math.h"
#include "platform/exception.h"
#include "platform/numbers/numeric.h"

namespace ulmar {

namespace quad_root {

int64_t Lower(double v) { return v < 0 ? Trunc(v) - 1 : Trunc(v); }
int64_t Upper(double v) { return v > 0 ? Trunc(v) + 1 : Trunc(v); }

int64_t Pow2Above(int64_t n) {
  if (n <= 0) return 1;
  // From 2^62 on, the loop would have to shift p into the sign bit.
  if (n >= (int64_t{1} << 62)) throw ERangeError("Range check error");
  int64_t p = 1;
  while (p <= n) p <<= 1;
  return p;
}

int64_t Aligned(int64_t w, double v) {
  if (w <= 0) return Round(v);
  if (v > 0) return (Lower(v) / w) * w;
  // Division truncates towards zero, so one more cell is taken off here: with w = 8, v = 13 gives
  // 8 but v = -3 gives -8.
  return ((Lower(v) / w) - 1) * w;
}

}  // namespace quad_root

namespace {

using namespace quad_root;

// No root that fits in 32 bits reaches beyond 2^33 (its width is at most 2^30), so values
// farther out are refused before the 64-bit intermediates could overflow.
constexpr double kReach = 8589934592.0;  // 2^33

void CheckReach(bool within) {
  if (!within) throw ERangeError("Range check error");
}

int32_t Checked32(int64_t v) {
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
    throw ERangeError("Range check error");
  }
  return static_cast<int32_t>(v);
}

struct Axis {
  int64_t origin;
  int64_t width;
};

Axis AxisFor(double min, double max) {
  CheckReach(!(std::fabs(min) > kReach) && !(std::fabs(max) > kReach));  // NaN: Trunc raises
  Axis a;
  a.width = Pow2Above(Upper(std::fabs(max - min)));
  a.origin = Aligned(a.width, min);
  // Aligning moves the origin down and can uncover the far end: 5..9 gets width 8 and origin 0, so
  // the width becomes 16.
  if (a.origin + a.width < max) a.width *= 2;
  return a;
}

}  // namespace

void VratNormCtverec(double x1, double y1, double x2, double y2, int32_t& qx_min, int32_t& qy_min,
                     int32_t& q_width) {
  SwapInc(x1, x2);
  SwapInc(y1, y2);
  const Axis x = AxisFor(x1, x2);
  const Axis y = AxisFor(y1, y2);
  const int32_t ox = Checked32(x.origin);
  const int32_t oy = Checked32(y.origin);
  const int32_t w = Checked32(x.width > y.width ? x.width : y.width);
  qx_min = ox;
  qy_min = oy;
  q_width = w;
}

void VratNormRozsireni2D(int32_t origin32, int32_t width32, double v_min, double v_max,
                         int32_t& new_origin, int32_t& new_width) {
  int64_t origin = origin32, width = width32;
  bool fresh = false;
  // One-sided checks suffice for an existing axis: a v_min above the origin is never converted,
  // and a low v_max is first raised to the old far edge. A fresh axis converts both.
  CheckReach(!(v_min < -kReach) && !(v_max > kReach));
  if (origin == 0 && width == 0) {
    CheckReach(!(std::fabs(v_min) > kReach) && !(std::fabs(v_max) > kReach));
    origin = Lower(v_min);
    width = Upper(std::fabs(v_max - v_min));
    fresh = true;
  }
  if (!fresh && origin <= v_min && origin + width >= v_max) {
    new_origin = Checked32(origin);
    new_width = Checked32(width);
    return;
  }
  // A zero width (a fresh axis over a single value) would divide by zero below; the
  // narrowest cell still covers the value.
  if (width < 1) width = 1;
  int64_t result_origin = origin;
  // Whole old widths keep the old cell on the new grid: origin 0, width 16 and v_min = -5 give
  // -16.
  if (origin > v_min) result_origin = origin - (((origin - Lower(v_min)) / width) + 1) * width;
  if (origin + width > v_max) v_max = static_cast<double>(origin + width);
  // Continuing with v_max = 10: the far edge is 16, the argument is 33 / 16 + 1 = 3, the factor 4,
  // the result -16..48.
  const int64_t factor = Pow2Above(((Upper(v_max) - result_origin) / width) + 1);
  // Dividing the limit tests the product without overflowing it.
  if (factor > std::numeric_limits<int32_t>::max() / width) {
    throw ERangeError("Range check error");
  }
  const int32_t o = Checked32(result_origin);
  const int32_t w = Checked32(width * factor);
  new_origin = o;
  new_width = w;
}

}  // namespace ulmar
