#pragma once
// The rings of a shapefile polygon record sorted into parts: a clockwise ring is an outer
// ring, a counter-clockwise one a hole of the smallest outer ring that holds it. A hole that
// no outer ring holds stands as a part of its own, so no ring is lost.
#include <vector>

namespace ulmar {

struct ShapePoint {
  double x = 0;
  double y = 0;
};
using ShapeRing = std::vector<ShapePoint>;

struct ShapePolygonPart {
  int outer = -1;          // the ring index
  std::vector<int> holes;  // ring indexes
};

// Twice the signed area: positive counter-clockwise.
double RingDoubleArea(const ShapeRing& ring);
// Even-odd test; the boundary counts as either.
bool RingContains(const ShapeRing& ring, double x, double y);
// Rings of fewer than three points are dropped.
std::vector<ShapePolygonPart> ClassifyRings(const std::vector<ShapeRing>& rings);

}  // namespace ulmar
