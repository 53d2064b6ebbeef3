#pragma once
// Horizontal-ray walks over a ring: the point-in-polygon test of areas and the nearest
// boundary crossings used to place area labels. Rings of 2 vertices or fewer give the
// empty answer.
#include "geometry/plane/coordinate_object.h"
#include "geometry/plane/vertex_ring.h"

namespace ulmar {

// (px, py) lies strictly inside the ring; a point on the boundary (within 1e-9) is outside.
bool InsideTest(const VertexRing& ring, double px, double py);
// The same for an array.
bool InsideTest(const ArrayRing& ring, double px, double py);

template <CoordinateObject C>
bool InsideTest(const VertexRing& ring, const C& p) {
  const TDoubleCoord c = CoordOf(p);
  return InsideTest(ring, c.X, c.Y);
}

// Crossings of the ray from (x, y) towards +x: their number and the x of the nearest and
// the second-nearest (1e20 when missing).
void Nearest2PointsRight(const VertexRing& ring, double x, double y, double& first, double& second,
                         int& count);

// Crossings of the horizontal line through (x, y), with the x of the nearest on each side
// (1e20 when missing); a crossing exactly at x counts on the right.
void Nearest2PointsLeftRight(const VertexRing& ring, double x, double y, double& left,
                             double& right, int& count);

}  // namespace ulmar
