// ZM base-map sheets against the node table: names, quarters and cells, the point search on
// every level and the tilt of the lower edge.
#include "cartography/zm/maps_zm.h"

#include <cmath>
#include <limits>

#include "cartography_test_support.h"
#include "geometry/plane/angles.h"

namespace ulmar::test {
namespace {

using MapsZMTest = CoordsTest;

// Both values are positive here, while the sheets use negated and swapped axes: a node (X, Y)
// becomes the point (-Y, -X).
struct Node {
  double X, Y;  // S-JTSK as the node table lists it
};
// Sheet 12's nodes 12, 13, 22, 23 and sheet 1's lower nodes 11, 12.
constexpr Node kN11{984669.564, 910223.928}, kN12{999206.329, 816140.335},
    kN13{1012255.843, 721838.956}, kN22{1074406.698, 827152.352}, kN23{1087620.702, 731662.299};

// Bilinear point of sheet 12: u from west to east, v from north to south (quartering and
// straight division of the edges are both bilinear).
TXY InSheet12(double u, double v) {
  // Node 12, listed as (999206.329, 816140.335), becomes (-816140.335, -999206.329). East and
  // north then grow in the positive direction.
  auto model = [](Node n) { return TXY{-n.Y, -n.X}; };
  const TXY p1 = model(kN12), p2 = model(kN13), p3 = model(kN22), p4 = model(kN23);
  auto lerp = [](TXY a, TXY b, double t) {
    return TXY{a.X + t * (b.X - a.X), a.Y + t * (b.Y - a.Y)};
  };
  // The corners run north-west, north-east, south-west, south-east. The upper and lower edges are
  // divided by u first, then the line between those two points by v.
  return lerp(lerp(p1, p2, u), lerp(p3, p4, u), v);
}

TEST_F(MapsZMTest, NamesByLevel) {
  ElementPtr<TMapsZM> zm(New<TMapsZM>());
  EXPECT_EQ(zm->GetScale(), 200000);
  EXPECT_EQ(zm->GetMap200(), 0);
  EXPECT_EQ(zm->GetMapName(), "");
  zm->SetMap200(2);
  EXPECT_EQ(zm->GetMapName(), "02");
  zm->SetMap200(12);
  // The levels are set from the top down, because a number is refused while the level above it has
  // none.
  zm->SetMap100(2);
  zm->SetMap50(3);
  zm->SetMap25(4);
  zm->SetMap10(5);
  struct Case {
    int32_t scale;
    const char* name;
  } cases[] = {
      {200000, "12"}, {100000, "12-2"}, {50000, "12-23"}, {25000, "12-234"}, {10000, "12-23-05"}};
  // The numbers stay the same and only the scale changes, so each name shows which levels it uses.
  // 1:25 000 and 1:10 000 both extend 12-23: the first adds quarter 4, the second cell 05 without
  // the quarter.
  for (const Case& c : cases) {
    zm->SetScale(c.scale);
    EXPECT_EQ(zm->GetMapName(), c.name) << c.scale;
  }
}

TEST_F(MapsZMTest, ANameIsParsedByPosition) {
  ElementPtr<TMapsZM> zm(New<TMapsZM>());
  zm->SetMapName("12-23-05");
  EXPECT_EQ(zm->GetScale(), 10000);
  EXPECT_EQ(zm->GetMap200(), 12);
  EXPECT_EQ(zm->GetMap100(), 2);
  EXPECT_EQ(zm->GetMap50(), 3);
  EXPECT_EQ(zm->GetMap10(), 5);
  EXPECT_EQ(zm->GetMapName(), "12-23-05");
  EXPECT_TRUE(user->Texts().empty());

  ElementPtr<TMapsZM> bad(New<TMapsZM>());
  // The scale and the sheet number 12 are still taken, and reading stops at the x. The lower level
  // stays 0 and the user gets one message.
  bad->SetMapName("12-x3-05");
  EXPECT_EQ(bad->GetScale(), 10000);
  EXPECT_EQ(bad->GetMap200(), 12);
  EXPECT_EQ(bad->GetMap100(), 0);
  ASSERT_EQ(user->Texts().size(), 1u);
  EXPECT_EQ(user->Texts()[0], "Špatné jméno mapy ZM: 12-x3-05");
}

TEST_F(MapsZMTest, NumbersOutOfRangeLeaveTheLevelsBelowUnusable) {
  ElementPtr<TMapsZM> zm(New<TMapsZM>());
  // 0 and 36 lie outside the numbering, while 5, 16 and 31 lie within it but name no sheet. All
  // must end up as 0.
  for (int32_t n : {5, 16, 0, 36, 31}) {
    zm->SetMap200(n);
    EXPECT_EQ(zm->GetMap200(), 0) << n;
    EXPECT_EQ(zm->GetMapName(), "") << n;
    // Quarter 3 would be valid in itself. It is refused because there is no sheet above it.
    zm->SetMap100(3);
    EXPECT_EQ(zm->GetMap100(), 0) << n;
  }
  zm->SetMap200(12);
  // Quarters run from 1 to 4. After the refused 5, the otherwise valid numbers for the two levels
  // below are refused too.
  zm->SetMap100(5);
  EXPECT_EQ(zm->GetMap100(), 0);
  zm->SetMap50(1);
  EXPECT_EQ(zm->GetMap50(), 0);
  zm->SetMap10(1);
  EXPECT_EQ(zm->GetMap10(), 0);
}

TEST_F(MapsZMTest, CornersComeFromTheNodesAndCellsShareThem) {
  ElementPtr<TMapsZM> zm(New<TMapsZM>());
  zm->SetMap200(12);
  EXPECT_EQ(zm->GetXCorn(1), -kN12.Y);
  EXPECT_EQ(zm->GetYCorn(1), -kN12.X);
  EXPECT_EQ(zm->GetXCorn(4), -kN23.Y);
  EXPECT_EQ(zm->GetYCorn(3), -kN22.X);
  // Corners are numbered 1 to 4, and a number on either side of that range gives 0.
  EXPECT_EQ(zm->GetXCorn(0), 0);
  EXPECT_EQ(zm->GetXCorn(5), 0);
  zm->SetMap100(2);
  zm->SetMap50(3);
  zm->SetScale(50000);
  const TXY s1{zm->GetXCorn(1), zm->GetYCorn(1)}, s3{zm->GetXCorn(3), zm->GetYCorn(3)},
      s4{zm->GetXCorn(4), zm->GetYCorn(4)};
  // Quarter 2 covers u 0.5 to 1 and v 0 to 0.5. Its quarter 3 is the lower left part, u 0.5 to
  // 0.75 and v 0.25 to 0.5, which gives these two opposite corners.
  const TXY e1 = InSheet12(0.5, 0.25), e4 = InSheet12(0.75, 0.5);
  EXPECT_NEAR(s1.X, e1.X, 1e-6);
  EXPECT_NEAR(s1.Y, e1.Y, 1e-6);
  EXPECT_NEAR(s4.X, e4.X, 1e-6);
  zm->SetScale(10000);
  zm->SetMap10(1);
  EXPECT_NEAR(zm->GetXCorn(1), s1.X, 1e-9);
  EXPECT_NEAR(zm->GetYCorn(1), s1.Y, 1e-9);
  const TXY cell1c3{zm->GetXCorn(3), zm->GetYCorn(3)};
  // The sheet is cut into five rows of five cells, so the lower left corner of cell 1 lies a fifth
  // of the way down the west edge.
  EXPECT_NEAR(cell1c3.X, s1.X + (s3.X - s1.X) / 5, 1e-6);
  // Cell 6 opens the second row, directly below cell 1, so its upper left corner must be the lower
  // left corner of cell 1.
  zm->SetMap10(6);
  EXPECT_NEAR(zm->GetXCorn(1), cell1c3.X, 1e-9);
  EXPECT_NEAR(zm->GetYCorn(1), cell1c3.Y, 1e-9);
  zm->SetMap10(25);
  EXPECT_NEAR(zm->GetXCorn(4), s4.X, 1e-9);
  EXPECT_NEAR(zm->GetYCorn(4), s4.Y, 1e-9);
}

TEST_F(MapsZMTest, PointSearchOnEveryLevel) {
  // The middle of cell 5 (top row, east) of 12-23: u 0.5 + 0.25 * 0.9, v 0.25 + 0.25 * 0.1.
  const TXY p = InSheet12(0.725, 0.275);
  struct Case {
    double scale;
    const char* name;
  } cases[] = {{200000, "12"},      {100000, "12-2"},     {50000, "12-23"}, {25000, "12-232"},
               {10000, "12-23-05"}, {9999.6, "12-23-05"}, {30000, "12-23"}};
  // At 1:25 000 the point is 0.9 across and 0.1 down within 12-23, hence quarter 2. A scale of
  // 9999.6 rounds to 10000, and 30000 gets the 1:50 000 name.
  for (const Case& c : cases) EXPECT_EQ(GetZMName(p.X, p.Y, c.scale), c.name) << c.scale;
  ElementPtr<TMapsZM> zm(New<TMapsZM>());
  zm->SetScale(10000);
  EXPECT_EQ(zm->GetNameByCoords(p.X, p.Y), "12-23-05");
  // The search does more than return a name: it also leaves the numbers of the sheet it found in
  // the element.
  EXPECT_EQ(zm->GetMap10(), 5);
  EXPECT_EQ(GetZMName(0, 0, 10000), "");
  EXPECT_EQ(GetZMName(-2000000, -1000000, 200000), "");
}

TEST_F(MapsZMTest, ScaleRoundsHalfToEvenAndNoNumberNamesNoSheet) {
  const TXY p = InSheet12(0.725, 0.275);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // 24999.5 lies between 24999 and 25000 and goes to the even 25000, the same result as 25000.5.
  // Values that cannot become a scale or a position must give an empty name.
  struct Case {
    double x, y, scale;
    const char* name;
  } cases[] = {{p.X, p.Y, 25000.5, "12-232"},  // 25000, not 25001 (the 1:50,000 name)
               {p.X, p.Y, 24999.5, "12-232"}, {p.X, p.Y, 10000.5, "12-23-05"},
               {nan, p.Y, 10000, ""},         {p.X, nan, 200000, ""},
               {inf, p.Y, 200000, ""},        {p.X, p.Y, nan, ""},
               {p.X, p.Y, 1e300, ""}};
  for (const Case& c : cases)
    EXPECT_EQ(GetZMName(c.x, c.y, c.scale), c.name) << c.x << " " << c.y << " " << c.scale;
  ElementPtr<TMapsZM> zm(New<TMapsZM>());
  zm->SetScale(10000);
  EXPECT_EQ(zm->GetNameByCoords(nan, nan), "");
}

TEST_F(MapsZMTest, SheetSixteenIsNoSheet) {
  ElementPtr<TMapsZM> zm(New<TMapsZM>());
  EXPECT_FALSE(TMapsZM::Index200OK(16));
  // West of sheet 15 and inside what the degenerate sheet 16 would span towards the origin.
  EXPECT_EQ(GetZMName(-380000, -1080000, 200000), "");
  // The point does lie inside this quadrilateral, whose second corner is (0, 0). The empty name
  // above therefore comes from refusing number 16, not from the point missing the shape.
  EXPECT_TRUE(Inside4XY(-380000, -1080000, -437863.421, -1042450.217, 0, 0, -444107.241,
                        -1118195.676, -347973.572, -1125356.52));
  // The rectangle spans the valid sheets: east edge at node 27, north edge at node 1.
  EXPECT_DOUBLE_EQ(zm->GetMaxX(), -347973.572);
  EXPECT_DOUBLE_EQ(zm->GetMaxY(), -909652.431);
  EXPECT_DOUBLE_EQ(zm->GetMinY(), -1269686.596);  // node 46
  EXPECT_DOUBLE_EQ(zm->GetMinX(), -934619.816);   // node 31
}

TEST_F(MapsZMTest, TheAngleIsTheLowerEdgeDirection) {
  ElementPtr<TMapsZM> zm(New<TMapsZM>());
  zm->SetMap200(1);
  // The direction runs from the western node 11 to the eastern node 12: about 94084 across and
  // 14537 down, or -0.1533 rad. Adding a full turn makes it the positive 6.1299.
  const double expected = std::atan2(-kN12.X + kN11.X, -kN12.Y + kN11.Y) + kTwoPi;
  EXPECT_NEAR(zm->GetAngle(), expected, 1e-12);
  EXPECT_NEAR(zm->GetAngle(), 6.1299, 1e-4);
  zm->SetMap100(1);
  zm->SetScale(100000);
  // The sheet is not an exact rectangle, so its centre is compared with the middle of the diagonal
  // only to within 300 m.
  EXPECT_NEAR(zm->GetZMCenterX(), (zm->GetXCorn(1) + zm->GetXCorn(4)) / 2, 300);
}

}  // namespace
}  // namespace ulmar::test
