#include "exchange/shapefile/shape_rings.h"

#include <algorithm>
#include <cmath>

#include "geometry/plane/double_coord.h"

namespace ulmar {

double RingDoubleArea(const ShapeRing& ring) {
  double sum = 0;
  const size_t n = ring.size();
  for (size_t i = 0; i < n; ++i) {
    const ShapePoint& a = ring[i];
    const ShapePoint& b = ring[(i + 1) % n];
    sum += (a.x - b.x) * (a.y + b.y);
  }
  return sum;
}

bool RingContains(const ShapeRing& ring, double x, double y) {
  bool inside = false;
  const size_t n = ring.size();
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const ShapePoint& a = ring[i];
    const ShapePoint& b = ring[j];
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

namespace {

bool Holds(const TDoubleRect& a, const TDoubleRect& b) {
  return a.MinX <= b.MinX && a.MinY <= b.MinY && a.MaxX >= b.MaxX && a.MaxY >= b.MaxY;
}

TDoubleRect BoxOf(const ShapeRing& ring) {
  TDoubleRect b{ring[0].x, ring[0].y, ring[0].x, ring[0].y};
  for (const ShapePoint& p : ring) GrowRect(b, p.x, p.y);
  return b;
}

bool OnSegment(const ShapePoint& a, const ShapePoint& b, const ShapePoint& p) {
  if ((b.x - a.x) * (p.y - a.y) != (b.y - a.y) * (p.x - a.x)) return false;
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}

bool OnBoundary(const ShapeRing& ring, const ShapePoint& p) {
  const size_t n = ring.size();
  for (size_t i = 0; i < n; ++i)
    if (OnSegment(ring[i], ring[(i + 1) % n], p)) return true;
  return false;
}

// The first vertex of the inner ring that is not on the outer's boundary decides: rings
// of a polygon may touch.
bool RingInside(const ShapeRing& outer, const ShapeRing& inner) {
  for (const ShapePoint& p : inner)
    if (!OnBoundary(outer, p)) return RingContains(outer, p.x, p.y);
  return false;
}

}  // namespace

std::vector<ShapePolygonPart> ClassifyRings(const std::vector<ShapeRing>& rings) {
  // As GDAL organizes polygons by default: the larger rings first, each ring inside the
  // smallest ring that holds it; inside an outer ring it is a hole, inside a hole (or in
  // none) an outer ring. Orientation plays no part: writers differ in it.
  struct Ring {
    int index;
    double area;
    TDoubleRect box;
    int enclosing = -1;  // position in the sorted order
    bool outer = true;
  };
  std::vector<Ring> sorted;
  for (int i = 0; i < static_cast<int>(rings.size()); ++i)
    if (rings[i].size() >= 3)
      sorted.push_back({i, std::fabs(RingDoubleArea(rings[i])), BoxOf(rings[i])});
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Ring& a, const Ring& b) { return a.area > b.area; });
  for (size_t i = 0; i < sorted.size(); ++i) {
    for (size_t j = i; j-- > 0;) {
      if (!Holds(sorted[j].box, sorted[i].box)) continue;
      if (!RingInside(rings[sorted[j].index], rings[sorted[i].index])) continue;
      sorted[i].enclosing = static_cast<int>(j);
      sorted[i].outer = !sorted[j].outer;
      break;
    }
  }
  std::vector<int> outer_rings;
  for (const Ring& r : sorted)
    if (r.outer) outer_rings.push_back(r.index);
  std::sort(outer_rings.begin(), outer_rings.end());
  std::vector<ShapePolygonPart> parts;
  for (int index : outer_rings) parts.push_back({index, {}});
  auto part_of = [&](int index) {
    return std::lower_bound(outer_rings.begin(), outer_rings.end(), index) - outer_rings.begin();
  };
  std::vector<std::pair<int, int>> holes;  // (ring, its outer ring)
  for (const Ring& r : sorted)
    if (!r.outer) holes.push_back({r.index, sorted[r.enclosing].index});
  std::sort(holes.begin(), holes.end());
  for (auto [hole, outer] : holes) parts[part_of(outer)].holes.push_back(hole);
  return parts;
}

}  // namespace ulmar
