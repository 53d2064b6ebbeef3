/*
 * Fits the segments of a new line to the old segments around it, all in one shared list whose
 * leading run is the new line. TJoinerTool::DoIt walks that run and calls JoinSegment, which snaps
 * points, splits segments or sets marks. The joiners depend on each other's results: the point
 * joiner's FixedBegin and FixedEnd stop the next one from moving those points again, and
 * TAbscAbscJoiner compares without tolerance, so snapping must be finished before it runs. Its
 * AfterSegments finally removes splits that did not become cuts.
 */
#include "geometry/joining/joiners.h"

#include "geometry/plane/points.h"
#include "geometry/plane/predicates.h"
#include "model/core/world_hooks.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TJoinerTool, "line_joining")
ULMAR_DEFINE_CLASS(TPoinPointJoiner, "line_joining")
ULMAR_DEFINE_CLASS(TNewPointOldAbscJoiner, "line_joining")
ULMAR_DEFINE_CLASS(TAbscPoint, "line_joining")
ULMAR_DEFINE_CLASS(TPointsLine, "line_joining")
ULMAR_DEFINE_CLASS(TNewAbscOldPointJoiner, "line_joining")
ULMAR_DEFINE_CLASS(TAbscAbscJoiner, "line_joining")

// ---- the common loop ----

void TJoinerTool::DoIt() {
  TTool::DoIt();
  auto* list = dynamic_cast<TLinesAbscEntity*>(GetInput());
  if (!list || list->ElementsCount() == 0) return;
  TPolyLineElement* first = list->GetLine(0);
  const bool progress = list->ElementsCount() > 200;
  if (progress) StartProgress(Caption(), 0, list->ElementsCount());
  const ProgressScope end(this, progress);
  // Size and line are read anew on each pass because JoinSegment may insert segments; the run ends
  // at the first segment of another line.
  for (int i = 0; i < list->ElementsCount() && list->GetLine(i) == first; ++i) {
    if (progress && i % 10 == 0) {
      SetProgress(i);
      SetProgressText(StepText() + std::to_string(i));
      ProcessPendingMessages();
    }
    JoinSegment(list, i);
  }
  AfterSegments(list);
  if (progress) SetProgressText("OK.");
}

int TJoinerTool::FirstCandidate(TLinesAbscEntity* list, int i, bool self_test) {
  // With the new line at positions 0 to 4 and i = 2, the scan starts at 3 with self_test and at 5
  // without. The end of the run is looked up on each call, since earlier splits move it.
  return self_test ? i + 1 : list->GetLastAbscIndexForSameLine(0) + 1;
}

bool TJoinerTool::Near(TTopLinAbscissa* cur, TTopLinAbscissa* o, double tol) {
  return cur->IsOverRectangle(o->GetXmin(), o->GetYmin(), o->GetXmax(), o->GetYmax(), tol);
}

// ---- point to point ----

void TPoinPointJoiner::Search(TLinesAbscEntity* list, TTopLinAbscissa* cur, int from, int to,
                              bool fix) {
  // The end of a segment is the begin of the next, so only the last segment offers its end. A line
  // of three segments searches with four vertices, or with just its two outer ones under OnlyEnds.
  const bool use_begin = !OnlyEnds || cur->GetIsFirst();
  const bool use_end = cur->GetIsLast();
  double begin_dist = 1e30, end_dist = 1e30;
  double bx = 0, by = 0, ex = 0, ey = 0;
  bool begin_found = false, end_found = false;
  for (int o = from; o <= to && o < list->ElementsCount(); ++o) {
    TTopLinAbscissa* other = list->GetAbsc(o);
    if (!other || !Near(cur, other, SnapDistance)) continue;
    // All vertices of the old line: a first segment offers its begin, every one its end.
    for (int k = 0; k < 2; ++k) {
      const bool other_first = k == 0;
      if (other_first && !other->GetIsFirst()) continue;
      double d, x, y;
      // The comparison is strict, so among equally distant vertices the first one found wins.
      if (use_begin && cur->IsJoinedPoint(true, other, other_first, SnapDistance, d, x, y) &&
          d < begin_dist) {
        begin_dist = d, bx = x, by = y, begin_found = true;
      }
      if (use_end && cur->IsJoinedPoint(false, other, other_first, SnapDistance, d, x, y) &&
          d < end_dist) {
        end_dist = d, ex = x, ey = y, end_found = true;
      }
    }
  }
  // The point moves only after the whole scan, so all candidates are measured from its original
  // position. It becomes fixed only if the move succeeds and the target is on an old line.
  if (begin_found && cur->JoinToPoint(true, bx, by, SnapDistance) && fix) cur->FixedBegin = true;
  if (end_found && cur->JoinToPoint(false, ex, ey, SnapDistance) && fix) cur->FixedEnd = true;
}

void TPoinPointJoiner::JoinSegment(TLinesAbscEntity* list, int& i) {
  TTopLinAbscissa* cur = list->GetAbsc(i);
  const int last = list->GetLastAbscIndexForSameLine(0);
  // The line's own later vertices come first and leave no fixed mark; the search among old lines
  // follows and so has the last word on the position. Search inserts nothing, so last holds for
  // both calls.
  if (SelfTest) Search(list, cur, i + 1, last, false);
  Search(list, cur, last + 1, list->ElementsCount() - 1, true);
}

void TPoinPointJoiner::DescribeProperties(PropertyBuilder<TPoinPointJoiner>& b) {
  using J = TPoinPointJoiner;
  b.Float("SnapDistance", &J::SnapDistance, &J::SnapDistance);
  b.Boolean("OnlyEnds", &J::OnlyEnds, &J::OnlyEnds);
  b.Boolean("SelfTest", &J::SelfTest, &J::SelfTest);
}

// ---- new points onto old segments ----

void TNewPointOldAbscJoiner::JoinSegment(TLinesAbscEntity* list, int& i) {
  TTopLinAbscissa* cur = list->GetAbsc(i);
  if (OnlyEnds && !cur->GetIsMargin()) return;
  for (int o = FirstCandidate(list, i, SelfTest); o < list->ElementsCount(); ++o) {
    TTopLinAbscissa* other = list->GetAbsc(o);
    if (!other || !Near(cur, other, SnapDistance)) continue;
    double x, y;
    // JoinToAbsc is called before DivideOldLine is looked at: the flag decides only whether the
    // old segment is split, not whether the point is joined.
    if (!cur->FixedBegin && (!OnlyEnds || cur->GetIsFirst()) &&
        cur->JoinToAbsc(true, other, SnapDistance, x, y) && DivideOldLine) {
      TTopLinAbscissa* part = nullptr;
      other->CreateDividedWith(x, y, part);
      // The scan goes on with the second part.
      if (part) list->InsertAbsc(o + 1, part);
    }
    // If the begin has just split the old segment, other is now its first part, and the second
    // part is tried on the next pass.
    if (cur->GetIsLast() && !cur->FixedEnd && cur->JoinToAbsc(false, other, SnapDistance, x, y) &&
        DivideOldLine) {
      TTopLinAbscissa* part = nullptr;
      other->CreateDividedWith(x, y, part);
      // The second part starts at the point just placed, so the scan steps over it.
      if (part) {
        list->InsertAbsc(o + 1, part);
        ++o;
      }
    }
  }
}

void TNewPointOldAbscJoiner::DescribeProperties(PropertyBuilder<TNewPointOldAbscJoiner>& b) {
  using J = TNewPointOldAbscJoiner;
  b.Float("SnapDistance", &J::SnapDistance, &J::SnapDistance);
  b.Boolean("DivideOldLine", &J::DivideOldLine, &J::DivideOldLine);
  b.Boolean("OnlyEnds", &J::OnlyEnds, &J::OnlyEnds);
  b.Boolean("SelfTest", &J::SelfTest, &J::SelfTest);
}

// ---- new segments through old vertices ----

void TAbscPoint::DescribeProperties(PropertyBuilder<TAbscPoint>& b) {
  using P = TAbscPoint;
  b.Float("X", &P::X, &P::X);
  b.Float("Y", &P::Y, &P::Y);
  b.Float("FX", &P::FX, &P::FX);
  b.Float("FY", &P::FY, &P::FY);
  b.Element<TPolyLineElement>("Line", &P::GetLine, &P::SetLine);
}

double TPointsLine::StartDist(int i) {
  TAbscPoint* p = GetPoint(i);
  return p ? Distance(X0, Y0, p->FX, p->FY) : 0;
}

void TPointsLine::AddPoint(TTopLinAbscissa* absc, bool first, double fx, double fy) {
  if (!absc) return;
  auto* p = New<TAbscPoint>();
  // X and Y keep the old vertex, where the cut will be made; the foot FX, FY serves only to sort
  // the points along the new segment.
  p->X = first ? absc->GetX1() : absc->GetX2();
  p->Y = first ? absc->GetY1() : absc->GetY2();
  p->FX = fx;
  p->FY = fy;
  p->SetLine(absc->GetLine());
  const double d = Distance(X0, Y0, fx, fy);
  // The strict test puts a point behind those at the same distance: with 2 and 5 in the list, a 3
  // goes between them and another 5 goes last.
  for (int i = 0; i < ElementsCount(); ++i)
    if (StartDist(i) > d) return InsertElement(i, p);
  AddElement(p);
}

void TPointsLine::DescribeProperties(PropertyBuilder<TPointsLine>& b) {
  b.Float("X0", &TPointsLine::X0, &TPointsLine::X0);
  b.Float("Y0", &TPointsLine::Y0, &TPointsLine::Y0);
}

void TNewAbscOldPointJoiner::JoinSegment(TLinesAbscEntity* list, int& i) {
  TTopLinAbscissa* cur = list->GetAbsc(i);
  ElementPtr<TPointsLine> points(New<TPointsLine>());
  points->X0 = cur->GetX1();
  points->Y0 = cur->GetY1();
  for (int o = FirstCandidate(list, i, SelfTest); o < list->ElementsCount(); ++o) {
    TTopLinAbscissa* other = list->GetAbsc(o);
    // The next segment of the same line shares a vertex with this one, which would otherwise count
    // as an old vertex nearby.
    if (!other || (o == i + 1 && other->GetLine() == cur->GetLine())) continue;
    if (!Near(cur, other, SnapDistance)) continue;
    for (int k = 0; k < 2; ++k) {
      const bool other_first = k == 0;
      // Each segment offers its begin and only the last one its end, so every vertex of an old
      // line is tried once.
      if (!other_first && !other->GetIsLast()) continue;
      bool near = false, near_end = false;
      double x, y, fx, fy;
      cur->RelationToPoint(other, other_first, SnapDistance, near, near_end, x, y, fx, fy);
      // Vertices reported near an end of the segment are left out, so the cuts made here lie in
      // its interior.
      if (near && !near_end) points->AddPoint(other, other_first, fx, fy);
    }
  }
  // The cuts run from the begin onwards, each in the part left by the previous one, which is why
  // the points must be sorted. Old vertices (3, 1) and (7, 0) turn (0, 0)-(10, 0) into (0, 0)-(3,
  // 1), (3, 1)-(7, 0) and (7, 0)-(10, 0): the new line bends to the vertex itself, not to its
  // foot.
  TTopLinAbscissa* part = cur;
  for (int k = 0; k < points->ElementsCount(); ++k) {
    TAbscPoint* p = points->GetPoint(k);
    // A vertex two old lines share is met twice: one cut there is enough.
    if ((p->X == part->GetX1() && p->Y == part->GetY1()) ||
        (p->X == part->GetX2() && p->Y == part->GetY2()))
      continue;
    TTopLinAbscissa* next = nullptr;
    part->CreateDividedWith(p->X, p->Y, next);
    if (!next) break;
    // Both marks are needed: TAbscAbscJoiner::AfterSegments deletes a segment that is IsNew
    // without being IsNewEnd.
    next->IsNew = true;
    next->IsNewEnd = true;
    list->InsertAbsc(i + 1, next);
    part = next;
    // Moving i over the inserted part lets DoIt go on behind it, so the parts are not searched for
    // old vertices again.
    ++i;
  }
}

void TNewAbscOldPointJoiner::DescribeProperties(PropertyBuilder<TNewAbscOldPointJoiner>& b) {
  using J = TNewAbscOldPointJoiner;
  b.Float("SnapDistance", &J::SnapDistance, &J::SnapDistance);
  b.Boolean("SelfTest", &J::SelfTest, &J::SelfTest);
}

// ---- segment to segment ----

namespace {

// Marks a cut at the begin of the segment after position o when it continues o's line.
void MarkCutAfter(TLinesAbscEntity* list, int o) {
  TTopLinAbscissa* a = list->GetAbsc(o);
  TTopLinAbscissa* next = o + 1 < list->ElementsCount() ? list->GetAbsc(o + 1) : nullptr;
  // The neighbour in the list may belong to another line, so both the line and the consecutive
  // Index are tested before it is marked.
  if (a && next && next->GetLine() == a->GetLine() && next->Index == a->Index + 1)
    next->IsNewEnd = true;
}

// Splits the segment at position pos at (x, y) unless the point is one of its ends; the new
// part follows it and starts a piece. Answers how many segments were inserted.
int SplitAt(TLinesAbscEntity* list, int pos, double x, double y) {
  TTopLinAbscissa* a = list->GetAbsc(pos);
  // Splitting at an end would leave a part without length. The comparison is exact, and the 0
  // keeps the callers' positions right.
  if ((x == a->GetX1() && y == a->GetY1()) || (x == a->GetX2() && y == a->GetY2())) return 0;
  TTopLinAbscissa* part = nullptr;
  a->CreateDividedWith(x, y, part);
  if (!part) return 0;
  part->IsNewEnd = true;
  list->InsertAbsc(pos + 1, part);
  return 1;
}

// A cut of the line at a vertex (x, y) that is an end of the segment at pos.
void MarkCutAtEnd(TLinesAbscEntity* list, int pos, double x, double y) {
  TTopLinAbscissa* a = list->GetAbsc(pos);
  if (x == a->GetX1() && y == a->GetY1()) {
    // The line starts at this vertex anyway, so there is nothing to cut; the same holds for the
    // last end below.
    if (!a->GetIsFirst()) a->IsNewEnd = true;
  } else if (x == a->GetX2() && y == a->GetY2()) {
    if (!a->GetIsLast()) MarkCutAfter(list, pos);
  }
}

}  // namespace

void TAbscAbscJoiner::JoinSegment(TLinesAbscEntity* list, int& i) {
  TTopLinAbscissa* cur = list->GetAbsc(i);
  for (int o = FirstCandidate(list, i, SelfTest); o < list->ElementsCount(); ++o) {
    TTopLinAbscissa* other = list->GetAbsc(o);
    if (!other || !Near(cur, other, 0)) continue;
    bool same_begins, same_ends, begin_is_other_end, end_is_other_begin;
    cur->IdentTest(other, same_begins, same_ends, begin_is_other_end, end_is_other_begin);
    const bool same_way = same_begins && same_ends;
    const bool reversed = begin_is_other_end && end_is_other_begin;
    if (same_way || reversed) {
      // The new segment gives way to the old one it coincides with, and Swap records that they run
      // in opposite directions. The scan stops at the first such match.
      cur->IsDeleted = true;
      cur->Swap = !same_way;
      cur->SetNewAbscissa(other);
      // The old line is cut where the new line leaves it.
      const bool at_other_begin = same_way ? cur->GetIsFirst() : cur->GetIsLast();
      const bool at_other_end = same_way ? cur->GetIsLast() : cur->GetIsFirst();
      if (at_other_begin && !other->GetIsFirst()) other->IsNewEnd = true;
      if (at_other_end && !other->GetIsLast()) MarkCutAfter(list, o);
      return;
    }
    const TSegmentMeeting m =
        MeetSegments(cur->GetX1(), cur->GetY1(), cur->GetX2(), cur->GetY2(), other->GetX1(),
                     other->GetY1(), other->GetX2(), other->GetY2());
    if (m.kind == TSegmentMeeting::Overlap) {
      // Each is cut at the other's ends inside it; the same old segment is then tried again
      // against the shortened new one (the shared part is now identical), and the new parts
      // meet it in their turn.
      const int before = list->ElementsCount();
      int pos = i;
      // The cuts have to be ordered along the segment, since each is made in the part left by the
      // one before. For (0, 0)-(10, 0) at 0 and (4, 0)-(14, 0) at 5, the new segment is cut at (4,
      // 0), o becomes 6, and the old one is cut at (10, 0). The part (4, 0)-(10, 0) now exists in
      // both lines.
      for (int k = 0; k < m.p_cuts; ++k) pos += SplitAt(list, pos, m.px[k], m.py[k]);
      o += pos - i;
      int opos = o;
      for (int k = 0; k < m.q_cuts; ++k) opos += SplitAt(list, opos, m.qx[k], m.qy[k]);
      // Stepping back is allowed only when something was inserted; otherwise the same pair would
      // be tried forever.
      if (list->ElementsCount() != before) --o;
      continue;
    }
    // A shared vertex is marked on the segments that begin there. Where a segment only ends at it,
    // the following segment of that line finds the vertex as its own begin, so equal ends need no
    // branch.
    if (same_begins) {
      if (!cur->GetIsFirst()) cur->IsNewEnd = true;
      if (!other->GetIsFirst()) other->IsNewEnd = true;
    } else if (begin_is_other_end) {
      if (!cur->GetIsFirst()) cur->IsNewEnd = true;
    } else if (end_is_other_begin) {
      // Consecutive segments of the new line always share this vertex, which is no reason to cut.
      const bool next_of_cur = other->GetLine() == cur->GetLine() && o == i + 1;
      if (!other->GetIsFirst() && !next_of_cur) other->IsNewEnd = true;
    } else if (!same_ends && m.kind == TSegmentMeeting::Point) {
      // A crossing, or an end of one lying inside the other: each is cut there, or marked
      // when the point is its own vertex.
      MarkCutAtEnd(list, i, m.x, m.y);
      // For each segment either the mark or the split takes effect, as SplitAt refuses a point
      // that is an end. The new part stays behind i and gets its own turn in DoIt, while o moves
      // along to stay on the same old segment.
      const int added = SplitAt(list, i, m.x, m.y);
      o += added;
      MarkCutAtEnd(list, o, m.x, m.y);
      o += SplitAt(list, o, m.x, m.y);
    }
  }
}

void TAbscAbscJoiner::AfterSegments(TLinesAbscEntity* list) {
  TPolyLineElement* first = list->GetLine(0);
  for (int i = 0; i < list->ElementsCount() && list->GetLine(i) == first; ++i) {
    TTopLinAbscissa* a = list->GetAbsc(i);
    TTopLinAbscissa* n = a->GetNewAbscissa();
    // A reference to a segment that the loop below deletes has to be dropped before the deletion.
    if (n && n->IsNew && !n->IsNewEnd) a->SetNewAbscissa(nullptr);
  }
  // A split vertex that did not become a cut point goes again.
  for (int i = list->ElementsCount() - 1; i >= 1; --i) {
    // Going backwards, a deletion shifts only positions already visited. Position 0 is left alone,
    // as it has no segment before it.
    TTopLinAbscissa* a = list->GetAbsc(i);
    if (a && a->IsNew && !a->IsNewEnd) list->DeleteAbsc(i);
  }
}

}  // namespace ulmar
