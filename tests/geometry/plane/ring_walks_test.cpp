#include "geometry/plane/ring_walks.h"

#include <gtest/gtest.h>

#include "test_point.h"

#include <vector>

namespace ulmar {
namespace {

const std::vector<TDoubleCoord> kSquare{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
const std::vector<TDoubleCoord> kTriangle{{0, 0}, {10, 5}, {0, 10}};
const std::vector<TDoubleCoord> kPentagon{{0, 0}, {10, 0}, {10, 10}, {5, 5}, {0, 10}};
const std::vector<TDoubleCoord> kDiamond{{10, 5}, {5, 10}, {0, 5}, {5, 0}};
// A run of two vertices on the ray's line, passed through (crossing) and touched.
const std::vector<TDoubleCoord> kStep{{0, 0}, {4, 0}, {4, 5}, {7, 5}, {7, 10}, {0, 10}};
const std::vector<TDoubleCoord> kNotch{{0, 0}, {10, 0}, {10, 10}, {7, 10},
                                       {7, 5}, {4, 5},  {4, 10},  {0, 10}};

// The first vertex lies on the ray and the walk returns to it over edges left of the
// point: the run there is decided by the last vertex off the line, (-4, 6).
const std::vector<TDoubleCoord> kWrapFromLeft{{8, -1}, {-10, -4}, {-7, 8}, {-4, 6}};

using test::Point2D;

TEST(InsideTest, BoundaryIsOutsideAndVerticesOnTheRayCountOnce) {
  struct Case {
    const std::vector<TDoubleCoord>* ring;
    double x, y;
    bool inside;
  };
  const Case cases[] = {
      {&kSquare, 5, 5, true},
      {&kSquare, 10, 5, false},  // on the boundary
      {&kSquare, 5, 0, false},
      {&kSquare, 5, 9.9999999995, false},  // within 1e-9 of the upper edge
      {&kSquare, 15, 5, false},
      {&kSquare, -5, 5, false},
      {&kTriangle, 5, 5, true},  // through the vertex (10, 5), from below and up again
      {&kTriangle, -5, 5, false},
      {&kPentagon, 2, 5, true},  // touches the vertex (5, 5) without crossing
      {&kPentagon, 6, 5, true},
      {&kPentagon, 5, 7, false},
      {&kDiamond, 5, 5, true},  // the first vertex lies on the ray
      {&kDiamond, 1, 5, true},
      {&kDiamond, 11, 5, false},
      {&kDiamond, -1, 5, false},
      {&kStep, 2, 5, true},  // the run (4,5)-(7,5) is crossed once
      {&kStep, 8, 5, false},
      {&kStep, -1, 5, false},
      {&kNotch, 2, 5, true},  // the run (7,5)-(4,5) is only touched
      {&kNotch, 8, 5, true},
      {&kNotch, -1, 5, false},
      {&kNotch, 5, 7, false},
      {&kWrapFromLeft, 6.25, -1, true},
      {&kWrapFromLeft, 8.5, -1, false},
  };
  for (const Case& c : cases) {
    const ArrayRing ring(*c.ring);
    EXPECT_EQ(InsideTest(ring, c.x, c.y), c.inside) << c.x << "," << c.y;
    EXPECT_EQ(InsideTest(ring, Point2D{c.x, c.y}), c.inside);
  }
}

TEST(InsideTest, RingsOfTwoVerticesOrFewerAreEmpty) {
  const std::vector<TDoubleCoord> two{{0, 0}, {10, 10}};
  EXPECT_FALSE(InsideTest(ArrayRing(two), 5, 5));
  EXPECT_FALSE(InsideTest(ArrayRing({}), 0, 0));
  double first = 0, second = 0;
  int count = -1;
  Nearest2PointsRight(ArrayRing(two), 0, 5, first, second, count);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(first, 1e20);
  Nearest2PointsLeftRight(ArrayRing(two), 0, 5, first, second, count);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(second, 1e20);
}

TEST(Nearest2PointsRight, CrossingsTowardsPlusX) {
  struct Case {
    const std::vector<TDoubleCoord>* ring;
    double x, y;
    int count;
    double first, second;
  };
  const Case cases[] = {
      {&kSquare, -1, 5, 2, 0, 10},
      {&kSquare, 5, 5, 1, 10, 1e20},
      {&kSquare, 11, 5, 0, 1e20, 1e20},
      {&kDiamond, 5, 5, 1, 10, 1e20},  // the wrap at the first vertex offers its x
      {&kDiamond, -2, 5, 2, 0, 10},
      {&kPentagon, -1, 5, 2, 0, 10},  // the touched vertex (5, 5) is not offered
      {&kSquare, 5, 10, 0, 1e20, 1e20},
      {&kWrapFromLeft, 6.25, -1, 1, 8, 1e20},
  };
  for (const Case& c : cases) {
    double first = 0, second = 0;
    int count = -1;
    Nearest2PointsRight(ArrayRing(*c.ring), c.x, c.y, first, second, count);
    EXPECT_EQ(count, c.count) << c.x << "," << c.y;
    EXPECT_EQ(first, c.first) << c.x << "," << c.y;
    EXPECT_EQ(second, c.second) << c.x << "," << c.y;
  }
}

TEST(Nearest2PointsLeftRight, NearestCrossingOnEachSide) {
  struct Case {
    const std::vector<TDoubleCoord>* ring;
    double x, y;
    int count;
    double left, right;
  };
  const Case cases[] = {
      {&kSquare, 5, 5, 2, 0, 10},
      {&kSquare, 10, 5, 2, 0, 10},  // a crossing exactly at x counts on the right
      {&kSquare, -3, 5, 2, 1e20, 0},
      {&kTriangle, 5, 5, 3, 0, 10},  // the vertex on the line counts for both its edges
      {&kSquare, 5, 20, 0, 1e20, 1e20},
  };
  for (const Case& c : cases) {
    double left = 0, right = 0;
    int count = -1;
    Nearest2PointsLeftRight(ArrayRing(*c.ring), c.x, c.y, left, right, count);
    EXPECT_EQ(count, c.count) << c.x << "," << c.y;
    EXPECT_EQ(left, c.left) << c.x << "," << c.y;
    EXPECT_EQ(right, c.right) << c.x << "," << c.y;
  }
}

}  // namespace
}  // namespace ulmar
