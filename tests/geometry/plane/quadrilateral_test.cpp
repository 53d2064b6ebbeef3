/*
 * Checks a point against a four-cornered sheet, edges included, and against a directed line, where
 * a point on the line does not count as left.
 */
#include "geometry/plane/quadrilateral.h"

#include <gtest/gtest.h>

namespace ulmar {
namespace {

TEST(InsideCorns, ClockwiseCornersWithEdgesInside) {
  // The order is upper left, upper right, lower left, lower right, which is not a walk around the
  // outline.
  const TXY corners[4] = {{0, 10}, {10, 10}, {0, 0}, {10, 0}};
  struct Case {
    double x, y;
    bool inside;
  };
  const Case cases[] = {
      {5, 5, true},     {10, 5, true},    {11, 5, false},   {0, 0, true},
      {5, -0.1, false}, {5, 10.1, false}, {-0.1, 5, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InsideCorns(c.x, c.y, corners), c.inside) << c.x << "," << c.y;
    EXPECT_EQ(Inside4XY(c.x, c.y, 0, 10, 10, 10, 0, 0, 10, 0), c.inside);
  }
  // A skewed sheet: the corners need not form a rectangle.
  const TXY skew[4] = {{1, 10}, {11, 11}, {0, 0}, {10, 1}};
  EXPECT_TRUE(InsideCorns(5, 5, skew));
  // The left edge is at x = 0.9 when y = 9, so this point is outside although the bounding box
  // contains it.
  EXPECT_FALSE(InsideCorns(0.2, 9, skew));
}

TEST(JeVlevoOdPrimky, StrictlyLeftOfTheDirectedLine) {
  EXPECT_TRUE(JeVlevoOdPrimky(0, 0, 1, 0, 5, 1));
  EXPECT_FALSE(JeVlevoOdPrimky(0, 0, 1, 0, 5, 0));
  EXPECT_FALSE(JeVlevoOdPrimky(0, 0, 1, 0, 5, -1));
  EXPECT_TRUE(JeVlevoOdPrimky(0, 0, 0, 1, -1, 5));
}

}  // namespace
}  // namespace ulmar
