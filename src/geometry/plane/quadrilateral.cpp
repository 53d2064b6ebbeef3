/*
 * Tests a point by the sign of a cross product against each edge in turn, rejecting it at the
 * first edge that has it strictly on the left.
 */
#include "geometry/plane/quadrilateral.h"

namespace ulmar {

bool JeVlevoOdPrimky(double x1, double y1, double x2, double y2, double x, double y) {
  return (x2 - x1) * (y - y1) - (y2 - y1) * (x - x1) > 0;
}

bool InsideCorns(double x, double y, const TXY (&corners)[4]) {
  // Corners are stored row by row, so indices 3 and 2 swap to follow the outline.
  static constexpr int kWalk[] = {0, 1, 3, 2, 0};
  for (int i = 0; i < 4; ++i) {
    const TXY& a = corners[kWalk[i]];
    const TXY& b = corners[kWalk[i + 1]];
    if (JeVlevoOdPrimky(a.X, a.Y, b.X, b.Y, x, y)) return false;
  }
  return true;
}

bool Inside4XY(double x, double y, double x1, double y1, double x2, double y2, double x3, double y3,
               double x4, double y4) {
  const TXY corners[4] = {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}};
  return InsideCorns(x, y, corners);
}

}  // namespace ulmar
