/*
 * Implements a polyline segment as a view: it stores a line and a vertex index, and reads or
 * writes coordinates through the line. The joiners' questions come in pairs, a test that only
 * measures (IsJoinedPoint, IsJoinToAbsc) and a join that runs the test, moves the point and marks
 * it fixed. Since nothing is cached, a moved or inserted vertex shows at once in the segments that
 * refer to it, while Index has to be kept in step with the line's vertices.
 */
#include "geometry/joining/line_segments.h"

#include <algorithm>
#include <cmath>

#include "geometry/plane/points.h"
#include "geometry/plane/rectangle_tests.h"
#include "geometry/plane/segments.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TTopLinAbscissa, "line_joining")

int32_t TTopLinAbscissa::GetLineNo() {
  TPolyLineElement* line = GetLine();
  return line ? line->GetPropertyLongIntByName("Cislo") : -1;
}

namespace {

// Answers (0, 0) without a line, so a detached segment has length 0 instead of failing.
void Vertex(TPolyLineElement* line, int i, double& x, double& y) {
  x = 0;
  y = 0;
  if (line) line->GetOrientedCoord(i, true, x, y);
}

}  // namespace

double TTopLinAbscissa::GetX1() {
  double x, y;
  Vertex(GetLine(), Index, x, y);
  return x;
}
double TTopLinAbscissa::GetY1() {
  double x, y;
  Vertex(GetLine(), Index, x, y);
  return y;
}
double TTopLinAbscissa::GetX2() {
  double x, y;
  Vertex(GetLine(), Index + 1, x, y);
  return x;
}
double TTopLinAbscissa::GetY2() {
  double x, y;
  Vertex(GetLine(), Index + 1, x, y);
  return y;
}
// Writes the line's vertex, so the adjoining segment moves too: SetX2 on the segment with Index 1
// changes vertex 2, which is where the segment with Index 2 begins.
void TTopLinAbscissa::SetX1(double v) {
  if (TPolyLineElement* line = GetLine()) line->SetX(Index, v);
}
void TTopLinAbscissa::SetY1(double v) {
  if (TPolyLineElement* line = GetLine()) line->SetY(Index, v);
}
void TTopLinAbscissa::SetX2(double v) {
  if (TPolyLineElement* line = GetLine()) line->SetX(Index + 1, v);
}
void TTopLinAbscissa::SetY2(double v) {
  if (TPolyLineElement* line = GetLine()) line->SetY(Index + 1, v);
}
double TTopLinAbscissa::GetXmin() { return std::min(GetX1(), GetX2()); }
double TTopLinAbscissa::GetYmin() { return std::min(GetY1(), GetY2()); }
double TTopLinAbscissa::GetXmax() { return std::max(GetX1(), GetX2()); }
double TTopLinAbscissa::GetYmax() { return std::max(GetY1(), GetY2()); }
double TTopLinAbscissa::GetLength() { return Distance(GetX1(), GetY1(), GetX2(), GetY2()); }
bool TTopLinAbscissa::GetIsMargin() { return GetIsFirst() || GetIsLast(); }
bool TTopLinAbscissa::GetIsLast() {
  TPolyLineElement* line = GetLine();
  // A line of 5 vertices has its last segment at Index 3. Without a line the limit is -2, so a
  // segment with Index 0 or more counts as last.
  return Index >= (line ? line->GetCoordsCount() : 0) - 2;
}

// Neither looks at the fixed flags nor sets them; JoinToAbscPoint does both around this call.
bool TTopLinAbscissa::JoinToPoint(bool first, double x, double y, double tol) {
  const double px = first ? GetX1() : GetX2();
  const double py = first ? GetY1() : GetY2();
  if (!InTolerance(px, py, x, y, tol)) return false;
  if (first) {
    SetX1(x);
    SetY1(y);
  } else {
    SetX2(x);
    SetY2(y);
  }
  return true;
}

bool TTopLinAbscissa::IsJoinedPoint(bool first, TTopLinAbscissa* other, bool other_first,
                                    double tol, double& dist, double& x, double& y) {
  x = other_first ? other->GetX1() : other->GetX2();
  y = other_first ? other->GetY1() : other->GetY2();
  // Only x and y are filled at this point, so for a fixed point dist keeps whatever the caller had
  // in it.
  if (first ? FixedBegin : FixedEnd) return false;
  const double px = first ? GetX1() : GetX2();
  const double py = first ? GetY1() : GetY2();
  dist = Distance(px, py, x, y);
  return InTolerance(px, py, x, y, tol);
}

bool TTopLinAbscissa::JoinToAbscPoint(bool first, TTopLinAbscissa* other, bool other_first,
                                      double tol) {
  double dist, x, y;
  if (!IsJoinedPoint(first, other, other_first, tol, dist, x, y)) return false;
  // The result can be ignored, as IsJoinedPoint has just passed the same point with the same
  // tolerance.
  JoinToPoint(first, x, y, tol);
  (first ? FixedBegin : FixedEnd) = true;
  return true;
}

bool TTopLinAbscissa::FreePoint(bool first, double& x, double& y) {
  // Asking for a fixed begin falls through to the end point, but asking for a fixed end never
  // turns to the begin. With FixedBegin set and FixedEnd clear, both values of first give the end.
  if (first && !FixedBegin) {
    x = GetX1();
    y = GetY1();
    return true;
  }
  if (FixedEnd) return false;
  x = GetX2();
  y = GetY2();
  return true;
}

bool TTopLinAbscissa::IsJoinToAbsc(bool first, TTopLinAbscissa* other, double tol, double& dist,
                                   double& x, double& y) {
  // Cheap rejection by bounding boxes, widened by tol, before the projection is computed.
  if (!RectanglesOverlay(GetXmin(), GetYmin(), GetXmax(), GetYmax(), other->GetXmin(),
                         other->GetYmin(), other->GetXmax(), other->GetYmax(), tol))
    return false;
  double px, py;
  if (!FreePoint(first, px, py)) return false;
  const double ox1 = other->GetX1(), oy1 = other->GetY1();
  const double ox2 = other->GetX2(), oy2 = other->GetY2();
  // Exact comparison: a point merely close to an end of Other still goes on to the projection.
  if ((px == ox1 && py == oy1) || (px == ox2 && py == oy2)) return false;
  bool on_segment = false;
  // The outputs may be written even when the answer is false, so they count only after true.
  DejVztahyBod_Usecka(px, py, ox1, oy1, ox2, oy2, on_segment, x, y, dist);
  return on_segment && dist < tol;
}

bool TTopLinAbscissa::JoinToAbsc(bool first, TTopLinAbscissa* other, double tol, double& x,
                                 double& y) {
  double dist;
  if (!IsJoinToAbsc(first, other, tol, dist, x, y)) return false;
  // The point tested: the end point when the begin was fixed.
  const bool begin = first && !FixedBegin;
  if (begin) {
    SetX1(x);
    SetY1(y);
    FixedBegin = true;
  } else {
    SetX2(x);
    SetY2(y);
    FixedEnd = true;
  }
  return true;
}

// The outputs x, y, fx and fy are meaningful only when near comes back true, because several early
// returns leave them unset.
void TTopLinAbscissa::RelationToPoint(TTopLinAbscissa* other, bool other_first, double tol,
                                      bool& near, bool& near_end, double& x, double& y, double& fx,
                                      double& fy) {
  near = false;
  near_end = false;
  if (IsIdenticalTo(other)) return;
  const double x1 = GetX1(), y1 = GetY1(), x2 = GetX2(), y2 = GetY2();
  const double ox = other_first ? other->GetX1() : other->GetX2();
  const double oy = other_first ? other->GetY1() : other->GetY2();
  if ((ox == x1 && oy == y1) || (ox == x2 && oy == y2)) return;
  bool same_begins, same_ends, begin_is_other_end, end_is_other_begin;
  IdentTest(other, same_begins, same_ends, begin_is_other_end, end_is_other_begin);
  const bool touches = same_begins || same_ends || begin_is_other_end || end_is_other_begin;
  // The next segment of the same line shares a vertex with this one, and its points must not count
  // as near merely for that.
  if (touches && other->GetLine() == GetLine() && other->Index == Index + 1) return;
  x = ox;
  y = oy;
  // Covers the other side: a point equal to the vertex just before this segment belongs to the
  // preceding segment and is refused.
  if (Index > 0) {
    double px, py;
    Vertex(GetLine(), Index - 1, px, py);
    if (px == x && py == y) return;
  }
  bool on_segment = false;
  double d = 0;
  DejVztahyBod_Usecka(x, y, x1, y1, x2, y2, on_segment, fx, fy, d);
  if (!on_segment || !(d < tol)) return;
  near = true;
  // An end is near when the foot is closer to it than the point is to the segment. For a segment
  // from (0, 0) to (10, 0) with tol 0.5, the point (0.2, 0.3) has d = 0.3 and its foot 0.2 from
  // the begin, so near_end is true; for (5, 0.3) it is false. A point exactly on the segment has d
  // = 0 and never sets near_end.
  near_end = Distance(fx, fy, x1, y1) < d || Distance(fx, fy, x2, y2) < d;
}

void TTopLinAbscissa::CreateDividedWith(double x, double y, TTopLinAbscissa*& new_abscissa) {
  new_abscissa = nullptr;
  TPolyLineElement* line = GetLine();
  if (!line) return;
  // This segment keeps its Index and now ends at the new vertex. With Index 1, the point becomes
  // vertex 2, this segment runs 1 to 2 and the new one 2 to 3. The Index of other segments further
  // along the line is not shifted here.
  line->InsertXY(Index + 1, x, y);
  new_abscissa = MakeLineAbscissa(line, Index + 1, true);
}

// Compares bounding boxes only: a segment from (0, 0) to (10, 10) counts as over the rectangle (8,
// 0) to (9, 1), though it does not cross it.
bool TTopLinAbscissa::IsOverRectangle(double x1, double y1, double x2, double y2, double tol) {
  return GetXmax() + tol >= x1 && GetXmin() - tol <= x2 && GetYmax() + tol >= y1 &&
         GetYmin() - tol <= y2;
}

// Direction does not matter: the same two points in reverse order also count as identical.
bool TTopLinAbscissa::IsIdenticalTo(TTopLinAbscissa* other) {
  bool same_begins, same_ends, begin_is_other_end, end_is_other_begin;
  IdentTest(other, same_begins, same_ends, begin_is_other_end, end_is_other_begin);
  return (same_begins && same_ends) || (begin_is_other_end && end_is_other_begin);
}

void TTopLinAbscissa::IdentTest(TTopLinAbscissa* other, bool& same_begins, bool& same_ends,
                                bool& begin_is_other_end, bool& end_is_other_begin) {
  const double x1 = GetX1(), y1 = GetY1(), x2 = GetX2(), y2 = GetY2();
  const double ox1 = other->GetX1(), oy1 = other->GetY1();
  const double ox2 = other->GetX2(), oy2 = other->GetY2();
  // Exact equality without a tolerance, which is met once snapping has copied the coordinates of
  // one point to another.
  same_begins = x1 == ox1 && y1 == oy1;
  same_ends = x2 == ox2 && y2 == oy2;
  begin_is_other_end = x1 == ox2 && y1 == oy2;
  end_is_other_begin = x2 == ox1 && y2 == oy1;
}

void TTopLinAbscissa::RemoveFromLine() {
  TPolyLineElement* line = GetLine();
  // The following vertices move down by one, so the old end vertex then sits at Index.
  if (line && Index >= 0 && Index < line->GetCoordsCount()) line->FreeElementIndex(Index);
}

TTopLinAbscissa* MakeLineAbscissa(TPolyLineElement* line, int32_t index, bool is_new) {
  auto* a = New<TTopLinAbscissa>();
  a->SetLine(line);
  a->Index = index;
  a->IsNew = is_new;
  return a;
}

void TTopLinAbscissa::DescribeProperties(PropertyBuilder<TTopLinAbscissa>& b) {
  using A = TTopLinAbscissa;
  b.Element<TPolyLineElement>("Line", &A::GetLine, &A::SetLine);
  b.Integer("LineNo", &A::GetLineNo, nullptr);
  b.Integer("Index", &A::Index, &A::Index);
  b.Element<TTopLinAbscissa>("NewAbscissa", &A::GetNewAbscissa, &A::SetNewAbscissa);
  b.Boolean("Swap", &A::Swap, &A::Swap);
  // The vertices are the line's: they are stored with it.
  b.Float("X1", &A::GetX1, &A::SetX1).StoredNever();
  b.Float("Y1", &A::GetY1, &A::SetY1).StoredNever();
  b.Float("X2", &A::GetX2, &A::SetX2).StoredNever();
  b.Float("Y2", &A::GetY2, &A::SetY2).StoredNever();
  b.Float("Xmin", &A::GetXmin, nullptr);
  b.Float("Ymin", &A::GetYmin, nullptr);
  b.Float("Xmax", &A::GetXmax, nullptr);
  b.Float("Ymax", &A::GetYmax, nullptr);
  b.Float("Length", &A::GetLength, nullptr);
  b.Boolean("IsMargin", &A::GetIsMargin, nullptr);
  b.Boolean("IsLast", &A::GetIsLast, nullptr);
  b.Boolean("IsFirst", &A::GetIsFirst, nullptr);
  b.Boolean("IsNewEnd", &A::IsNewEnd, &A::IsNewEnd);
  b.Boolean("FixedBegin", &A::FixedBegin, &A::FixedBegin);
  b.Boolean("FixedEnd", &A::FixedEnd, &A::FixedEnd);
  b.Boolean("IsNew", &A::IsNew, &A::IsNew);
  b.Boolean("IsDeleted", &A::IsDeleted, &A::IsDeleted);
}

}  // namespace ulmar
