/*
 * Holds each angle function against a table of known values. The functions differ mainly in where
 * a turn begins and ends, so the tables dwell on zero, the full turn, the axes and negative input.
 * Results that come in the 6-byte format are compared with a wider tolerance, and some are rounded
 * again to show that they already fit it.
 */
#include "geometry/plane/angles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ulmar {
namespace {

constexpr double kR48 = 1e-11;  // what rounding to the 6-byte format may move an angle

TEST(ATan2M, DirectionsInHalfOpenTurnEndingAtTwoPi) {
  struct Case {
    double dx, dy, angle;
  };
  // The positive x axis and the zero vector give a full turn, never 0. For (5, -1e-300) the angle
  // is so close below the turn that it rounds to it.
  const Case cases[] = {
      {1, 0, kTwoPi},       {0, 0, kTwoPi},       {0, 1, kPi / 2},       {-1, 0, kPi},
      {0, -1, 3 * kPi / 2}, {0, -2, 3 * kPi / 2}, {-1, -1, 5 * kPi / 4}, {1, 1, kPi / 4},
      {-1, 1, 3 * kPi / 4}, {1, -1, 7 * kPi / 4}, {5, -1e-300, kTwoPi},
  };
  for (const Case& c : cases) {
    const double a = ATan2M(c.dx, c.dy);
    EXPECT_DOUBLE_EQ(a, c.angle) << c.dx << "," << c.dy;
    EXPECT_GT(a, 0);
    EXPECT_LE(a, kTwoPi);
  }
}

TEST(ATan2G, BearingClockwiseFromNorth) {
  struct Case {
    double a, b, bearing;
  };
  // The first argument points east and the second north: (1, 0) gives a quarter turn. Due north is
  // 0, but the zero vector gives a full turn.
  const Case cases[] = {
      {0, 0, kTwoPi},       {0, 5, 0},
      {0, -5, kPi},         {1, 1, kPi / 4},
      {1, 0, kPi / 2},      {-1, 0, 3 * kPi / 2},
      {1, -1, 3 * kPi / 4}, {-1, 1, 7 * kPi / 4},
  };
  for (const Case& c : cases) {
    const double g = ATan2G(c.a, c.b);
    EXPECT_NEAR(g, c.bearing, kR48) << c.a << "," << c.b;
    EXPECT_EQ(RoundToReal48(g), g);
  }
}

TEST(XYToPolar, AngleIsNotNormalised) {
  struct Case {
    TDoubleCoord b;
    double dist, angle;
  };
  // (1, -1) keeps its negative angle, yet straight down gives 3/2 pi. Equal points give distance 0
  // and the angle pi/2.
  const Case cases[] = {
      {{1, -1}, std::sqrt(2.0), -kPi / 4},
      {{0, -3}, 3, 3 * kPi / 2},
      {{0, 0}, 0, kPi / 2},
      {{-2, 0}, 2, kPi},
      {{3, 4}, 5, std::atan(4.0 / 3)},
  };
  for (const Case& c : cases) {
    double dist = -1, angle = -1;
    XYToPolar({0, 0}, c.b, dist, angle);
    EXPECT_DOUBLE_EQ(dist, c.dist) << c.b.X << "," << c.b.Y;
    EXPECT_DOUBLE_EQ(angle, c.angle) << c.b.X << "," << c.b.Y;
  }
}

TEST(Angle22PI, FoldsIntoClosedTurn) {
  struct Case {
    double in, out;
  };
  // Both ends can come out: -2 pi gives 0, while -4 pi gives a full turn.
  const Case cases[] = {
      {-kTwoPi, 0}, {kTwoPi, kTwoPi}, {-4 * kPi, kTwoPi}, {1, 1}, {-1, kTwoPi - 1}, {5 * kPi, kPi},
  };
  for (const Case& c : cases) EXPECT_NEAR(Angle22PI(c.in), c.out, 1e-12) << c.in;
}

TEST(NormUhel, HalfOpenTurnInSixBytes) {
  struct Case {
    double in, out;
  };
  // For -7 one turn is not enough, so two are added: 4 pi - 7, about 5.57.
  const Case cases[] = {{-1, kTwoPi - 1}, {7, 7 - kTwoPi}, {0, 0}, {3, 3}, {-7, 4 * kPi - 7}};
  for (const Case& c : cases) {
    const double n = NormUhel(c.in);
    EXPECT_NEAR(n, c.out, kR48) << c.in;
    EXPECT_EQ(RoundToReal48(n), n);
  }
}

TEST(AngleUnits, DegreesGradsAndSeconds) {
  EXPECT_NEAR(double(DejRadZeStupnu(180)), kPi, kR48);
  EXPECT_NEAR(double(DejRadZeStupnu(-90)), 3 * kPi / 2, kR48);
  EXPECT_NEAR(double(DejRadZGradu(100)), kPi / 2, kR48);
  EXPECT_NEAR(double(DejStupne(kPi / 2)), 90, 1e-9);
  EXPECT_NEAR(double(DejStupne(-kPi / 2)), 270, 1e-9);
  EXPECT_NEAR(double(DejGrady(kPi)), 200, 1e-9);
  EXPECT_NEAR(double(DejRadZeStuMinSek(0, 30, 0)), kPi / 360, kR48);
}

TEST(VratStuMinSek, WholeSecondsOfAnAngle) {
  struct Case {
    double radians;
    int32_t d, m, s;
  };
  // A billionth of a radian is about 0.0002 seconds, so the third angle rounds up to 360 degrees
  // and is not folded to 0. Minus one second becomes 1295999 seconds, that is 359, 59, 59.
  const Case cases[] = {
      {DejRadZeStuMinSek(0, 30, 0), 0, 30, 0},
      {DejRadZeStuMinSek(123, 45, 59), 123, 45, 59},
      {kTwoPi - 1e-9, 360, 0, 0},  // rounds to 1296000 seconds
      {-DejRadZeStuMinSek(0, 0, 1), 359, 59, 59},
  };
  for (const Case& c : cases) {
    int32_t d = -1, m = -1, s = -1;
    VratStuMinSek(c.radians, d, m, s);
    EXPECT_EQ(d, c.d) << c.radians;
    EXPECT_EQ(m, c.m) << c.radians;
    EXPECT_EQ(s, c.s) << c.radians;
  }
}

TEST(VratStuMinRSek, KeepsTheFractionOfSeconds) {
  int32_t d = -1, m = -1;
  Real48 s;
  // There are 648000 seconds in half a turn, so the factor turns seconds into radians.
  VratStuMinRSek((10 * 3600 + 20 * 60 + 30.25) * kPi / 648000, d, m, s);
  EXPECT_EQ(d, 10);
  EXPECT_EQ(m, 20);
  EXPECT_NEAR(double(s), 30.25, 1e-5);
}

TEST(Acos, ClampsOutsideTheUnitRange) {
  struct Case {
    double in, out;
  };
  // Input beyond the range counts as its nearer end: 1.5 as 1, -7 as -1.
  const Case cases[] = {{1, 0}, {1.5, 0}, {-1, kPi}, {-7, kPi}, {0, kPi / 2}, {0.5, kPi / 3}};
  for (const Case& c : cases) EXPECT_NEAR(double(Acos(c.in)), c.out, kR48) << c.in;
}

}  // namespace
}  // namespace ulmar
