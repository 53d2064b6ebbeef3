#pragma once
// The value records that plane mathematics and the geometry pass around by value.

namespace ulmar {

struct TDoubleCoord {
  double X = 0;
  double Y = 0;
};

// No invariant is kept on the record itself.
struct TDoubleRect {
  double MinX = 0;
  double MinY = 0;
  double MaxX = 0;
  double MaxY = 0;
};

}  // namespace ulmar
