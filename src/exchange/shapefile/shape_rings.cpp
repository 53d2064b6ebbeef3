#include "exchange/shapefile/shape_rings.h"

#include <cmath>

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

// The majority of the hole's vertices decides: a hole may touch its outer ring.
bool HoleInside(const ShapeRing& outer, const ShapeRing& hole) {
  int inside = 0;
  int outside = 0;
  for (const ShapePoint& p : hole) (RingContains(outer, p.x, p.y) ? inside : outside)++;
  return inside > outside;
}

}  // namespace

std::vector<ShapePolygonPart> ClassifyRings(const std::vector<ShapeRing>& rings) {
  std::vector<ShapePolygonPart> parts;
  std::vector<int> holes;
  for (int i = 0; i < static_cast<int>(rings.size()); ++i) {
    if (rings[i].size() < 3) continue;
    if (RingDoubleArea(rings[i]) <= 0)
      parts.push_back({i, {}});
    else
      holes.push_back(i);
  }
  for (int h : holes) {
    int best = -1;
    double best_area = 0;
    for (int p = 0; p < static_cast<int>(parts.size()); ++p) {
      const ShapeRing& outer = rings[parts[p].outer];
      if (!HoleInside(outer, rings[h])) continue;
      const double area = std::fabs(RingDoubleArea(outer));
      if (best < 0 || area < best_area) {
        best = p;
        best_area = area;
      }
    }
    if (best >= 0)
      parts[best].holes.push_back(h);
    else
      parts.push_back({h, {}});
  }
  return parts;
}

}  // namespace ulmar
