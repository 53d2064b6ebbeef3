#pragma once
// The one way the plane-mathematics kernel reads a geometry: a vertex-list geometry seen as
// the kernel's indexed vertex list, in its own order or reversed. Every area, length, walk
// and hit test of the geometry classes goes through it, so the kernel's routines serve plain
// polylines, chained polyline areas and arrays alike.
#include "geometry/plane/vertex_ring.h"
#include "platform/exception.h"

namespace ulmar {

class TPolyElement;

// A position of the vertex list that holds no point object.
ULMAR_DECLARE_EXCEPTION(EGeometryError, Exception);

class PolyVertices final : public VertexRing {
public:
  explicit PolyVertices(TPolyElement& poly, bool forward = true)
      : poly_(&poly), forward_(forward) {}
  int Count() const override;
  // EGeometryError where the position holds no point object.
  TDoubleCoord Vertex(int index) const override;

private:
  TPolyElement* poly_;
  bool forward_;
};

// The sum of the distances between consecutive vertices, without a closing segment.
double PathLength(const VertexRing& vertices);

}  // namespace ulmar
