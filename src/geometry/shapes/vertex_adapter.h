#pragma once
// The one way the plane-mathematics kernel reads a geometry: a vertex-list geometry seen as
// the kernel's indexed vertex list, in its own order or reversed. Every area, length, walk
// and hit test of the geometry classes goes through it, so the kernel's routines serve plain
// polylines, chained polyline areas and arrays alike.
#include <vector>

#include "geometry/plane/vertex_ring.h"
#include "platform/exception.h"

namespace ulmar {

class TCoordinate;
class TPolyElement;

// A position of the vertex list that holds no point object.
ULMAR_DECLARE_EXCEPTION(EGeometryError, Exception);

class PolyVertices final : public VertexRing {
public:
  explicit PolyVertices(TPolyElement& poly, bool forward = true);
  int Count() const override;
  // EGeometryError where the position holds no point object.
  TDoubleCoord Vertex(int index) const override;

private:
  TPolyElement* poly_;
  bool forward_;
  // A chain of lines finds each vertex by walking its lines: its vertices are read once.
  bool chained_ = false;
  std::vector<TCoordinate*> chain_;
};

// GetCoordElement(0 .. GetCoordsCount() - 1) added to out, none left out; a chain of lines
// read in one walk.
void AppendCoordElements(TPolyElement& poly, std::vector<TCoordinate*>& out);

// The sum of the distances between consecutive vertices, without a closing segment.
double PathLength(const VertexRing& vertices);

}  // namespace ulmar
