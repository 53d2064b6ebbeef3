/*
 * Gives the kernel an indexed view of a poly element's vertices and measures the path along such a
 * view. A chain of lines is flattened into a vector when the view is made, while another element
 * is asked position by position. The same chain test serves the bulk append.
 */
#include "geometry/shapes/vertex_adapter.h"

#include "geometry/plane/points.h"
#include "geometry/shapes/line_chain.h"
#include "geometry/shapes/poly_elements.h"

namespace ulmar {

namespace {

// The chained shapes, whose GetCoordElement walks their lines.
bool AppendChain(TPolyElement& poly, std::vector<TCoordinate*>& out) {
  if (auto* area = ElementAs<TPolyLineAreaElement>(&poly)) {
    area->AppendCoordElements(out);
    return true;
  }
  if (auto* lines = ElementAs<TMultiPolyLineElement>(&poly)) {
    lines->AppendCoordElements(out);
    return true;
  }
  return false;
}

}  // namespace

PolyVertices::PolyVertices(TPolyElement& poly, bool forward) : poly_(&poly), forward_(forward) {
  chained_ = AppendChain(poly, chain_);
}

void AppendCoordElements(TPolyElement& poly, std::vector<TCoordinate*>& out) {
  if (AppendChain(poly, out)) return;
  const int n = poly.GetCoordsCount();
  for (int i = 0; i < n; ++i) out.push_back(poly.GetCoordElement(i));
}

int PolyVertices::Count() const {
  return chained_ ? static_cast<int>(chain_.size()) : poly_->GetCoordsCount();
}

TDoubleCoord PolyVertices::Vertex(int index) const {
  // Reversed, index 0 of a five-vertex list reads position 4 and index 4 reads position 0. The
  // exception below names this position, not the index asked for.
  const int i = forward_ ? index : Count() - 1 - index;
  TCoordinate* c = chained_ ? (i >= 0 && i < static_cast<int>(chain_.size()) ? chain_[i] : nullptr)
                            : poly_->GetCoordElement(i);
  if (!c) throw EGeometryError("no point object at vertex " + std::to_string(i));
  return CoordOf(*c);
}

double PathLength(const VertexRing& vertices) {
  const int n = vertices.Count();
  double length = 0;
  if (n < 2) return length;
  // Carrying the previous vertex along reads each one once, which counts when a read has to
  // search.
  TDoubleCoord previous = vertices.Vertex(0);
  for (int i = 1; i < n; ++i) {
    const TDoubleCoord current = vertices.Vertex(i);
    length += Distance(previous.X, previous.Y, current.X, current.Y);
    previous = current;
  }
  return length;
}

}  // namespace ulmar
