/*
 * Checks Simple_RoundTo, whose digits argument is a power of ten: -2 rounds to hundredths, 2 to
 * hundreds.
 */
#include "geometry/plane/simple_round.h"

#include <gtest/gtest.h>

namespace ulmar {
namespace {

// A value a hair below a half counts as the half: 0.4999999995 gives 1, but 0.499999998 gives 0.
TEST(Simple_RoundTo, HalvesAwayFromZero) {
  struct Case {
    double value;
    int8_t digits;
    double out;
  };
  const Case cases[] = {
      {2.345, -2, 2.35},    {-2.345, -2, -2.35},   {1250, 2, 1300},      {-1250, 2, -1300},
      {0.4999999995, 0, 1}, {0.499999998, 0, 0},   {2.5, 0, 3},          {-2.5, 0, -3},
      {1249.9, 2, 1200},    {0.00015, -4, 0.0002}, {123.456, -1, 123.5}, {7, 0, 7},
      {0, -2, 0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(Simple_RoundTo(c.value, c.digits), c.out)
        << c.value << " to " << int(c.digits);
  }
}

}  // namespace
}  // namespace ulmar
