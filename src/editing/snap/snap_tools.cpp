/*
 * Snaps a point (X, Y) to the nearest line within SnapDistance. DoIt clears the last result,
 * gathers candidate lines from the two quadtrees into a shared list, then tries their vertices
 * and, if none is near enough, their segments. Both searches share LastDistance, the best distance
 * so far, and leave the hit in SnapX, SnapY and the output.
 */
#include "editing/snap/snap_tools.h"

#include <cmath>
#include <limits>
#include <unordered_set>

#include "geometry/index/qtree_walker.h"
#include "geometry/layers/geometry_elements.h"
#include "geometry/plane/segments.h"
#include "geometry/shapes/poly_elements.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TSnapTool, "snap_tools")
ULMAR_DEFINE_CLASS(TPointLineSnapTool, "snap_tools")

void TSnapTool::DescribeProperties(PropertyBuilder<TSnapTool>& b) {
  using T = TSnapTool;
  b.Float("SnapDistance", &T::SnapDistance, &T::SnapDistance);
  b.Boolean("Snapped", &T::Snapped, &T::Snapped);
  b.Float("X", &T::X, &T::X);
  b.Float("SnapX", &T::SnapX, &T::SnapX);
  b.Float("SnapY", &T::SnapY, &T::SnapY);
  b.Integer("SnapStatus", &T::SnapStatus, &T::SnapStatus);
  b.Float("Y", &T::Y, &T::Y);
}

void TPointLineSnapTool::DescribeProperties(PropertyBuilder<TPointLineSnapTool>& b) {
  using T = TPointLineSnapTool;
  b.Element<TRectEntityQTree>("FrameQT", &T::GetFrameQT, &T::SetFrameQT);
  b.Element<TElement>("TabuElement", &T::GetTabuElement, &T::SetTabuElement);
  b.Element<TRectEntityQTree>("SnapQT", &T::GetSnapQT, &T::SetSnapQT);
  b.Element<TQuickEntity>("SnapLines", &T::GetSnapLines, nullptr);
  b.Boolean("SnapToPoint", &T::SnapToPoint, &T::SnapToPoint);
  b.Boolean("SnapToLine", &T::SnapToLine, &T::SnapToLine);
  b.Boolean("SnapToLinePoint", &T::SnapToLinePoint, &T::SnapToLinePoint);
  b.Boolean("SnapToLineBody", &T::SnapToLineBody, &T::SnapToLineBody);
  b.Integer("SnapIndex", &T::SnapIndex, &T::SnapIndex);
}

void TPointLineSnapTool::BeforeDestruction() {
  if (snap_lines_) snap_lines_->Clear();
  snap_lines_.reset();
  inherited::BeforeDestruction();
}

// Made on first use, so the tool's methods can rely on the list without a null check.
TQuickEntity* TPointLineSnapTool::GetSnapLines() {
  if (!snap_lines_) snap_lines_.reset(New<TQuickEntity>());
  return snap_lines_.get();
}

void TPointLineSnapTool::DoIt() {
  TTool::DoIt();
  // The old result is cleared before the early returns, so a run without a frame tree or with
  // SnapToLine off ends as not snapped.
  Snapped = false;
  SnapStatus = 0;
  SnapIndex = -1;
  SetOutput(nullptr);
  if (!GetFrameQT()) return;
  // Every candidate within the distance beats the seed, also one at distance 0 when the
  // distance is 0 (a seed of twice the distance would refuse it).
  LastDistance = std::numeric_limits<double>::infinity();
  if (!SnapToLine) return;
  FindLinesInFrame();
  // A vertex wins over a nearer segment: with SnapDistance 5, a vertex at 4 is taken although a
  // segment passes at 1.
  if (SnapToLinePoint) {
    TrySnapToLinePoint();
    if (Snapped) {
      SnapStatus = 1;
      return;
    }
  }
  // Reached only without a vertex hit, so LastDistance is still infinite and SnapIndex still -1.
  if (SnapToLineBody) {
    TrySnapToLineBody();
    if (Snapped) SnapStatus = 2;
  }
}

void TPointLineSnapTool::AddLinesOf(TRectEntityQTree* tree) {
  if (!tree) return;
  TQuickEntity* lines = GetSnapLines();
  // A line stored in several leaves comes once for each: it is a candidate once.
  std::unordered_set<TElement*> seen;
  // Lines found in the first tree are entered too, so one that lies in both trees is added once.
  for (int i = 0; i < lines->ElementsCount(); ++i) seen.insert(lines->Get(i));
  const double d = SnapDistance;
  TQTreeWalker walker;
  for (TElement* e = walker.GetFirstElementForRectangle(tree, X - d, Y - d, X + d, Y + d, 1.0); e;
       e = walker.GetNextElement()) {
    // The element may be a polyline itself or carry one as its geometry; anything else is passed
    // over.
    TElement* line = ElementAs<TPolyLineElement>(e);
    if (!line)
      if (auto* g = ElementAs<TGeometryElement>(e))
        line = ElementAs<TPolyLineElement>(g->GetGeometry());
    if (line && seen.insert(line).second) lines->AddElement(line);
  }
}

void TPointLineSnapTool::FindLinesInFrame() {
  // The list belongs to one position of the point, so the lines of the last run must go.
  GetSnapLines()->Clear();
  if (!GetFrameQT()) return;
  AddLinesOf(GetFrameQT());
  AddLinesOf(GetSnapQT());
}

template <class F>
void TPointLineSnapTool::ForEachCandidate(F&& visit) {
  // Passes over the tabu element, which therefore never becomes a snap target, though it stays in
  // the list.
  TQuickEntity* lines = GetSnapLines();
  for (int l = 0; l < lines->ElementsCount(); ++l)
    if (auto* line = ElementAs<TPolyLineElement>(lines->Get(l)); line && line != tabu_.Get())
      visit(line);
}

void TPointLineSnapTool::TrySnapToLinePoint() {
  Snapped = false;
  const double d = SnapDistance;
  ForEachCandidate([&](TPolyLineElement* line) {
    const int n = line->GetCoordsCount();
    for (int i = 0; i < n; ++i) {
      const double vx = line->GetX(i), vy = line->GetY(i);
      // A cheap test on the square before the root is taken. With d = 5, an offset of (4, 4)
      // passes here and fails below, its distance being about 5.66.
      if (std::fabs(vx - X) > d || std::fabs(vy - Y) > d) continue;
      const double r = std::hypot(vx - X, vy - Y);
      // A distance equal to d still snaps. Of equally near vertices the first one found stays.
      if (r > d || r >= LastDistance) continue;
      Snapped = true;
      LastDistance = r;
      SetOutput(line);
      SnapX = vx;
      SnapY = vy;
      SnapIndex = i;
    }
  });
}

void TPointLineSnapTool::TrySnapToLineBody() {
  Snapped = false;
  const double d = SnapDistance;
  ForEachCandidate([&](TPolyLineElement* line) {
    const int n = line->GetCoordsCount();
    // A line with fewer than two vertices has no segment and is skipped.
    for (int i = 0; i + 1 < n; ++i) {
      const double x1 = line->GetX(i), y1 = line->GetY(i);
      const double x2 = line->GetX(i + 1), y2 = line->GetY(i + 1);
      // Leaves out segments whose bounding box misses the square around the point.
      if (std::max(x1, x2) < X - d || std::min(x1, x2) > X + d || std::max(y1, y2) < Y - d ||
          std::min(y1, y2) > Y + d)
        continue;
      bool on_segment = false;
      double fx = 0, fy = 0, r = 0;
      DejVztahyBod_Usecka(X, Y, x1, y1, x2, y2, on_segment, fx, fy, r);
      // A result outside the segment is dropped however small r is; the ends are matched by the
      // vertex search.
      if (!on_segment || r > d || r >= LastDistance) continue;
      Snapped = true;
      LastDistance = r;
      SetOutput(line);
      SnapX = fx;
      SnapY = fy;
    }
  });
}

}  // namespace ulmar
