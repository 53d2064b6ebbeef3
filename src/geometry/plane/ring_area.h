#pragma once
// Trapezoid sums over vertices (y up): a clockwise ring has a positive area.
#include "geometry/plane/vertex_ring.h"

namespace ulmar {

// Sum of (x(i) - x(i-1)) * (y(i) + y(i-1)) / 2 with the closing term; 0 for no vertex. The
// heights are taken from the first vertex, which leaves the closed sum as it is but keeps its
// digits at national-grid magnitudes.
double SignedRingArea(const VertexRing& ring);
// The same sum along the vertices in the given direction, without the closing term; the
// sums of the boundary lines of a ring, each in its direction of traversal, add up to the
// ring's area. 0 with fewer than two vertices.
double OpenTrapezoidSum(const VertexRing& vertices, bool forward);

}  // namespace ulmar
