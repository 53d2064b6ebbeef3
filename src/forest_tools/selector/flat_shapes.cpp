/*
 * Packs areas and their holes into one vector and answers hit tests from it. Add appends a shape
 * and returns its offset, which stays valid as the vector grows; IsHit walks the rings from there
 * by their stored point counts. A shape that cannot be copied whole is cut off again, so the
 * vector keeps complete shapes only.
 */
#include "forest_tools/selector/flat_shapes.h"

#include <span>

#include "geometry/plane/ring_walks.h"
#include "geometry/shapes/poly_elements.h"

namespace ulmar {

namespace {

// A vertex whose coordinates are its fields: what its getters read is what the count sees
// written.
bool PlainPoint(const TElement* element) {
  const ClassInfo* cls = element->ClassType();
  return cls == T2DCoordinate::StaticClass() || cls == T3DCoordinate::StaticClass();
}

}  // namespace

bool FlatShapes::AddRing(TAreaElement* area) {
  // The exact class is asked for, since a derived one may answer hit tests differently.
  if (area->ClassType() != TAreaElement::StaticClass()) return false;
  area->WatchChildren();
  const int n = area->ElementsCount();
  if (area->GetCoordsCount() != n) return false;
  for (int i = 0; i < n; ++i)
    if (!PlainPoint(area->Get(i))) return false;
  TRectangle* r = area->GetRect();
  data_.push_back({r->GetMinX(), r->GetMinY()});
  data_.push_back({r->GetMaxX(), r->GetMaxY()});
  data_.push_back({static_cast<double>(n), 0});
  for (int i = 0; i < n; ++i) data_.push_back(CoordOf(*static_cast<T2DCoordinate*>(area->Get(i))));
  return true;
}

int32_t FlatShapes::Add(TGeometry* shape) {
  auto* area = ElementAs<TAreaElement>(shape);
  if (!area) return -1;
  const size_t start = data_.size();
  data_.push_back({1, 0});
  bool whole = AddRing(area);
  if (TRectEntity* holes = area->GetHoles(); whole && holes) {
    holes->WatchChildren();
    // As GetHoleByXY: a child that is no area is passed over.
    for (int i = 0; whole && i < holes->ElementsCount(); ++i)
      if (auto* hole = ElementAs<TAreaElement>(holes->Get(i))) {
        whole = AddRing(hole);
        // Indexed anew, as AddRing may have moved the vector's memory. An area of 4 points with a
        // hole of 3 ends as 2 rings in 1 + 7 + 6 = 14 entries.
        ++data_[start].X;
      }
  }
  if (!whole) {
    data_.resize(start);
    return -1;
  }
  return static_cast<int32_t>(start);
}

void FlatShapes::Prefetch(int32_t shape) const {
  const char* at = reinterpret_cast<const char*>(data_.data() + shape);
  // This may reach past the end for a short shape; a prefetch is a hint and does not fault.
  for (int line = 0; line < 4; ++line) __builtin_prefetch(at + 64 * line);
}

bool FlatShapes::IsHit(int32_t shape, double x, double y) const {
  const TDoubleCoord* at = data_.data() + shape;
  const int rings = static_cast<int>(at->X);
  ++at;
  for (int i = 0; i < rings; ++i) {
    const TDoubleCoord min = at[0], max = at[1];
    const auto n = static_cast<size_t>(at[2].X);
    // The rectangle comes first, edges included, so the ring is walked only for points within it.
    const bool inside = min.X <= x && x <= max.X && min.Y <= y && y <= max.Y &&
                        InsideTest(ArrayRing(std::span(at + 3, n)), x, y);
    // Inside its own ring and in none of its holes.
    if (inside != (i == 0)) return false;
    at += 3 + n;
  }
  return true;
}

}  // namespace ulmar
