// Exact orientation and the meeting of two segments, where a floating determinant fails.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "geometry/plane/predicates.h"

namespace ulmar::test {
namespace {

TEST(Orientation, ExactOnNearlyCollinearPointsAtSJTSKMagnitudes) {
  struct Case {
    double ax, ay, bx, by, cx, cy;
    int expected;
  };
  const double x0 = -700000.0, y0 = -1100000.0;
  const double ulp = std::nextafter(y0, 0.0) - y0;  // one step of y at this magnitude
  const Case cases[] = {
      {0, 0, 1, 1, 2, 2, 0},
      {0, 0, 1, 0, 0.5, 1e-300, 1},
      {0, 0, 1, 0, 0.5, -1e-300, -1},
      // On the line x0..x0+3 at y0 exactly, and one step above and below it.
      {x0, y0, x0 + 3, y0, x0 + 1, y0, 0},
      {x0, y0, x0 + 3, y0, x0 + 1, y0 + ulp, 1},
      {x0, y0, x0 + 3, y0, x0 + 1, y0 - ulp, -1},
      // Collinear mathematically, and representable: 2^-52 steps on a long segment.
      {0, 0, 4503599627370496.0, 1, 2251799813685248.0, 0.5, 0},
      {0, 0, 4503599627370496.0, 1, 2251799813685248.0, 0.5000000000000001, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Orient2D(c.ax, c.ay, c.bx, c.by, c.cx, c.cy), c.expected)
        << c.ax << " " << c.ay << " " << c.cx << " " << c.cy;
}

// The sign agrees with itself under the permutations of the three points, which a
// rounded determinant does not guarantee near collinearity.
TEST(Orientation, PermutationsAgreeOnRandomNearlyCollinearPoints) {
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> u(0, 1);
  for (int k = 0; k < 20000; ++k) {
    const double ax = -700000 + u(rng), ay = -1100000 + u(rng);
    const double bx = ax + 100 * u(rng), by = ay + 100 * u(rng);
    const double t = u(rng);
    const double cx = ax + t * (bx - ax), cy = ay + t * (by - ay);
    const int o = Orient2D(ax, ay, bx, by, cx, cy);
    EXPECT_EQ(Orient2D(bx, by, cx, cy, ax, ay), o);
    EXPECT_EQ(Orient2D(cx, cy, ax, ay, bx, by), o);
    EXPECT_EQ(Orient2D(bx, by, ax, ay, cx, cy), -o);
  }
}

TEST(SegmentMeeting, CasesTable) {
  using K = TSegmentMeeting::Kind;
  struct Case {
    const char* name;
    double p[4], q[4];
    K kind;
    double x, y;  // the point
    int p_cuts, q_cuts;
  };
  const Case cases[] = {
      {"X crossing", {0, 0, 10, 10}, {0, 10, 10, 0}, K::Point, 5, 5, 0, 0},
      {"T: end of q inside p", {0, 0, 10, 0}, {4, 0, 4, 5}, K::Point, 4, 0, 0, 0},
      {"shared end", {0, 0, 10, 0}, {10, 0, 10, 5}, K::Point, 10, 0, 0, 0},
      {"apart", {0, 0, 10, 0}, {0, 1, 10, 1}, K::None, 0, 0, 0, 0},
      {"collinear apart", {0, 0, 4, 0}, {5, 0, 9, 0}, K::None, 0, 0, 0, 0},
      {"collinear touching", {0, 0, 5, 0}, {5, 0, 9, 0}, K::Point, 5, 0, 0, 0},
      {"partial overlap", {0, 0, 10, 0}, {5, 0, 15, 0}, K::Overlap, 0, 0, 1, 1},
      {"q inside p", {0, 0, 20, 0}, {15, 0, 5, 0}, K::Overlap, 0, 0, 2, 0},
      {"shared begin, longer p", {0, 0, 10, 0}, {0, 0, 5, 0}, K::Overlap, 0, 0, 1, 0},
      {"diagonal overlap", {0, 0, 9, 3}, {3, 1, 12, 4}, K::Overlap, 0, 0, 1, 1},
      {"nearly parallel, no meeting",
       {0, 0, 1e6, 1},
       {0, 1e-9, 1e6, 1 + 1e-9},
       K::None,
       0,
       0,
       0,
       0},
  };
  for (const Case& c : cases) {
    const TSegmentMeeting m =
        MeetSegments(c.p[0], c.p[1], c.p[2], c.p[3], c.q[0], c.q[1], c.q[2], c.q[3]);
    EXPECT_EQ(m.kind, c.kind) << c.name;
    if (c.kind == K::Point) {
      EXPECT_EQ(m.x, c.x) << c.name;
      EXPECT_EQ(m.y, c.y) << c.name;
    }
    EXPECT_EQ(m.p_cuts, c.p_cuts) << c.name;
    EXPECT_EQ(m.q_cuts, c.q_cuts) << c.name;
  }
  // The cuts of "q inside p" come in p's direction: 5 before 15.
  const TSegmentMeeting inside = MeetSegments(0, 0, 20, 0, 15, 0, 5, 0);
  EXPECT_EQ(inside.px[0], 5);
  EXPECT_EQ(inside.px[1], 15);
}

// A crossing of two long, nearly parallel segments at S-JTSK offsets lies on both boxes.
TEST(SegmentMeeting, NearlyParallelCrossingStaysInsideBothSegments) {
  std::mt19937_64 rng(3);
  std::uniform_real_distribution<double> u(-1, 1);
  for (int k = 0; k < 2000; ++k) {
    const double x0 = -700000 + 10 * u(rng), y0 = -1100000 + 10 * u(rng);
    const double dx = 1000, dy = 1000 * u(rng);
    const double e = 1e-7 * u(rng);
    const double p[4] = {x0, y0, x0 + dx, y0 + dy};
    const double q[4] = {x0, y0 + 1e-6, x0 + dx, y0 + dy - 1e-6 + e};
    const TSegmentMeeting m = MeetSegments(p[0], p[1], p[2], p[3], q[0], q[1], q[2], q[3]);
    ASSERT_EQ(m.kind, TSegmentMeeting::Point) << k;
    EXPECT_GE(m.x, x0);
    EXPECT_LE(m.x, x0 + dx);
    EXPECT_GE(m.y, std::min(p[1], p[3]));
    EXPECT_LE(m.y, std::max(p[1], p[3]));
  }
}

}  // namespace
}  // namespace ulmar::test
