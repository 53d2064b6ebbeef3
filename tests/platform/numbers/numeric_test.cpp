/*
 * Checks the conversions from floating point to integers: rounding with ties to even, truncation
 * toward zero, and range checks that throw where a plain cast would be undefined.
 */
#include "platform/numbers/numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ulmar {
namespace {

TEST(Round, HalvesGoToTheEvenNeighbour) {
  struct Case {
    double in;
    int64_t out;
  };
  // Ties show the rule: 1.5 and 2.5 both give 2. The last input still holds its half exactly and
  // goes down to the even 10^15.
  const Case cases[] = {
      {0.5, 0},   {1.5, 2},    {2.5, 2},    {-0.5, 0},  {-1.5, -2},
      {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {-7.0, -7}, {1e15 + 0.5, 1000000000000000},
  };
  for (const Case& c : cases) EXPECT_EQ(Round(c.in), c.out) << c.in;
}

TEST(Trunc, GoesTowardZero) {
  EXPECT_EQ(Trunc(2.9), 2);
  EXPECT_EQ(Trunc(-2.9), -2);
  EXPECT_DOUBLE_EQ(Frac(-2.25), -0.25);
}

TEST(Round, OutOfRangeRaisesInsteadOfUndefinedBehaviour) {
  // 9.3e18 lies just beyond 2^63, about 9.22e18. The lower limit -2^63 itself is valid, as the
  // last check shows.
  const double bad[] = {std::nan(""), INFINITY, -INFINITY, 9.3e18, -9.3e18};
  for (double x : bad) {
    EXPECT_THROW(Round(x), EInvalidOp) << x;
    EXPECT_THROW(Trunc(x), EInvalidOp) << x;
  }
  EXPECT_EQ(Trunc(-9223372036854775808.0), std::numeric_limits<int64_t>::min());
}

TEST(CheckedConversion, BoundsOfNarrowTypes) {
  EXPECT_EQ(RoundTo<int32_t>(2147483647.4), 2147483647);
  // The range is checked on the converted value, not on the input: 2147483647.4 passes because it
  // rounds down, and -2147483648.9 passes below because truncation brings it back to the limit.
  EXPECT_THROW(RoundTo<int32_t>(2147483647.5), ERangeError);  // rounds to 2^31
  EXPECT_EQ(TruncTo<int32_t>(-2147483648.9), -2147483647 - 1);
  EXPECT_THROW(TruncTo<int32_t>(-2147483649.0), ERangeError);
  EXPECT_EQ(TruncTo<uint8_t>(255.9), 255);
  EXPECT_THROW(TruncTo<uint8_t>(256.0), ERangeError);
  EXPECT_EQ(TruncTo<uint16_t>(-0.9), 0);
  EXPECT_THROW(TruncTo<uint16_t>(-1.0), ERangeError);
  EXPECT_TRUE(FitsIn<int16_t>(-32768.5));
  EXPECT_FALSE(FitsIn<int16_t>(32768.0));
}

}  // namespace
}  // namespace ulmar
