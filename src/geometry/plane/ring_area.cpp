#include "geometry/plane/ring_area.h"

namespace ulmar {

namespace {
double Trapezoid(const TDoubleCoord& from, const TDoubleCoord& to) {
  return (to.X - from.X) * (to.Y + from.Y) / 2;
}
}  // namespace

double SignedRingArea(const VertexRing& ring) {
  const int n = ring.Count();
  if (n == 0) return 0;
  double area = 0;
  TDoubleCoord previous = ring.Vertex(0);
  for (int i = 1; i < n; ++i) {
    const TDoubleCoord current = ring.Vertex(i);
    area += Trapezoid(previous, current);
    previous = current;
  }
  return area + Trapezoid(previous, ring.Vertex(0));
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
