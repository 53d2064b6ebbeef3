// Segments of a polyline: reading and moving its vertices, the snapping tests, splitting.
#include "geometry/joining/line_segments.h"
#include "index/index_test_support.h"

namespace ulmar::test {
namespace {

// Checks segment objects that hold a polyline and the index of the vertex they start at. They keep
// no coordinates of their own: a move or split made through a segment edits the line, and its
// other segments read the change. The cases go from reading and moving vertices to snapping ends
// onto points and segments, then to splitting and comparing. The fixture owns the segments that
// Segment() makes, so tests work with plain pointers.
class Segments : public IndexTest {
protected:
  TTopLinAbscissa* Segment(TPolyLineElement* line, int index) {
    auto* a = New<TTopLinAbscissa>();
    a->SetLine(line);
    a->Index = index;
    owned_.emplace_back(a);
    return a;
  }
  void TearDown() override {
    // Releases the segments while the base fixture is still set up; as members they would
    // otherwise outlive its TearDown.
    owned_.clear();
    IndexTest::TearDown();
  }
  std::vector<ElementPtr<TTopLinAbscissa>> owned_;
};

TEST_F(Segments, ReadsAndMovesTheLinesOwnVertices) {
  TPolyLineElement* line = Line({{0, 0}, {3, 4}, {3, 10}});
  TTopLinAbscissa* first = Segment(line, 0);
  TTopLinAbscissa* last = Segment(line, 1);
  EXPECT_EQ(first->GetX2(), 3);
  EXPECT_EQ(first->GetY2(), 4);
  EXPECT_DOUBLE_EQ(first->GetLength(), 5);
  EXPECT_TRUE(first->GetIsFirst());
  EXPECT_FALSE(first->GetIsLast());
  EXPECT_TRUE(last->GetIsLast());
  EXPECT_TRUE(last->GetIsMargin());
  // Vertex 1 is the begin of the second segment and the end of the first, so the first now runs
  // from (0, 0) to (-1, 7), with its smaller X at its end.
  last->SetX1(-1);
  last->SetY1(7);
  EXPECT_EQ(line->GetX(1), -1);
  EXPECT_EQ(first->GetX2(), -1);
  EXPECT_EQ(first->GetXmin(), -1);
  EXPECT_EQ(first->GetXmax(), 0);
  EXPECT_EQ(first->GetYmax(), 7);
  EXPECT_EQ(Segment(nullptr, 0)->GetLineNo(), -1);
  EXPECT_EQ(first->GetLineNo(), 0);  // a line without "Cislo" reads 0
}

TEST_F(Segments, PointSnappingAcceptsTheToleranceAndFixesOnlyThroughSegments) {
  TTopLinAbscissa* a = Segment(Line({{0, 0}, {10, 0}}), 0);
  TTopLinAbscissa* b = Segment(Line({{10.5, 0}, {20, 0}}), 0);
  EXPECT_FALSE(a->JoinToPoint(false, 10.5, 0, 0.4));
  EXPECT_TRUE(a->JoinToPoint(false, 10.25, 0, 0.25));  // the tolerance itself is accepted
  // Snapping to a bare point moves the end but leaves it free; only the snap to another segment's
  // point below fixes it.
  EXPECT_FALSE(a->FixedEnd);
  double d = 0, x = 0, y = 0;
  EXPECT_TRUE(a->IsJoinedPoint(false, b, true, 0.25, d, x, y));
  EXPECT_DOUBLE_EQ(d, 0.25);
  EXPECT_EQ(x, 10.5);
  EXPECT_TRUE(a->JoinToAbscPoint(false, b, true, 0.25));
  EXPECT_EQ(a->GetX2(), 10.5);
  EXPECT_TRUE(a->FixedEnd);
  x = y = 0;
  EXPECT_FALSE(a->IsJoinedPoint(false, b, false, 100, d, x, y));  // fixed now
  EXPECT_EQ(x, 20);  // the other point is given all the same
}

// Unlike point snapping, a distance equal to the tolerance misses here. The foot must also fall
// strictly inside the other segment: (11, 0.1) projects past its end, and (10, 0) lies on that
// end.
TEST_F(Segments, PointToSegmentCases) {
  struct Case {
    const char* name;
    TDoubleCoord p;
    bool fixed_begin, fixed_end;
    double tol;
    bool hit;
    TDoubleCoord foot;
  } cases[] = {
      {"inside", {5, 0.3}, false, false, 0.5, true, {5, 0}},
      {"at the tolerance", {5, 0.5}, false, false, 0.5, false, {}},
      {"beyond the segment", {11, 0.1}, false, false, 2, false, {}},
      {"on the other's end", {10, 0}, false, false, 1, false, {}},
      {"begin fixed tests the end", {5, 40}, true, false, 0.5, true, {6, 0}},
      {"both fixed", {5, 0.3}, true, true, 0.5, false, {}},
  };
  // The end point is 0.2 from the other segment, within each tolerance used, yet the cases whose
  // free begin misses expect no hit. So the end is tried only when the begin is fixed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTopLinAbscissa* other = Segment(Line({{0, 0}, {10, 0}}), 0);
    // The begin point is c.p; the end point lies just above (6, 0).
    TTopLinAbscissa* self = Segment(Line({c.p, {6, 0.2}}), 0);
    self->FixedBegin = c.fixed_begin;
    self->FixedEnd = c.fixed_end;
    double d = -1, x = 0, y = 0;
    // The query has to run first: JoinToAbsc moves and fixes the point it snaps, and a later query
    // would test the other end or none.
    EXPECT_EQ(self->IsJoinToAbsc(true, other, c.tol, d, x, y), c.hit);
    EXPECT_EQ(self->JoinToAbsc(true, other, c.tol, x, y), c.hit);
    if (!c.hit) continue;
    EXPECT_EQ(x, c.foot.X);
    EXPECT_EQ(y, c.foot.Y);
    const bool moved_begin = !c.fixed_begin;
    EXPECT_EQ(moved_begin ? self->GetY1() : self->GetY2(), 0);
    EXPECT_TRUE(moved_begin ? self->FixedBegin : self->FixedEnd);
  }
}

TEST_F(Segments, RelationToPoint) {
  TPolyLineElement* line = Line({{0, 0}, {10, 0}, {10, 10}});
  TTopLinAbscissa* s0 = Segment(line, 0);
  TTopLinAbscissa* s1 = Segment(line, 1);
  bool near = true, near_end = true;
  double x, y, fx, fy;
  // Another segment of the same line is never near, even with a tolerance of 100. Both flags start
  // as true, so the call itself must clear them.
  s0->RelationToPoint(s1, false, 100, near, near_end, x, y, fx, fy);
  EXPECT_FALSE(near);
  EXPECT_FALSE(near_end);

  TTopLinAbscissa* mid = Segment(Line({{4, 0.2}, {4, 5}}), 0);
  s0->RelationToPoint(mid, true, 0.5, near, near_end, x, y, fx, fy);
  EXPECT_TRUE(near);
  EXPECT_FALSE(near_end);
  EXPECT_EQ(fx, 4);
  EXPECT_EQ(fy, 0);
  // The point (9.9, 0.2) is about 0.22 from the end (10, 0), within 0.5, so it is near the end as
  // well; (4, 0.2) above is about 4 from the closer end.
  TTopLinAbscissa* by_end = Segment(Line({{9.9, 0.2}, {9.9, 5}}), 0);
  s0->RelationToPoint(by_end, true, 0.5, near, near_end, x, y, fx, fy);
  EXPECT_TRUE(near);
  EXPECT_TRUE(near_end);
  s0->RelationToPoint(s0, true, 0.5, near, near_end, x, y, fx, fy);
  EXPECT_FALSE(near);
}

TEST_F(Segments, SplittingTheLastSegmentAndRemovingAVertex) {
  TPolyLineElement* line = Line({{0, 0}, {10, 0}, {10, 10}});
  TTopLinAbscissa* last = Segment(line, 1);
  TTopLinAbscissa* piece = nullptr;
  last->CreateDividedWith(10, 4, piece);
  // Takes ownership before the assertion, which may leave the test early.
  ElementPtr<TTopLinAbscissa> own(piece);
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(line->GetCoordsCount(), 4);
  EXPECT_EQ(line->GetY(2), 4);
  EXPECT_EQ(line->GetY(3), 10);
  EXPECT_TRUE(piece->IsNew);
  EXPECT_TRUE(piece->GetIsLast());
  EXPECT_FALSE(last->GetIsLast());
  EXPECT_EQ(last->GetY2(), 4);
  EXPECT_EQ(piece->GetY1(), 4);
  // Removes the piece's begin vertex (10, 4), which undoes the split: vertex 2 is (10, 10) again.
  piece->RemoveFromLine();
  EXPECT_EQ(line->GetCoordsCount(), 3);
  EXPECT_EQ(line->GetY(2), 10);
}

TEST_F(Segments, IdentityInBothDirections) {
  TTopLinAbscissa* a = Segment(Line({{0, 0}, {1, 1}}), 0);
  TTopLinAbscissa* same = Segment(Line({{0, 0}, {1, 1}}), 0);
  TTopLinAbscissa* back = Segment(Line({{1, 1}, {0, 0}}), 0);
  // Coordinates are compared exactly, so a difference of 1e-12 is enough to make the segments
  // differ.
  TTopLinAbscissa* off = Segment(Line({{1, 1}, {0, 1e-12}}), 0);
  EXPECT_TRUE(a->IsIdenticalTo(same));
  EXPECT_TRUE(a->IsIdenticalTo(back));
  EXPECT_FALSE(a->IsIdenticalTo(off));
  bool sb, se, bo, eo;
  // The only ends that coincide are a's end and off's begin, both (1, 1), so just the last flag is
  // set.
  a->IdentTest(off, sb, se, bo, eo);
  EXPECT_FALSE(sb);
  EXPECT_FALSE(se);
  EXPECT_TRUE(bo == false && eo == true);
  // Touching the rectangle at its corner counts. In the next two calls the gap in X is 0.5, which
  // a tolerance of 0.4 leaves open and 0.5 just closes.
  EXPECT_TRUE(a->IsOverRectangle(1, 1, 2, 2, 0));
  EXPECT_FALSE(a->IsOverRectangle(1.5, 1, 2, 2, 0.4));
  EXPECT_TRUE(a->IsOverRectangle(1.5, 1, 2, 2, 0.5));
}

}  // namespace
}  // namespace ulmar::test
