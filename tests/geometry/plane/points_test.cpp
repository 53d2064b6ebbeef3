/*
 * Pins down the tolerances and degenerate cases of the point functions: identity tests, distances,
 * vectors, angles, offsets and the side of a line. TSour values are written with Y first, whereas
 * TDoubleCoord has X first, so the braces in the tables read differently. Where a function has a
 * variant taking another point type, the same cases go through both.
 */
#include "geometry/plane/points.h"

#include <gtest/gtest.h>

#include "test_point.h"

#include <cmath>

#include "geometry/plane/angles.h"

namespace ulmar {
namespace {

using test::Point2D;

TEST(PointIdentity, FixedTolerancesAreStrict) {
  struct Case {
    double dx;
    bool identicke, prisne, volne;
  };
  // The limits are 0.00001, 0.0001 and 0.0002, and a difference equal to a limit already fails. So
  // 0.00001 is no longer a match for PrisneIdentickeBody but still is for the other two.
  const Case cases[] = {
      {0, true, true, true},           {0.000009, true, true, true}, {0.00001, true, false, true},
      {0.00009999, true, false, true}, {0.0001, false, false, true}, {0.00019, false, false, true},
      {0.0002, false, false, false},
  };
  for (const Case& c : cases) {
    for (bool along_x : {true, false}) {
      // At 0 the difference is the exact double of dx.
      const TSour a{0, 0};
      const TSour b{along_x ? 0 : c.dx, along_x ? c.dx : 0};
      EXPECT_EQ(IdentickeBody(a, b), c.identicke) << c.dx;
      EXPECT_EQ(PrisneIdentickeBody(a, b), c.prisne) << c.dx;
      EXPECT_EQ(VolneIdentickeBody(a, b), c.volne) << c.dx;
      EXPECT_EQ(TotozneBody(a, b), c.dx == 0);
    }
  }
}

TEST(PointIdentity, RelativeTestNeedsPositiveCoordinates) {
  // The allowed difference is about 1e-8 of the coordinate: near 0.01 at 1e6, so 0.009 passes and
  // 0.011 fails, and near 0.02 at 2e6, so 0.019 passes.
  EXPECT_TRUE(RealneIdentickeBody({1e6, 2e6}, {1e6 + 0.009, 2e6 - 0.019}));
  EXPECT_FALSE(RealneIdentickeBody({1e6, 2e6}, {1e6 + 0.011, 2e6}));
  EXPECT_FALSE(RealneIdentickeBody({0, 5}, {0, 5}));    // a coordinate 0 never matches
  EXPECT_FALSE(RealneIdentickeBody({-5, 5}, {-5, 5}));  // nor a negative one
  EXPECT_FALSE(RealneIdentickeBody({1e50, 1}, {1e50, 1 + 1e-7}));
  EXPECT_TRUE(RealneIdentickeBody({1e50, 1}, {1e50, 1}));  // beyond the 6-byte range
}

TEST(Distances, EuclideanToleranceAndFarCoordinates) {
  EXPECT_DOUBLE_EQ(Distance(1, 1, 4, 5), 5);
  EXPECT_TRUE(InTolerance(0, 0, 3, 4, 5));
  EXPECT_FALSE(InTolerance(0, 0, 3, 4, 4.99));
  EXPECT_FALSE(InTolerance(0, 0, 6, 0, 5));
  EXPECT_TRUE(EqualPoints(1, 2, 1, 2));
  EXPECT_FALSE(EqualPoints(1, 2, 1, 2 + 1e-15));
  EXPECT_NEAR(double(VzdalenostBodu({0, 0}, {4, 3})), 5, 1e-11);
  // A far coordinate yields distance 0, so a zero result does not prove that the points coincide.
  EXPECT_EQ(double(VzdalenostBodu({1e20, 0}, {0, 0})), 0);
  EXPECT_EQ(double(VzdalenostBodu({0, 0}, {0, -2e20})), 0);
  TSour m;
  DejStred({1, 2}, {3, 6}, m);
  EXPECT_EQ(m.Y, 2);
  EXPECT_EQ(m.X, 4);
  // The rectangle is written as YMax, XMax, YMin, XMin, so its centre is Y = (10 + 0) / 2 = 5 and
  // X = (20 + 4) / 2 = 12.
  VratStred(TObdelnik{10, 20, 0, 4}, m);
  EXPECT_EQ(m.Y, 5);
  EXPECT_EQ(m.X, 12);
}

TEST(Vectors, SixByteComponentsAndTheirAngle) {
  TVektor v1, v2;
  DelejVektor({0, 0}, {0, 0.1}, v1);  // Y first: this points along +x
  EXPECT_EQ(v1.DX.ToBytes(), Real48(0.1).ToBytes());
  EXPECT_EQ(double(v1.DY), 0);
  EXPECT_EQ(double(v1.Length), double(v1.DX));
  DelejVektor({0, 0}, {2, 0}, v2);
  EXPECT_NEAR(double(Uhel2Vektoru(v1, v2)), kPi / 2, 1e-11);
  // A vector of zero length has no direction; the angle is then defined as 0.
  DelejVektor({5, 5}, {5, 5}, v2);
  EXPECT_EQ(double(Uhel2Vektoru(v1, v2)), 0);
}

TEST(Uhel2Usecek, AngleAtTheVertex) {
  struct Case {
    TDoubleCoord a, v, c;
    double angle;
  };
  // The angle has no sign and lies between 0 and pi. An arm too short to have a direction gives 0;
  // the one ending at (5e-11, -5e-11) would otherwise give pi / 4.
  const Case cases[] = {
      {{1, 0}, {0, 0}, {0, 1}, kPi / 2},    {{0, 0}, {0, 0}, {0, 1}, 0},  // A = V
      {{1, 0}, {0, 0}, {5e-11, -5e-11}, 0},                               // C within 1e-10 of V
      {{1, 0}, {0, 0}, {-3, 0}, kPi},       {{1, 1}, {0, 0}, {1, 0}, kPi / 4},
      {{2, 0}, {1, 1}, {2, 2}, kPi / 2},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Uhel2Usecek(c.a, c.v, c.c), c.angle, 1e-11);
    const Point2D a{c.a.X, c.a.Y}, v{c.v.X, c.v.Y}, p{c.c.X, c.c.Y};
    EXPECT_EQ(CoordUhel2Usecek(a, v, p), Uhel2Usecek(c.a, c.v, c.c));
  }
}

TEST(OffsetsAndRotations, DegenerateDistancesLeaveThePoint) {
  TDoubleCoord q{99, 99};
  // A negative distance does not move the point backwards: the result is the starting point,
  // overwriting the 99s.
  VratPosunutyBod({1, 2}, kPi / 2, -1, q);
  EXPECT_EQ(q.X, 1);
  EXPECT_EQ(q.Y, 2);
  VratPosunutyBod({1, 2}, kPi / 2, 3, q);
  EXPECT_NEAR(q.X, 1, 1e-15);
  EXPECT_DOUBLE_EQ(q.Y, 5);
  const TDoubleCoord r = GetRotatedCrd({1, 1}, {3, 1}, kPi / 2);
  EXPECT_NEAR(r.X, 1, 1e-15);
  EXPECT_NEAR(r.Y, 3, 1e-15);
  const TDoubleCoord same = GetRotatedCrd({1, 1}, {1, 1}, 1.0);
  EXPECT_EQ(same.X, 1);
  EXPECT_EQ(same.Y, 1);
}

TEST(BodVpravoOdOrientPrimky, SideOfTheDirectedLine) {
  struct Case {
    TDoubleCoord a, b, p;
    bool right;
  };
  // For a sloping line the side is taken at the point's own x: the line through (2,1) is at y = 2
  // when x = 4, so (4,1) is right of it and (4,3) left.
  const Case cases[] = {
      {{0, 0}, {1, 0}, {5, -1}, true},  {{0, 0}, {1, 0}, {5, 1}, false},
      {{0, 0}, {1, 0}, {-5, 0}, false},  // on the line is not right of it
      {{0, 0}, {1, 0}, {5, 0}, false},  {{0, 0}, {0, 1}, {1, 5}, true},
      {{0, 0}, {-1, 0}, {-3, 1}, true}, {{0, 0}, {0, -1}, {-2, -8}, true},
      {{0, 0}, {2, 1}, {4, 1}, true},   {{0, 0}, {2, 1}, {4, 3}, false},
      {{3, 3}, {3, 3}, {-4, 2}, true},  // A = B: the direction is +x, right means below
      {{3, 3}, {3, 3}, {-4, 3}, false}, {{3, 3}, {3, 3}, {9, 3}, false},
      {{3, 3}, {3, 3}, {3, 4}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BodVpravoOdOrientPrimky(c.a, c.b, c.p), c.right)
        << c.b.X << "," << c.b.Y << " p " << c.p.X << "," << c.p.Y;
    const Point2D a{c.a.X, c.a.Y}, b{c.b.X, c.b.Y}, p{c.p.X, c.p.Y};
    EXPECT_EQ(CoordBodVpravoOdOrientPrimky(a, b, p), c.right);
  }
}

}  // namespace
}  // namespace ulmar
