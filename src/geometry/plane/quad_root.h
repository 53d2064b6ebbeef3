#pragma once
// The integer arithmetic that chooses the root square of a quad tree and grows it. Results
// beyond 32 bits raise ERangeError instead of wrapping.
#include <cstdint>

namespace ulmar {

// The root square [QXMin, QXMin + QWidth] x [QYMin, QYMin + QWidth] covering the rectangle
// with corners (x1, y1), (x2, y2) in any order; each origin is aligned to its axis width.
void VratNormCtverec(double x1, double y1, double x2, double y2, int32_t& qx_min, int32_t& qy_min,
                     int32_t& q_width);

// One axis of the growth of a root (origin, width) so that it covers [v_min, v_max]; the
// old square stays inside one cell of every grid between the old and the new width.
// Origin 0 with width 0 starts a fresh axis.
void VratNormRozsireni2D(int32_t origin, int32_t width, double v_min, double v_max,
                         int32_t& new_origin, int32_t& new_width);

namespace quad_root {
// The rules both routines are made of (exposed for their tests).
int64_t Lower(double v);               // Trunc(v) - 1 below 0: a negative whole v gives v - 1
int64_t Upper(double v);               // Trunc(v) + 1 above 0: a positive whole v gives v + 1
int64_t Pow2Above(int64_t n);          // smallest power of two strictly above n; 1 for n <= 0
int64_t Aligned(int64_t w, double v);  // a multiple of w that never exceeds v
}  // namespace quad_root

}  // namespace ulmar
