#pragma once
// The rings of a shapefile polygon record sorted into parts by containment alone, as GDAL
// reads them with OGR_ORGANIZE_POLYGONS=DEFAULT: a ring inside an outer ring is its hole, a
// ring inside a hole or inside nothing an outer ring, whatever the rings' orientation. No
// ring is lost.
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
// Rings of fewer than three points are dropped; parts and holes keep the rings' order.
std::vector<ShapePolygonPart> ClassifyRings(const std::vector<ShapeRing>& rings);

}  // namespace ulmar
