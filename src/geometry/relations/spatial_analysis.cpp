/*
 * Decides whether two geometries touch, cross or overlap, going from cheap tests to costly ones
 * and stopping at the first hit. Relate picks the test by the kinds of the two. The tests with
 * areas split multi areas into parts, replace polyline areas by plain copies, look for points of
 * one shape inside the other, and compare boundaries in Relate_2PolyElements last. Besides the
 * returned answer, the Inside flag is left on the tool for the caller to read before the next
 * relation clears it.
 */
#include "geometry/relations/spatial_analysis.h"

#include <cmath>
#include <vector>

#include "geometry/plane/points.h"
#include "geometry/plane/rectangle_tests.h"
#include "geometry/plane/segments.h"
#include "geometry/shapes/line_chain.h"
#include "geometry/shapes/poly_elements.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TSpatialAnalysisTool, "relations")

namespace {

struct Vertex {
  double x, y;
};

std::vector<Vertex> VerticesOf(TPolyElement* p) {
  std::vector<Vertex> v;
  const int n = p->GetCoordsCount();
  // reserve takes an unsigned size, so a negative count would turn into a huge request.
  v.reserve(n > 0 ? n : 0);
  for (int i = 0; i < n; ++i) v.push_back({p->GetX(i), p->GetY(i)});
  return v;
}

// A polyline area is related through a plain copy of its ring (and holes), freed after use.
class PlainArea {
public:
  explicit PlainArea(TAreaElement* area) : area_(area) {
    // area_ is redirected to the copy that temporary_ owns, so a pointer from get() must not
    // outlive this object. Any other area is passed through and not owned.
    if (auto* chained = dynamic_cast<TPolyLineAreaElement*>(area))
      temporary_.reset(area_ = chained->CreateAreaElement());
  }
  TAreaElement* get() const { return area_; }

private:
  TAreaElement* area_;
  ElementPtr<TAreaElement> temporary_;
};

// The parts of a multi area, else the area itself.
std::vector<TAreaElement*> PartsOf(TAreaElement* area) {
  std::vector<TAreaElement*> parts;
  if (auto* multi = dynamic_cast<TMultiAreaElement*>(area)) {
    for (int i = 0; i < multi->ElementsCount(); ++i)
      if (TAreaElement* part = multi->GetAreaElement(i)) parts.push_back(part);
  } else {
    parts.push_back(area);
  }
  return parts;
}

bool RectsOverlap(TRectEntity* a, TRectEntity* b) {
  return a->IsOverRegion(b->GetMinX(), b->GetMinY(), b->GetMaxX(), b->GetMaxY());
}

bool Same(const Vertex& a, const Vertex& b) { return a.x == b.x && a.y == b.y; }

// A vertex of p, or the midpoint of one of its segments, lies in the area.
bool SomeVertexOrMidpointIn(const std::vector<Vertex>& p, TAreaElement* area) {
  for (size_t i = 0; i < p.size(); ++i) {
    if (area->IsHitByXY(p[i].x, p[i].y, 0)) return true;
    // Midpoints catch a segment that spans the area with both ends outside: from (-1, 2) to (5, 2)
    // over the square 0..4, the midpoint (2, 2) is inside.
    if (i > 0 && area->IsHitByXY((p[i - 1].x + p[i].x) / 2, (p[i - 1].y + p[i].y) / 2, 0))
      return true;
  }
  return false;
}

}  // namespace

void TSpatialAnalysisTool::DescribeProperties(PropertyBuilder<TSpatialAnalysisTool>& b) {
  using T = TSpatialAnalysisTool;
  b.Boolean("Inside", &T::Inside, &T::SetInside);
  b.Boolean("Over", &T::Over, &T::SetOver);
  b.Boolean("NotEnds", &T::NotEnds, &T::SetNotEnds);
  b.Float("Tolerance", &T::Tolerance, &T::SetTolerance);
}

bool TSpatialAnalysisTool::Relate(TGeometry* a, TGeometry* b) {
  // Cleared before the null test, so that a refused pair does not show the flags of the relation
  // before it.
  Inside = false;
  Over = false;
  if (!a || !b) return false;
  enum Kind { Point, Line, Area, Other };
  auto kind = [](TGeometry* g) {
    if (g->Is<TPointElement>()) return Point;
    if (g->Is<TPolyLineElement>()) return Line;
    if (g->Is<TAreaElement>()) return Area;
    return Other;
  };
  const Kind ka = kind(a), kb = kind(b);
  if (ka == Other || kb == Other || ka == Point || kb == Point) return false;
  if (ka == Line && kb == Line)
    return Relate_Line_Line(static_cast<TPolyElement*>(a), static_cast<TPolyElement*>(b));
  if (ka == Line)
    return Relate_Line_Area(static_cast<TPolyElement*>(a), static_cast<TAreaElement*>(b));
  if (kb == Line)
    return Relate_Line_Area(static_cast<TPolyElement*>(b), static_cast<TAreaElement*>(a));
  return Relate_Area_Area(static_cast<TAreaElement*>(a), static_cast<TAreaElement*>(b));
}

bool TSpatialAnalysisTool::Relate_2PolyElements(TPolyElement* a, TPolyElement* b, bool closed_a,
                                                bool closed_b, bool overlap_counts) {
  if (!a || !b) return false;
  const std::vector<Vertex> pa = VerticesOf(a), pb = VerticesOf(b);
  if (pa.size() < 2 || pb.size() < 2) return false;
  auto pair = [&](const Vertex& a1, const Vertex& a2, const Vertex& b1, const Vertex& b2) {
    // A segment without length has no direction to cross or overlap in, so repeated vertices are
    // passed over.
    if (Same(a1, a2) || Same(b1, b2)) return false;
    const bool a1_on = BodLeziNaUsecce(a1.x, a1.y, b1.x, b1.y, b2.x, b2.y);
    const bool a2_on = BodLeziNaUsecce(a2.x, a2.y, b1.x, b1.y, b2.x, b2.y);
    const bool b1_on = BodLeziNaUsecce(b1.x, b1.y, a1.x, a1.y, a2.x, a2.y);
    const bool b2_on = BodLeziNaUsecce(b2.x, b2.y, a1.x, a1.y, a2.x, a2.y);
    const bool shared_end = Same(a1, b1) || Same(a1, b2) || Same(a2, b1) || Same(a2, b2);
    // Segments overlap when one holds both ends of the other, or when each holds an end of the
    // other: (0,0)-(4,0) and (2,0)-(6,0) hold each other's (2,0) and (4,0). A shared corner would
    // also meet the second condition, hence shared_end; (0,0)-(4,0) and (0,0)-(2,0) still overlap
    // by the first.
    const bool overlap = (a1_on && a2_on) || (b1_on && b2_on) ||
                         ((a1_on || a2_on) && (b1_on || b2_on) && !shared_end);
    if (overlap) {
      if (!overlap_counts) return false;
      Inside = true;
      return true;
    }
    if (a1_on || a2_on || b1_on || b2_on) return false;  // only touching
    return ProtnutyUsecky(a1.x, a1.y, a2.x, a2.y, b1.x, b1.y, b2.x, b2.y);
  };
  const size_t n = pa.size(), m = pb.size();
  for (size_t i = 0; i + 1 < n; ++i)
    for (size_t j = 0; j + 1 < m; ++j)
      if (pair(pa[i], pa[i + 1], pb[j], pb[j + 1])) return true;
  // The closing segment is not among the pairs above. If the ring repeats its first vertex at the
  // end, this segment has no length and the pair test drops it.
  if (closed_a)
    for (size_t j = 0; j + 1 < m; ++j)
      if (pair(pa[n - 1], pa[0], pb[j], pb[j + 1])) return true;
  if (closed_b)
    for (size_t i = 0; i + 1 < n; ++i)
      if (pair(pa[i], pa[i + 1], pb[m - 1], pb[0])) return true;
  return false;
}

bool TSpatialAnalysisTool::Relate_Line_Line(TPolyElement* a, TPolyElement* b) {
  if (!a || !b) return false;
  const std::vector<Vertex> pa = VerticesOf(a), pb = VerticesOf(b);
  const double tol = Tolerance;
  auto is_end = [](size_t i, size_t n) { return i == 0 || i + 1 == n; };
  for (size_t i = 0; i < pa.size(); ++i)
    for (size_t j = 0; j < pb.size(); ++j) {
      // Only an end against an end is passed over in this loop; an end against an inner vertex of
      // the other line still counts.
      if (NotEnds && is_end(i, pa.size()) && is_end(j, pb.size())) continue;
      const double dx = pa[i].x - pb[j].x, dy = pa[i].y - pb[j].y;
      // The comparisons include the tolerance itself, so with a tolerance of 0 equal vertices
      // still match. The two differences rule out most pairs before the distance is computed.
      if (std::fabs(dx) <= tol && std::fabs(dy) <= tol &&
          Distance(pa[i].x, pa[i].y, pb[j].x, pb[j].y) <= tol)
        return true;
    }
  // The vertex p against the segment s1-s2: a foot on the segment within the tolerance.
  auto near_segment = [tol](const Vertex& p, const Vertex& s1, const Vertex& s2) {
    if (!RectanglesOverlay(s1.x, s1.y, s2.x, s2.y, p.x - 1.0, p.y - 1.0, p.x + 1.0, p.y + 1.0, tol))
      return false;
    bool on = false;
    double fx = 0, fy = 0, dist = 0;
    DejVztahyBod_Usecka(p.x, p.y, s1.x, s1.y, s2.x, s2.y, on, fx, fy, dist);
    return on && dist <= tol;
  };
  for (size_t i = 0; i < pa.size(); ++i)
    for (size_t j = 0; j < pb.size(); ++j) {
      // The loops run over vertices, not segments, so that the last vertex of each line is also
      // held against the other's segments. It starts no segment of its own, which the two flags
      // record.
      const bool a_seg = i + 1 < pa.size(), b_seg = j + 1 < pb.size();
      if (b_seg && near_segment(pa[i], pb[j], pb[j + 1])) return true;
      if (a_seg && near_segment(pb[j], pa[i], pa[i + 1])) return true;
      if (a_seg && b_seg &&
          ProtnutyUsecky(pa[i].x, pa[i].y, pa[i + 1].x, pa[i + 1].y, pb[j].x, pb[j].y, pb[j + 1].x,
                         pb[j + 1].y))
        return true;
    }
  return false;
}

bool TSpatialAnalysisTool::Relate_Line_Area(TPolyElement* line, TAreaElement* area) {
  Inside = false;
  Over = false;
  if (!line || !area || !RectsOverlap(line, area)) return false;
  // The parts are tried in order and the first related one ends the search, so Inside describes
  // that part alone.
  for (TAreaElement* part : PartsOf(area))
    if (LineAreaPart(line, part)) return true;
  return false;
}

bool TSpatialAnalysisTool::LineAreaPart(TPolyElement* line, TAreaElement* part) {
  PlainArea plain(part);
  TAreaElement* area = plain.get();
  if (!area) return false;
  if (SomeVertexOrMidpointIn(VerticesOf(line), area)) {
    Inside = true;
    return true;
  }
  // A segment can cross the area with its ends and midpoint all outside: from (-1, 1) to (9, 1)
  // over the square 0..2 the midpoint is (4, 1). Such a crossing returns true and leaves Inside
  // false; only an overlap along the boundary sets it here.
  return Relate_2PolyElements(line, area, false, true, true);
}

bool TSpatialAnalysisTool::Relate_Area_Area(TAreaElement* a, TAreaElement* b) {
  Inside = false;
  Over = false;
  if (!a || !b) return false;
  for (TAreaElement* part_a : PartsOf(a))
    for (TAreaElement* part_b : PartsOf(b)) {
      // The copies live for one pair and are freed at the end of each pass, and a pair for which
      // no copy came back is skipped.
      PlainArea plain_a(part_a), plain_b(part_b);
      if (plain_a.get() && plain_b.get() && AreaAreaPair(plain_a.get(), plain_b.get())) return true;
    }
  return false;
}

bool TSpatialAnalysisTool::AreaAreaPair(TAreaElement* a, TAreaElement* b) {
  if (!RectsOverlap(a, b)) return false;
  // Reference points find an area that lies within the other without their boundaries crossing.
  if (a->IsHitByXY(b->GetRefX(), b->GetRefY(), 0) || b->IsHitByXY(a->GetRefX(), a->GetRefY(), 0))
    return true;
  if (SomeVertexOrMidpointIn(VerticesOf(a), b) || SomeVertexOrMidpointIn(VerticesOf(b), a))
    return true;
  // Overlaps do not count here, so neighbours that merely share a border stay unrelated.
  return Relate_2PolyElements(a, b, true, true, false);
}

}  // namespace ulmar
