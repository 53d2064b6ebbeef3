// Polylines, points and texts: lengths, points at a length (against Boost.Geometry), hit
// tests at the tolerance, origin bits and the division of a shared line.
#include <gtest/gtest.h>

#include <boost/geometry.hpp>
#include <cmath>
#include <random>

#include "geometry/plane/angles.h"
#include "geometry/shapes/line_chain.h"
#include "geometry_test_support.h"
#include "model/core/ulmar_message.h"

namespace ulmar::test {
namespace {

namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
using BLine = bg::model::linestring<BPoint>;

using Polylines = GeometryTest;

// The label sits at half the length, (5, 0), and its angle is the line's direction plus pi/2. The
// direction +x reads as 2 pi and not 0, so the sum stays above 2 pi and is not reduced.
TEST_F(Polylines, LengthAreaAndLabel) {
  ElementPtr<TPolyLineElement> line(MakePoly<TPolyLineElement>({{0, 0}, {10, 0}}));
  EXPECT_EQ(line->GetLength(), 10);
  EXPECT_EQ(line->GetArea(), 0);
  EXPECT_EQ(line->GetPropertyStringByName("CoordsCount"), "2");
  double x, y, angle;
  line->GiveLabelProps(x, y, angle);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(angle, kTwoPi + kPi / 2) << "+x has ATan2M 2 pi";
  // Stores in the line the values that GiveLabelProps only returned.
  line->CalculateLabelProps();
  EXPECT_EQ(line->GetRefX(), 5);
  EXPECT_EQ(line->Angle, kTwoPi + kPi / 2);
  line->AddXY(10, 5);
  EXPECT_EQ(line->GetLastLength(), 5);
  EXPECT_EQ(line->GetLength(), 15);
  // The direction flag only turns the sign of the area from the beginning, not its size.
  EXPECT_EQ(line->GetAreaFromBegin(true), -line->GetAreaFromBegin(false));
}

// Covers the edges of the length range. No vertex gives zeros, a single vertex gives itself with
// angle 0, and a length beyond the end gives the last vertex with angle 0, which sets it apart
// from a length exactly at the end.
TEST_F(Polylines, PointAtALength) {
  struct Case {
    const char* name;
    std::vector<TDoubleCoord> vertices;
    double l;
    double x, y, angle;
  };
  const double up = kPi / 2 + kPi / 2;  // the direction +y (pi/2), plus pi/2
  const Case cases[] = {
      {"no vertex", {}, 0, 0, 0, 0},
      {"no vertex, beyond", {}, 5, 0, 0, 0},
      {"one vertex", {{3, 4}}, 0, 3, 4, 0},
      {"one vertex, beyond", {{3, 4}}, 1, 3, 4, 0},
      {"below the length", {{0, 0}, {0, 10}, {10, 10}}, 4, 0, 4, up},
      {"on a vertex", {{0, 0}, {0, 10}, {10, 10}}, 10, 0, 10, kTwoPi + kPi / 2},
      // At exactly the whole length the last vertex and the last segment's angle.
      {"at the whole length", {{0, 0}, {0, 10}, {10, 10}}, 20, 10, 10, kTwoPi + kPi / 2},
      {"beyond the length", {{0, 0}, {0, 10}, {10, 10}}, 20.5, 10, 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ElementPtr<TPolyLineElement> line(MakePoly<TPolyLineElement>(c.vertices));
    // The outputs start at -1 so that a case expecting 0 fails if the call leaves them unwritten.
    double x = -1, y = -1, angle = -1;
    line->GivePointPropsForLength(c.l, x, y, angle);
    EXPECT_NEAR(x, c.x, 1e-12);
    EXPECT_EQ(y, c.y);
    EXPECT_EQ(angle, c.angle);
  }
}

// The seed is fixed, so a failing round number can be run again. The coordinates lie around (-7e5,
// -1.1e6), where doubles are coarser than near the origin; hence 1e-6 for the points and a
// relative 1e-9 for the length.
TEST_F(Polylines, PointAtALengthAgainstBoostLineInterpolate) {
  std::mt19937_64 rng(2120);
  std::uniform_real_distribution<double> coord(-1000, 1000), fraction(0, 1);
  for (int r = 0; r < 500; ++r) {
    ElementPtr<TPolyLineElement> line(New<TPolyLineElement>());
    BLine b;
    // From 2 to 10 vertices, so there is at least one segment to interpolate on.
    const int n = 2 + r % 9;
    for (int i = 0; i < n; ++i) {
      const double x = coord(rng) - 7e5, y = coord(rng) - 1.1e6;
      line->AddXY(x, y);
      b.push_back(BPoint(x, y));
    }
    const double length = line->GetLength();
    ASSERT_NEAR(length, bg::length(b), 1e-9 * length);
    // Every tenth round asks for exactly the whole length, which a random fraction would hardly
    // ever hit.
    const double l = r % 10 == 0 ? length : fraction(rng) * length;
    BPoint expected;
    bg::line_interpolate(b, l, expected);
    double x, y, angle;
    line->GivePointPropsForLength(l, x, y, angle);
    EXPECT_NEAR(x, expected.x(), 1e-6) << r;
    EXPECT_NEAR(y, expected.y(), 1e-6) << r;
    // Directions are above 0 (+x reads 2 pi), so with pi/2 added the angle must exceed pi/2. An
    // angle of 0 would mean that the length was taken as beyond the end, which the rounds at the
    // whole length could run into.
    EXPECT_GT(angle, kPi / 2) << r;
  }
}

// An index past the end reads as 0 and a write there is dropped: SetX(5, 99) leaves the last
// vertex at 5.
TEST_F(Polylines, VertexAccessOutOfRange) {
  ElementPtr<TPolyLineElement> line(MakePoly<TPolyLineElement>({{1, 2}, {3, 4}, {5, 6}}));
  EXPECT_EQ(line->GetX(5), 0);
  line->SetX(5, 99);
  EXPECT_EQ(line->GetX(2), 5);
  line->SetY(1, 40);
  EXPECT_EQ(line->GetY(1), 40);
  EXPECT_EQ(line->GetMaxY(), 6) << "setting a vertex does not update the rectangle";
  double x, y;
  // With three vertices, index 0 counted backwards is vertex 2, so x is 5. Index 3 is one past the
  // end and sets both outputs to 0.
  line->GetOrientedCoord(0, false, x, y);
  EXPECT_EQ(x, 5) << "not forward: counted from the last vertex";
  line->GetOrientedCoord(3, true, x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  line->InsertXY(0, -1, -1);
  EXPECT_EQ(line->GetX(0), -1);
}

TEST_F(Polylines, AddPolyLineSharesTheVertexObjects) {
  ElementPtr<TPolyLineElement> line(MakePoly<TPolyLineElement>({{0, 0}, {1, 0}, {1, 1}}));
  {
    // The block ends the area's life before the line is read again, so a vertex freed together
    // with the area would show up in the last check.
    ElementPtr<TAreaElement> area(New<TAreaElement>());
    area->AddPolyLine(line.get(), false);
    ASSERT_EQ(area->GetCoordsCount(), 3);
    // Added backwards, the area's vertex 0 is the line's vertex 2. The pointers are compared,
    // since equal coordinates would also fit copies.
    EXPECT_EQ(area->GetCoordElement(0), line->GetCoordElement(2));
    EXPECT_EQ(area->GetCoordElement(2), line->GetCoordElement(0));
  }
  EXPECT_EQ(line->GetX(1), 1) << "the vertices outlive the area that shared them";
}

// Two rules meet here: the distance to a segment must be below the tolerance, while a vertex
// exactly at the tolerance still counts. The point (11, 11) is 1 away from (10, 10) on each axis
// and about 1.414 in a straight line, so 1.5 reaches it.
TEST_F(Polylines, HitTestsAtAndJustInsideTheTolerance) {
  ElementPtr<TPolyLineElement> line(MakePoly<TPolyLineElement>({{0, 0}, {10, 0}, {10, 10}}));
  struct Case {
    double x, y, t;
    bool hit;
  };
  const Case cases[] = {
      {5, 1, 1, false},        // the foot is exactly the tolerance away: strict
      {5, 0.999999, 1, true},  // just inside
      {-1, 0, 1, true},        // a vertex at the tolerance: InTolerance is closed
      {-1.000001, 0, 1, false},
      {11, 11, 1.5, true},  // near the last vertex, beyond the segment's foot
      {20, 5, 1, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(line->IsHitByXY(c.x, c.y, c.t), c.hit) << c.x << "," << c.y << " t " << c.t;

  // Unlike a polyline's vertex, a point element exactly at the tolerance is missed: (3, 5) lies 1
  // from (3, 4).
  ElementPtr<TPointElement> point(New<TPointElement>());
  point->SetMinX(3);
  point->SetMinY(4);
  EXPECT_EQ(point->GetMaxX(), 3) << "a point's rectangle stays degenerate";
  EXPECT_FALSE(point->IsHitByXY(3, 5, 1)) << "exactly at the tolerance";
  EXPECT_TRUE(point->IsHitByXY(3, 4.999999, 1));
  EXPECT_TRUE(point->IsHitByXY(3, 4.5, -1)) << "the tolerance's magnitude counts";
  EXPECT_EQ(point->GetSimpleGeometryByXY(3, 4, 0.1), point.get());

  // A text is hit by its closed rectangle alone. The corner counts at tolerance 0, and 0.1 outside
  // is a miss even at tolerance 10.
  ElementPtr<TTextElement> text(New<TTextElement>());
  text->GetRect()->SetDoubleRect({0, 0, 4, 1});
  EXPECT_TRUE(text->IsHitByXY(4, 1, 0));
  EXPECT_FALSE(text->IsHitByXY(4.1, 1, 10));
}

// The first segment's box is 0..10 on both axes, so the region (8, 1)-(9, 2) counts although the
// line passes x = 8 at y = 8. A single vertex has no segment and so no box, even with the region
// all around it.
TEST_F(Polylines, RegionTestBySegmentBoxes) {
  ElementPtr<TPolyLineElement> line(MakePoly<TPolyLineElement>({{0, 0}, {10, 10}, {20, 0}}));
  EXPECT_TRUE(line->IsOverRegionEx(10, 10, 11, 11)) << "touching a box";
  EXPECT_TRUE(line->IsOverRegionEx(8, 1, 9, 2)) << "a box test, not a segment test";
  EXPECT_FALSE(line->IsOverRegionEx(21, 0, 22, 5));
  ElementPtr<TPolyLineElement> single(MakePoly<TPolyLineElement>({{0, 0}}));
  EXPECT_FALSE(single->IsOverRegionEx(-1, -1, 1, 1));
}

TEST_F(Polylines, OriginBits) {
  ElementPtr<TMultiPolyLineElement> multi(New<TMultiPolyLineElement>());
  multi->SetOrigin(9, true);
  EXPECT_EQ(multi->GetPropertyStringByName("LinesOriginesHex"), "0002");
  multi->SetPropertyStringByName("LinesOriginesHex", "0102");
  for (int i = 0; i < 16; ++i) EXPECT_EQ(multi->GetOrigin(i), i == 0 || i == 9) << i;
  // An index below zero or past the stored bytes reads as false.
  EXPECT_FALSE(multi->GetOrigin(-1));
  EXPECT_FALSE(multi->GetOrigin(100));
  multi->SetPropertyStringByName("LinesOriginesHex", "ff1");
  EXPECT_EQ(multi->GetLinesOriginesHex(), "FF") << "a final odd character is ignored";

  // Removing the second of three lines shifts the third line's bit into its place.
  ElementPtr<TPolyLineAreaElement> area(New<TPolyLineAreaElement>());
  TPolyLineElement* lines[3];
  for (int i = 0; i < 3; ++i) {
    lines[i] = MakePoly<TPolyLineElement>({{double(i), 0}, {double(i + 1), 0}});
    // Only the middle line runs backwards: bits 0 and 2 are set, 1 + 4 = 5.
    area->AddPolyLine(lines[i], i != 1);
  }
  EXPECT_EQ(area->GetLinesOriginesHex(), "05");
  // RemoveElement takes the line out without freeing it, and the same object is inserted again
  // below.
  area->RemoveElement(lines[1]);
  EXPECT_TRUE(area->GetOrigin(0));
  EXPECT_TRUE(area->GetOrigin(1));
  // HasLine compares the orientation too, so the line is found only with the bit it has after the
  // shift.
  EXPECT_TRUE(area->HasLine(lines[2], true));
  EXPECT_FALSE(area->HasLine(lines[2], false));
  // Inserting shifts the later bits up.
  area->InsertPolyLine(0, lines[1], false);
  EXPECT_FALSE(area->GetOrigin(0));
  EXPECT_TRUE(area->GetOrigin(1));
  EXPECT_TRUE(area->GetOrigin(2));
  EXPECT_EQ(area->IndexOf(lines[1]), 0);
}

// Of the six vertices four remain: the second line read backwards starts at (10, 10), where the
// first ended, and ends at (0, 0), where the ring began. Both repeats are left out, so index 4 is
// already past the end.
TEST_F(Polylines, ChainedVertexView) {
  ElementPtr<TPolyLineAreaElement> area(New<TPolyLineAreaElement>());
  area->AddPolyLine(MakePoly<TPolyLineElement>({{0, 0}, {0, 10}, {10, 10}}), true);
  area->AddPolyLine(MakePoly<TPolyLineElement>({{0, 0}, {10, 0}, {10, 10}}), false);
  ASSERT_EQ(area->GetCoordsCount(), 4);
  const double xs[] = {0, 0, 10, 10}, ys[] = {0, 10, 10, 0};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(area->GetX(k), xs[k]) << k;
    EXPECT_EQ(area->GetY(k), ys[k]) << k;
  }
  EXPECT_EQ(area->GetCoordElement(4), nullptr);
  EXPECT_EQ(area->GetArea(), 100) << "the first vertex, not the first child, starts the ring";
  EXPECT_TRUE(area->XYIsInsideNoHoles(5, 5));
  EXPECT_TRUE(area->IsHitByXY(5, 5, 1));
  EXPECT_FALSE(area->XYIsInsideNoHoles(15, 5));
}

// A kind-64 message as the divider posts it: the divided line as sender, the piece as data.
void Divide(TGeometry& receiver, TPolyLineElement* sender, TPolyLineElement* piece) {
  TUlmarMessage* message =
      TUlmarMessage::Create(tm_DivideGeometry, sender, &receiver, piece, false);
  bool handled = false;
  receiver.HandleMessage(message, handled);
  // The message went straight to HandleMessage, so this helper has to free it.
  message->Free();
}

// The sender's bit alone decides the place: before it when set, after it when clear. The piece
// takes the sender's bit at Angle 0 and the opposite one at Angle 1.
TEST_F(Polylines, DivisionInsertsThePieceByBitAndAngle) {
  struct Case {
    bool bit;
    double angle;
    int index;  // where the piece goes (the sender is at 1)
    bool piece_bit;
  };
  const Case cases[] = {
      {true, 0, 1, true},    // forward: before the sender, same orientation
      {false, 0, 2, false},  // backward: after it
      {true, 1, 1, false},   // the piece runs the other way
      {false, 1, 2, true},
  };
  for (const Case& c : cases) {
    ElementPtr<TMultiPolyLineElement> multi(New<TMultiPolyLineElement>());
    TPolyLineElement* first = MakePoly<TPolyLineElement>({{0, 0}, {1, 0}});
    TPolyLineElement* divided = MakePoly<TPolyLineElement>({{1, 0}, {2, 0}});
    TPolyLineElement* last = MakePoly<TPolyLineElement>({{2, 0}, {3, 0}});
    multi->AddPolyLine(first, true);
    multi->AddPolyLine(divided, c.bit);
    multi->AddPolyLine(last, true);
    divided->Angle = c.angle;
    // The piece has the same vertices in every case, so different results come from the bit and
    // the Angle alone.
    TPolyLineElement* piece = MakePoly<TPolyLineElement>({{1.5, 0}, {2, 0}});
    Divide(*multi, divided, piece);
    ASSERT_EQ(multi->ElementsCount(), 4);
    EXPECT_EQ(multi->IndexOf(piece), c.index);
    EXPECT_EQ(multi->GetOrigin(c.index), c.piece_bit);
    // A piece at 1 pushes the sender to 2; a piece at 2 leaves it at 1.
    EXPECT_TRUE(multi->GetOrigin(c.index == 1 ? 2 : 1) == c.bit) << "the sender keeps its bit";
    EXPECT_TRUE(multi->GetOrigin(3)) << "the last line's bit moved up";
  }
}

// The foreign sender is not a child of the area, and the second call names a real child but brings
// no piece. Neither may add a line.
TEST_F(Polylines, DivisionFromAForeignLineOrWithoutPieceChangesNothing) {
  ElementPtr<TPolyLineAreaElement> area(New<TPolyLineAreaElement>());
  area->AddPolyLine(MakePoly<TPolyLineElement>({{0, 0}, {1, 0}}), true);
  ElementPtr<TPolyLineElement> foreign(MakePoly<TPolyLineElement>({{5, 5}, {6, 6}}));
  ElementPtr<TPolyLineElement> piece(MakePoly<TPolyLineElement>({{5, 5}, {6, 6}}));
  Divide(*area, foreign.get(), piece.get());
  Divide(*area, static_cast<TPolyLineElement*>(area->Get(0)), nullptr);
  EXPECT_EQ(area->ElementsCount(), 1);
}

// A ring divided piece by piece, and the sender freed afterwards, still gives the same
// closed ring.
TEST_F(Polylines, RingAfterDivisionAndFreeingTheSender) {
  ElementPtr<TPolyLineAreaElement> area(New<TPolyLineAreaElement>());
  TPolyLineElement* top = MakePoly<TPolyLineElement>({{0, 0}, {0, 10}, {10, 10}});
  TPolyLineElement* bottom = MakePoly<TPolyLineElement>({{0, 0}, {10, 0}, {10, 10}});
  area->AddPolyLine(top, true);
  area->AddPolyLine(bottom, false);
  // The divider cuts the bottom line into two and replaces it by its pieces.
  TPolyLineElement* a = MakePoly<TPolyLineElement>({{0, 0}, {10, 0}});
  TPolyLineElement* b = MakePoly<TPolyLineElement>({{10, 0}, {10, 10}});
  // The bottom line runs backwards, so each piece goes directly after it: first top, bottom, a,
  // then top, bottom, b, a. Without the bottom line, b and a read backwards lead from (10, 10)
  // over (10, 0) to (0, 0).
  Divide(*area, bottom, a);
  Divide(*area, bottom, b);
  // The line leaves the area before it is freed, so that the area does not keep a pointer to it.
  area->RemoveElement(bottom);
  bottom->Free();
  ElementPtr<TAreaElement> plain(area->CreateAreaElementNoHole());
  // Unlike the chained view of the area, the plain area repeats its first vertex at the end, hence
  // five vertices.
  const double xs[] = {0, 0, 10, 10, 0}, ys[] = {0, 10, 10, 0, 0};
  ASSERT_EQ(plain->GetCoordsCount(), 5);
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(plain->GetX(k), xs[k]) << k;
    EXPECT_EQ(plain->GetY(k), ys[k]) << k;
  }
  EXPECT_EQ(plain->GetArea(), 100);
}

TEST_F(Polylines, MultiPolylineHitsItsParts) {
  ElementPtr<TMultiPolyLineElement> multi(New<TMultiPolyLineElement>());
  TPolyLineElement* a = MakePoly<TPolyLineElement>({{0, 0}, {10, 0}});
  TPolyLineElement* b = MakePoly<TPolyLineElement>({{0, 5}, {10, 5}});
  multi->AddPolyLine(a, true);
  multi->AddPolyLine(b, true);
  EXPECT_EQ(multi->GetLength(), 20);
  EXPECT_TRUE(multi->IsHitByXY(5, 5.5, 1));
  // The point lies 2.5 from both parts. Treating the parts as one chain would add a segment from
  // (10, 0) to (0, 5), which passes exactly through it.
  EXPECT_FALSE(multi->IsHitByXY(5, 2.5, 1)) << "no bridge between the parts";
  EXPECT_EQ(multi->GetSimpleGeometryByXY(5, 5.5, 1), b);
  ElementPtr<TPolyLineAreaElement> neighbour(New<TPolyLineAreaElement>());
  EXPECT_TRUE(multi->IsIsolatedFrom(neighbour.get()));
  // Line a gets a second owner here with the opposite orientation. Sharing the object is enough to
  // end the isolation.
  neighbour->AddPolyLine(a, false);
  EXPECT_FALSE(multi->IsIsolatedFrom(neighbour.get())) << "they share a line";
}

}  // namespace
}  // namespace ulmar::test
