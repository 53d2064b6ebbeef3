/*
 * Checks the scalar helpers against tables of inputs and expected results, one test for each group
 * of routines. Where a routine returns a 6-byte real, the result is widened to double first, and
 * the expected value is either rounded the same way with RoundToReal48 or compared within a small
 * tolerance.
 */
#include "geometry/plane/scalar_math.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/plane/angles.h"

namespace ulmar {
namespace {

// MyRoundI stops at 16300 either way and MyRoundL at 2000000000, so 16300.6 gives 16300 from the
// first and 16301 from the second.
TEST(ClampedRounding, HalvesToEvenWithinTheClamps) {
  struct Case {
    double in;
    int32_t i;
    int32_t l;
  };
  const Case cases[] = {
      {2.5, 2, 2},
      {3.5, 4, 4},
      {-2.5, -2, -2},
      {16300.4, 16300, 16300},
      {16300.6, 16300, 16301},
      {20000, 16300, 20000},
      {-20000, -16300, -20000},
      {-3e9, -16300, -2000000000},
      {3e9, 16300, 2000000000},
      {1e30, 16300, 2000000000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MyRoundI(c.in), c.i) << c.in;
    EXPECT_EQ(MyRoundL(c.in), c.l) << c.in;
  }
}

TEST(ScalarRoutines, CutMinMaxAndExchanges) {
  // 1e20 needs 47 significant bits, more than a 6-byte real holds, so the expected limit is
  // rounded too.
  EXPECT_EQ(double(CutRealE20(1e25)), RoundToReal48(1e20));
  EXPECT_EQ(double(CutRealE20(-1e25)), RoundToReal48(-1e20));
  EXPECT_EQ(double(CutRealE20(12.5)), 12.5);
  EXPECT_EQ(double(MinReal(1, 2)), 1);
  EXPECT_EQ(double(MaxReal(1, 2)), 2);
  EXPECT_EQ(MinWord(65535, 3), 3);
  EXPECT_EQ(MaxLong(-5, -7), -5);
  double a = 3, b = 1;
  Order(a, b);
  EXPECT_EQ(a, 1);
  // Ordering a pair already in order must leave it alone.
  Order(a, b);
  EXPECT_EQ(a, 1);
  Swap(a, b);
  EXPECT_EQ(a, 3);
  int32_t i = 9, j = -9;
  OrderInt(i, j);
  EXPECT_EQ(i, -9);
  SwapLInt(i, j);
  EXPECT_EQ(i, 9);
  EXPECT_TRUE(ShodneHodnoty(1.0, 1.5, -0.5));  // the tolerance's sign does not matter
  EXPECT_FALSE(ShodneHodnoty(1.0, 1.5, 0.4));
}

TEST(Tan, SixByteCosineNearAQuarterTurn) {
  EXPECT_NEAR(double(Tan(kPi / 4)), 1.0, 1e-11);
  // pi/2 as a 6-byte argument misses the pole by d, so the tangent is about -1/d.
  const long double d =
      static_cast<long double>(RoundToReal48(kPi / 2)) - 1.57079632679489661923132169163975L;
  // The expected tangent divides by d.
  ASSERT_NE(d, 0);
  const double expected = static_cast<double>(-1 / d);
  EXPECT_NEAR(double(Tan(kPi / 2)), expected, std::fabs(expected) * 1e-6);
  EXPECT_EQ(RoundToReal48(double(Tan(kPi / 2))), double(Tan(kPi / 2)));  // a 6-byte result
}

TEST(DecTrunc, DecimalOrder) {
  struct Case {
    double in;
    double out;
  };
  const Case cases[] = {
      {123.4, 100}, {9.99, 1}, {10, 10}, {1, 1},     {0.05, 0.01},   {0.1, 0.1},
      {0.99, 0.1},  {0, 0},    {-5, 0},  {5e-13, 0}, {2e-12, 1e-12}, {7.5e11, 1e11},
  };
  for (const Case& c : cases) {
    // The tolerance scales with the expected value, so where 0 is expected, as for -5 or 5e-13,
    // the result must be exactly 0.
    EXPECT_NEAR(double(DecTrunc(c.in)), c.out, c.out * 1e-11) << c.in;
  }
}

}  // namespace
}  // namespace ulmar
