#pragma once
// A closed ring of vertices as the ring walks read it: the number of vertices and each
// vertex by index (after the last comes the first again). The polygon elements adapt their
// coordinate children to it; plain arrays serve directly.
#include <span>

#include "geometry/plane/double_coord.h"

namespace ulmar {

class VertexRing {
public:
  virtual ~VertexRing() = default;
  virtual int Count() const = 0;
  virtual TDoubleCoord Vertex(int index) const = 0;  // 0 <= index < Count()
};

class ArrayRing final : public VertexRing {
public:
  explicit ArrayRing(std::span<const TDoubleCoord> vertices) : vertices_(vertices) {}
  int Count() const override { return static_cast<int>(vertices_.size()); }
  TDoubleCoord Vertex(int index) const override { return vertices_[index]; }

private:
  std::span<const TDoubleCoord> vertices_;
};

}  // namespace ulmar
