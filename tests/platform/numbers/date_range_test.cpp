// Date values outside the years 1 to 9999 decode to no date rather than to a day count that
// overflows or runs negative, and pack to no file date.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/numbers/date_time.h"

namespace ulmar {
namespace {

TEST(DateRange, ValuesOutsideTheCalendarDecodeToNoDate) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (double value : {1e300, -1e300, inf, -inf, nan, -693594.0, 2958466.0, -700000.0}) {
    int y = -1, m = -1, d = -1;
    DecodeDate(value, y, m, d);
    EXPECT_EQ(y, 0) << value;
    EXPECT_EQ(m, 0) << value;
    EXPECT_EQ(d, 0) << value;
    EXPECT_EQ(DateTimeToFileDate(value), 0) << value;
  }
  // the first and the last day still decode
  struct Case {
    double value;
    int y, m, d;
  } edges[] = {{-693593.0, 1, 1, 1}, {2958465.5, 9999, 12, 31}, {0.0, 1899, 12, 30}};
  for (const Case& c : edges) {
    int y = 0, m = 0, d = 0;
    DecodeDate(c.value, y, m, d);
    EXPECT_EQ(y, c.y) << c.value;
    EXPECT_EQ(m, c.m) << c.value;
    EXPECT_EQ(d, c.d) << c.value;
  }
}

}  // namespace
}  // namespace ulmar
