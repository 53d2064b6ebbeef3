// The ring walks, the trapezoid area and the segment intersection against Boost.Geometry
// on many random cases; points within 1e-6 of a boundary are left out, where rounding
// decides either way.
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/geometry.hpp>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "geometry/plane/ring_area.h"
#include "geometry/plane/ring_walks.h"
#include "geometry/plane/segments.h"
#include "random_rings.h"

namespace ulmar {
namespace {

namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
using BPolygon = bg::model::polygon<BPoint>;             // clockwise, closed
using BOpenRing = bg::model::ring<BPoint, true, false>;  // clockwise, open
using BSegment = bg::model::segment<BPoint>;

// Boost measures to the closed segment, so past an end the distance is the one to that end and not
// to the infinite line.
double SegmentDistance(double px, double py, const TDoubleCoord& a, const TDoubleCoord& b) {
  return bg::distance(BPoint(px, py), BSegment(BPoint(a.X, a.Y), BPoint(b.X, b.Y)));
}

// Takes the minimum over the edges, and the modulo adds the edge from the last vertex back to the
// first, since the rings are stored open. An empty ring gives INFINITY, so nothing would be
// skipped as near it.
double BoundaryDistance(const std::vector<TDoubleCoord>& ring, double px, double py) {
  double d = INFINITY;
  for (size_t i = 0; i < ring.size(); ++i) {
    d = std::min(d, SegmentDistance(px, py, ring[i], ring[(i + 1) % ring.size()]));
  }
  return d;
}

// A star-shaped ring around the origin; with integer vertices many share their y, so that
// horizontal rays run through vertices and along edges.
std::vector<TDoubleCoord> StarRing(std::mt19937_64& rng, bool integer, bool clockwise) {
  std::uniform_int_distribution<int> count(3, 14);
  std::uniform_real_distribution<double> radius(1, 12);
  std::vector<TDoubleCoord> ring;
  for (double a : test::StarAngles(rng, count(rng), clockwise)) {
    const double r = radius(rng);
    TDoubleCoord p{r * std::cos(a), r * std::sin(a)};
    // Rounding can merge neighbouring vertices or fold the ring over itself, so callers must drop
    // rings that Boost finds invalid before they compare anything.
    if (integer) p = {std::round(p.X), std::round(p.Y)};
    ring.push_back(p);
  }
  return ring;
}

std::string RingText(const std::vector<TDoubleCoord>& ring) {
  std::string text;
  for (const TDoubleCoord& p : ring) {
    text += " (" + std::to_string(p.X) + ", " + std::to_string(p.Y) + ")";
  }
  return text;
}

// Because of the correction Boost's answer does not depend on the direction of the input, while
// the tested functions get the vertices in their original order. Rings of both directions are
// therefore held to the same expected value.
BPolygon ToPolygon(const std::vector<TDoubleCoord>& ring) {
  BPolygon poly;
  for (const TDoubleCoord& p : ring) poly.outer().push_back(BPoint(p.X, p.Y));
  bg::correct(poly);  // closes it and turns it clockwise
  return poly;
}

TEST(AgainstBoostGeometry, PointInRing) {
  std::mt19937_64 rng(2121);
  std::uniform_real_distribution<double> coord(-13, 13);
  std::uniform_int_distribution<int> whole(-13, 13);
  int compared = 0, inside = 0, rings = 0;
  for (int r = 0; r < 3000; ++r) {
    // The two remainders run through the four combinations: r = 0 is integer and clockwise, 1 real
    // and clockwise, 2 integer and counter-clockwise, 3 real and counter-clockwise.
    const bool integer = r % 2 == 0;
    const std::vector<TDoubleCoord> ring = StarRing(rng, integer, r % 4 < 2);
    const BPolygon poly = ToPolygon(ring);
    if (!bg::is_valid(poly)) continue;  // rounding folded it, or collapsed it
    ++rings;
    const ArrayRing view(ring);
    for (int k = 0; k < 60; ++k) {
      // Half the points on the rows of the integer vertices.
      const double x = k % 3 == 0 ? whole(rng) + 0.5 : coord(rng);
      // When k is a multiple of 6 both coordinates come from the grid, for example (3.5, 4). The
      // ray then runs exactly at the height of integer vertices, while the half keeps the point
      // itself off them.
      const double y = k % 2 == 0 ? double(whole(rng)) : coord(rng);
      // Boost's within counts a boundary point as outside, so a point this close would test the
      // boundary convention and not the walk.
      if (BoundaryDistance(ring, x, y) <= 1e-6) continue;
      const bool expected = bg::within(BPoint(x, y), poly);
      ASSERT_EQ(InsideTest(view, x, y), expected)
          << "ring" << RingText(ring) << " point " << x << "," << y;
      ++compared;
      inside += expected;
    }
  }
  // The loop skips rings and points, so these floors keep the test from passing on almost no
  // comparisons. At most 3000 * 60 = 180000 points are possible, and a tenth of those compared
  // must lie inside.
  EXPECT_GT(rings, 2000);
  EXPECT_GT(compared, 100000);
  EXPECT_GT(inside, compared / 10);
}

TEST(AgainstBoostGeometry, CrossingCountOfTheRayMatchesContainment) {
  std::mt19937_64 rng(5);
  std::uniform_int_distribution<int> whole(-13, 13);
  for (int r = 0; r < 2000; ++r) {
    const std::vector<TDoubleCoord> ring = StarRing(rng, true, r % 2 == 0);
    const BPolygon poly = ToPolygon(ring);
    if (!bg::is_valid(poly)) continue;
    // A whole y puts the ray on the rows of the vertices, and the quarter keeps x off them. In the
    // diamond (0,2), (2,0), (0,-2), (-2,0) the ray from (0.25, 0) leaves through the vertex (2,0),
    // where two edges meet. It must count once, as a count of 2 would make the inside point look
    // outside.
    const double x = whole(rng) + 0.25, y = whole(rng);
    if (BoundaryDistance(ring, x, y) <= 1e-6) continue;
    double first, second;
    int count;
    Nearest2PointsRight(ArrayRing(ring), x, y, first, second, count);
    ASSERT_EQ(count % 2 == 1, bg::within(BPoint(x, y), poly))
        << "ring" << RingText(ring) << " point " << x << "," << y;
    // The two crossings are examined only when there is one. With a single crossing the second
    // value must be 1e20 or more, which callers can read as no second crossing.
    if (count > 0) {
      EXPECT_GE(first, x);
      EXPECT_LE(first, second);
      EXPECT_EQ(second<1e20, count> 1);
    }
  }
}

TEST(AgainstBoostGeometry, SignedAreaClockwisePositive) {
  std::mt19937_64 rng(2103);
  std::uniform_real_distribution<double> coord(-1e3, 1e3);
  std::uniform_int_distribution<int> count(0, 30);
  for (int r = 0; r < 5000; ++r) {
    // The vertices are unordered random points, so these rings may cross themselves; what is
    // compared is the signed sum, not the area of a simple shape. Sizes 0, 1 and 2 occur too and
    // must give zero.
    std::vector<TDoubleCoord> ring(count(rng));
    BOpenRing bring;
    double scale = 0;
    for (TDoubleCoord& p : ring) {
      // S-JTSK-like magnitudes on some rings
      p = {coord(rng) + (r % 3 == 0 ? -7e5 : 0), coord(rng) + (r % 3 == 0 ? -1.1e6 : 0)};
      bring.push_back(BPoint(p.X, p.Y));
      scale = std::max({scale, std::fabs(p.X), std::fabs(p.Y)});
    }
    const double expected = ring.size() < 3 ? 0 : bg::area(bring);
    // The products summed are of the order of the squared coordinates, so the tolerance grows with
    // them, times 30 for the largest vertex count. It is about 3e-5 for coordinates near 1e3 and
    // about 36 near 1.1e6. For an empty ring the scale is 0, so the result must be exactly 0.
    EXPECT_NEAR(SignedRingArea(ArrayRing(ring)), expected, 1e-12 * scale * scale * 30) << r;
  }
  const std::vector<TDoubleCoord> unit{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  EXPECT_EQ(SignedRingArea(ArrayRing(unit)), -1);  // counter-clockwise is negative
}

TEST(RingArea, OpenSumsOfTheBoundaryLinesAddUpToTheArea) {
  std::mt19937_64 rng(2141);
  std::uniform_real_distribution<double> coord(-50, 50);
  for (int r = 0; r < 500; ++r) {
    std::vector<TDoubleCoord> ring(8);
    for (TDoubleCoord& p : ring) p = {coord(rng), coord(rng)};
    // Two lines sharing their ends: vertices 0..4 and 4..7,0.
    const std::vector<TDoubleCoord> first(ring.begin(), ring.begin() + 5);
    std::vector<TDoubleCoord> second(ring.begin() + 4, ring.end());
    // Repeating vertex 0 brings in the closing edge 7-0. Each line then has four edges, and the
    // eight edges of the ring are summed once each; without it the sum would miss one trapezoid.
    second.push_back(ring[0]);
    const double sum =
        OpenTrapezoidSum(ArrayRing(first), true) + OpenTrapezoidSum(ArrayRing(second), true);
    EXPECT_NEAR(sum, SignedRingArea(ArrayRing(ring)), 1e-9);
    // The second line traced against its direction takes the opposite sign.
    EXPECT_NEAR(OpenTrapezoidSum(ArrayRing(second), false),
                -OpenTrapezoidSum(ArrayRing(second), true), 1e-9);
  }
  const std::vector<TDoubleCoord> one{{3, 3}};
  EXPECT_EQ(OpenTrapezoidSum(ArrayRing(one), true), 0);
  EXPECT_EQ(SignedRingArea(ArrayRing({})), 0);
}

TEST(AgainstBoostGeometry, SegmentIntersection) {
  std::mt19937_64 rng(2120);
  std::uniform_real_distribution<double> coord(-100, 100);
  std::uniform_int_distribution<int> whole(-6, 6);
  int crossing = 0, compared = 0;
  for (int i = 0; i < 200000; ++i) {
    const bool integer = i % 4 == 0;
    TDoubleCoord p[4];
    for (TDoubleCoord& c : p) {
      c = integer ? TDoubleCoord{double(whole(rng)), double(whole(rng))}
                  : TDoubleCoord{coord(rng), coord(rng)};
    }
    // Leave out ends within 1e-6 of the other segment and nearly parallel pairs, where
    // the answer rests on rounding.
    bool near = false;
    for (int k = 0; k < 2; ++k) {
      // Ends 0 and 1 are measured against the second segment, ends 2 and 3 against the first.
      near |= SegmentDistance(p[k].X, p[k].Y, p[2], p[3]) <= 1e-6;
      near |= SegmentDistance(p[2 + k].X, p[2 + k].Y, p[0], p[1]) <= 1e-6;
    }
    const double ux = p[1].X - p[0].X, uy = p[1].Y - p[0].Y;
    const double vx = p[3].X - p[2].X, vy = p[3].Y - p[2].Y;
    const double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
    // The cross product equals lu * lv * sin(angle), so the last test drops pairs whose sine is
    // below 1e-6 whatever their lengths. The length tests are needed besides it: for a zero-length
    // segment both sides are 0 and the strict comparison would let it through.
    if (near || lu < 1e-6 || lv < 1e-6 || std::fabs(ux * vy - uy * vx) < 1e-6 * lu * lv) {
      continue;
    }
    const BSegment s1(BPoint(p[0].X, p[0].Y), BPoint(p[1].X, p[1].Y));
    const BSegment s2(BPoint(p[2].X, p[2].Y), BPoint(p[3].X, p[3].Y));
    const bool expected = bg::intersects(s1, s2);
    double x, y;
    bool parallel, on_first, on_second;
    PrusecikUsecek(p[0].X, p[0].Y, p[1].X, p[1].Y, p[2].X, p[2].Y, p[3].X, p[3].Y, x, y, parallel,
                   on_first, on_second);
    ASSERT_FALSE(parallel) << i;
    ASSERT_EQ(on_first && on_second, expected) << i;
    ++compared;
    // Without a common point Boost has no coordinates to set against x and y, so only the two
    // flags are checked for such pairs.
    if (!expected) continue;
    ++crossing;
    std::vector<BPoint> points;
    bg::intersection(s1, s2, points);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_NEAR(x, points[0].x(), 1e-7 * (1 + std::fabs(x))) << i;
    EXPECT_NEAR(y, points[0].y(), 1e-7 * (1 + std::fabs(y))) << i;
  }
  EXPECT_GT(compared, 100000);
  EXPECT_GT(crossing, compared / 10);
}

}  // namespace
}  // namespace ulmar
