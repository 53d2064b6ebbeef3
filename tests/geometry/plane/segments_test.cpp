/*
 * Checks the segment routines on tables of small figures whose answers can be worked out by hand:
 * crossing of two lines, a point on a segment, the foot of a perpendicular and a point at a given
 * length. Coordinates are compared as doubles within a few units in the last place or exactly,
 * while the routines' own tolerances are probed with inputs on both sides of each limit.
 */
#include "geometry/plane/segments.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ulmar {
namespace {

struct Intersection {
  double x = 0, y = 0;
  bool parallel = false, on_first = false, on_second = false;
};

// Gathers the output arguments of PrusecikUsecek into one value, so that a case can be checked
// field by field.
Intersection Intersect(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                       double y4) {
  Intersection r;
  PrusecikUsecek(x1, y1, x2, y2, x3, y3, x4, y4, r.x, r.y, r.parallel, r.on_first, r.on_second);
  return r;
}

// The crossing is that of the endless lines, and the flags tell whether it lies on each segment.
// For (3, 6)-(4, 10) the slope is 4, so y = 5 is met at x = 3 - 1/4 = 2.75, below that segment,
// and on_second is false.
TEST(PrusecikUsecek, LinesAndOnSegmentFlags) {
  struct Case {
    double s[8];
    bool parallel;
    double x, y;
    bool on_first, on_second;
  };
  const Case cases[] = {
      {{0, 0, 2, 2, 0, 2, 2, 0}, false, 1, 1, true, true},
      {{0, 0, 1, 1, 3, 0, 3, 5}, false, 3, 3, false, true},
      {{0, 0, 1, 0, 0, 1, 1, 1}, true, 0, 0, false, false},   // both level
      {{0, 0, 2, 2, 1, 1, 3, 3}, true, 0, 0, false, false},   // collinear overlap
      {{0, 0, 1, 2, 5, 0, 6, 2}, true, 0, 0, false, false},   // parallel
      {{0, 5, 10, 5, 3, 0, 3, 10}, false, 3, 5, true, true},  // first level
      {{3, 0, 3, 10, 0, 5, 10, 5}, false, 3, 5, true, true},  // second level
      {{0, 5, 10, 5, 3, 6, 4, 10}, false, 2.75, 5, true, false},
      {{0, 0, 1, 1, 1, 1, 2, 0}, false, 1, 1, true, true},  // common end point
      {{1e6, 1e6, 1e6 + 2, 1e6 + 2, 1e6, 1e6 + 2, 1e6 + 2, 1e6},
       false,
       1e6 + 1,
       1e6 + 1,
       true,
       true},
  };
  for (const Case& c : cases) {
    const Intersection r =
        Intersect(c.s[0], c.s[1], c.s[2], c.s[3], c.s[4], c.s[5], c.s[6], c.s[7]);
    EXPECT_EQ(r.parallel, c.parallel) << c.s[0] << " " << c.s[4];
    // For parallel lines x and y are not checked.
    if (!c.parallel) {
      EXPECT_DOUBLE_EQ(r.x, c.x);
      EXPECT_DOUBLE_EQ(r.y, c.y);
    }
    EXPECT_EQ(r.on_first, c.on_first) << c.s[0] << " " << c.s[4];
    EXPECT_EQ(r.on_second, c.on_second) << c.s[0] << " " << c.s[4];
    // Segments count as cutting each other only when the crossing lies on both, so collinear
    // overlapping ones give false.
    EXPECT_EQ(ProtnutyUsecky(c.s[0], c.s[1], c.s[2], c.s[3], c.s[4], c.s[5], c.s[6], c.s[7]),
              c.on_first && c.on_second);
  }
}

// Two limits apply: the box around the segment is widened by 1e-4, and the distance from the line
// must stay near 1e-9 or less.
TEST(BodLeziNaUsecce, BoxMarginAndDistanceFromTheLine) {
  struct Case {
    double x, y;
    double s[4];
    bool on;
  };
  const Case cases[] = {
      {0.5, 1e-10, {0, 0, 1, 0}, true},
      {1.00005, 0, {0, 0, 1, 0}, true},  // inside the box margin, on the line
      {1.0002, 0, {0, 0, 1, 0}, false},
      {0.5, 2e-9, {0, 0, 1, 0}, false},
      {5, 5, {0, 0, 10, 10}, true},
      {5, 5 + 5e-10, {10, 10, 0, 0}, true},
      {3, 7, {3, 0, 3, 10}, true},  // vertical
      {3 + 2e-9, 7, {3, 0, 3, 10}, false},
      {3, 10.00009, {3, 0, 3, 10}, true},
      {-1, -1, {0, 0, 10, 10}, false},  // on the line, outside the box
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BodLeziNaUsecce(c.x, c.y, c.s[0], c.s[1], c.s[2], c.s[3]), c.on) << c.x << "," << c.y;
  }
  EXPECT_TRUE(BodJeMeziBody(-0.00009, 5, 0, 0, 10, 10));
  // The margin excludes its own limit: -0.0001 is already outside, -0.00009 is not.
  EXPECT_FALSE(BodJeMeziBody(-0.0001, 5, 0, 0, 10, 10));
  EXPECT_TRUE(BodJeMeziBody(5, 10.00009, 10, 10, 0, 0));
}

// The foot is taken on the endless line, not held to the segment: (2, 1) over (0, 0)-(1, 0) gives
// (2, 0).
TEST(DejPatuKolmice, FootOfThePerpendicular) {
  struct Case {
    double s[4];
    double px, py, fx, fy;
  };
  const Case cases[] = {
      {{0, 0, 1, 0}, 2, 1, 2, 0},
      {{4, 0, 4, 9}, 1, 3, 4, 3},
      {{0, 0, 2, 2}, 0, 2, 1, 1},
      {{0, 1, 2, 3}, 3, 0, 1, 2},
  };
  for (const Case& c : cases) {
    double fx, fy;
    DejPatuKolmice(c.s[0], c.s[1], c.s[2], c.s[3], c.px, c.py, fx, fy);
    EXPECT_DOUBLE_EQ(fx, c.fx);
    EXPECT_DOUBLE_EQ(fy, c.fy);
  }
  // Starts as true so that the first call has to write false.
  bool on = true;
  double fx, fy, dist;
  DejVztahyBod_Usecka(2, 1, 0, 0, 1, 0, on, fx, fy, dist);
  EXPECT_FALSE(on);
  EXPECT_EQ(fx, 2);
  EXPECT_EQ(fy, 0);
  EXPECT_EQ(dist, 1);
  DejVztahyBod_Usecka(0, 2, 0, 0, 2, 2, on, fx, fy, dist);
  EXPECT_TRUE(on);
  EXPECT_DOUBLE_EQ(dist, std::sqrt(2.0));
}

// A length beyond the end stops at the end, but a negative one runs back before the start. With a
// grid the length becomes a whole number of steps, halves going to the even one.
TEST(GiveAbscPointByLength, LengthAlongTheSegmentAndGrid) {
  struct Case {
    double len, grid, x, y;
  };
  const Case cases[] = {
      {3, 0, 3, 0},   {12, 0, 10, 0}, {10, 0, 10, 0}, {3, 2, 4, 0},  // 1.5 rounds to 2
      {5, 2, 4, 0},                                                  // 2.5 rounds to 2
      {-2, 0, -2, 0},
  };
  for (const Case& c : cases) {
    double x, y;
    GiveAbscPointByLength(0, 0, 10, 0, c.len, c.grid, x, y);
    EXPECT_DOUBLE_EQ(x, c.x) << c.len << " grid " << c.grid;
    EXPECT_DOUBLE_EQ(y, c.y);
  }
  double x, y;
  GiveAbscPointByLength(7, 7, 7, 7, 3, 0, x, y);  // a degenerate segment gives its end
  EXPECT_EQ(x, 7);
  // The segment is 5 long, so 2.5 gives its middle.
  GiveAbscPointByLength(0, 0, 3, 4, 2.5, 0, x, y);
  EXPECT_DOUBLE_EQ(x, 1.5);
  EXPECT_DOUBLE_EQ(y, 2);
}

}  // namespace
}  // namespace ulmar
