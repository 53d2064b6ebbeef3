#include "geometry/shapes/vertex_adapter.h"

#include "geometry/plane/points.h"
#include "geometry/shapes/poly_elements.h"

namespace ulmar {

int PolyVertices::Count() const { return poly_->GetCoordsCount(); }

TDoubleCoord PolyVertices::Vertex(int index) const {
  const int i = forward_ ? index : Count() - 1 - index;
  TCoordinate* c = poly_->GetCoordElement(i);
  if (!c) throw EGeometryError("no point object at vertex " + std::to_string(i));
  return CoordOf(*c);
}

double PathLength(const VertexRing& vertices) {
  const int n = vertices.Count();
  double length = 0;
  if (n < 2) return length;
  TDoubleCoord previous = vertices.Vertex(0);
  for (int i = 1; i < n; ++i) {
    const TDoubleCoord current = vertices.Vertex(i);
    length += Distance(previous.X, previous.Y, current.X, current.Y);
    previous = current;
  }
  return length;
}

}  // namespace ulmar
