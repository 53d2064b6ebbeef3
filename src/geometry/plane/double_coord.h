#pragma once
// The value records that plane mathematics and the geometry pass around by value.
#include <algorithm>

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

// The rectangle widened to hold the point.
inline void GrowRect(TDoubleRect& r, double x, double y) {
  r.MinX = std::min(r.MinX, x);
  r.MinY = std::min(r.MinY, y);
  r.MaxX = std::max(r.MaxX, x);
  r.MaxY = std::max(r.MaxY, y);
}

}  // namespace ulmar
