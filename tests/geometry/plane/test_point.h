#pragma once
// Any record with GetX/GetY serves the Coord... routines, as the coordinate elements will.

namespace ulmar::test {

struct Point2D {
  double x, y;
  double GetX() const { return x; }
  double GetY() const { return y; }
};

}  // namespace ulmar::test
