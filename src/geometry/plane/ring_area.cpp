#include "geometry/plane/ring_area.h"

namespace ulmar {

namespace {
// Heights taken from base_y: a closed ring's sum does not depend on it, and taking it from
// the ring keeps the products small at national-grid magnitudes (y about -1.1e6), where the
// plain sum loses digits to the rounding of heights twice the ring's coordinates.
double Trapezoid(const TDoubleCoord& from, const TDoubleCoord& to, double base_y = 0) {
  return (to.X - from.X) * ((to.Y - base_y) + (from.Y - base_y)) / 2;
}
}  // namespace

double SignedRingArea(const VertexRing& ring) {
  const int n = ring.Count();
  if (n == 0) return 0;
  double area = 0;
  const TDoubleCoord first = ring.Vertex(0);
  TDoubleCoord previous = first;
  for (int i = 1; i < n; ++i) {
    const TDoubleCoord current = ring.Vertex(i);
    area += Trapezoid(previous, current, first.Y);
    previous = current;
  }
  return area + Trapezoid(previous, first, first.Y);
}

double OpenTrapezoidSum(const VertexRing& vertices, bool forward) {
  const int n = vertices.Count();
  if (n < 2) return 0;
  double sum = 0;
  for (int k = 1; k < n; ++k) {
    const int i = forward ? k : n - 1 - k;
    const int j = forward ? k - 1 : n - k;
    sum += Trapezoid(vertices.Vertex(j), vertices.Vertex(i));
  }
  return sum;
}

}  // namespace ulmar
