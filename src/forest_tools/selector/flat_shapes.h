#pragma once
// Areas copied flat, each shape in one run of memory (its rings one after the other, each
// its rectangle and then its points), so that a hit test reads a few lines instead of a
// heap object per vertex. A copy holds only while the lists it watches and the points
// (CoordinateChanges) stay as they were when it was made.
#include <cstdint>
#include <vector>

#include "geometry/plane/double_coord.h"

namespace ulmar {

class TAreaElement;
class TGeometry;

class FlatShapes {
public:
  // The shape's copy, watching the shape's, its holes' and their vertex lists; -1 for a
  // shape whose hit test the copy would not answer alike (another class, a child that is no
  // point).
  int32_t Add(TGeometry* shape);
  // What shape->IsHitByXY(x, y, 0) answered when the copy was made.
  bool IsHit(int32_t shape, double x, double y) const;
  // Asks memory for the start of the copy ahead of IsHit.
  void Prefetch(int32_t shape) const;

private:
  bool AddRing(TAreaElement* area);

  // Shape s at data_[s]: (number of rings, 0), then each ring: (min x, min y),
  // (max x, max y), (number of points, 0) and its points; its own ring first, its holes after.
  std::vector<TDoubleCoord> data_;
};

}  // namespace ulmar
