/*
 * Checks the conversions between calendar fields, day numbers, packed 32-bit file dates, Unix
 * times and text. Inputs are built as EncodeDate plus EncodeTime, so one value holds whole days
 * and a fraction of a day. The text test swaps the shared date format and has to put the saved one
 * back for the tests after it.
 */
#include "platform/numbers/date_time.h"

#include <gtest/gtest.h>

#include "platform/exception.h"

namespace ulmar {
namespace {

TEST(DateTimeTest, DaysCountFromTheEndOf1899) {
  struct Case {
    int y, m, d;
    double serial;
  };
  // Day 0 is 1899-12-30, so 1900-01-01 is 2. The years 1980 and 2107 are the ends of what a packed
  // file date holds: seven bits of year counted from 1980, up to 1980 + 127.
  const Case cases[] = {{1899, 12, 30, 0},    {1900, 1, 1, 2},     {2000, 1, 1, 36526},
                        {2000, 2, 29, 36585}, {1980, 1, 1, 29221}, {2107, 12, 31, 75971}};
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(EncodeDate(c.y, c.m, c.d), c.serial);
    int y, m, d;
    DecodeDate(c.serial, y, m, d);
    // Folds the three fields into one number, 2000-02-29 giving 20000229, so one comparison covers
    // them all.
    EXPECT_EQ(y * 10000 + m * 100 + d, c.y * 10000 + c.m * 100 + c.d);
  }
  EXPECT_THROW(EncodeDate(2001, 2, 29), EConvertError);
  EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
}

TEST(DateTimeTest, PackedFileDates) {
  const TDateTime t = EncodeDate(2021, 6, 15) + EncodeTime(13, 45, 31, 0);
  const int32_t packed = DateTimeToFileDate(t);
  // The year is stored as 2021 - 1980 = 41 and the seconds halved, 31 / 2 = 15, which loses the
  // odd second.
  EXPECT_EQ(static_cast<uint32_t>(packed),
            (41u << 25) | (6u << 21) | (15u << 16) | (13u << 11) | (45u << 5) | 15u);
  TDateTime back = 0;
  ASSERT_TRUE(TryFileDateToDateTime(packed, back));
  EXPECT_DOUBLE_EQ(back, EncodeDate(2021, 6, 15) + EncodeTime(13, 45, 30, 0));  // two-second steps
  // Zero stands for "no file date": a day before 1980 packs to it, unpacking refuses it, and as a
  // Unix time it becomes -1.
  EXPECT_EQ(DateTimeToFileDate(EncodeDate(1979, 12, 31)), 0);
  EXPECT_FALSE(TryFileDateToDateTime(0, back));
  EXPECT_EQ(FileDateToUnixTime(0), -1);
  EXPECT_EQ(UnixTimeToFileDate(FileDateToUnixTime(packed)), packed);
}

TEST(DateTimeTest, TextInTheCurrentForms) {
  const TDateTime t = EncodeDate(2024, 3, 5) + EncodeTime(7, 8, 9, 0);
  EXPECT_EQ(DateTimeToStr(t), "5.3.2024 7:08:09");
  EXPECT_EQ(DateTimeToStr(EncodeDate(2024, 3, 5)), "5.3.2024");
  EXPECT_DOUBLE_EQ(StrToDateTime("5.3.2024 7:08:09"), t);
  EXPECT_DOUBLE_EQ(StrToDateTime(" 05.03.24 "), EncodeDate(2024, 3, 5));
  // A time without a date is a bare fraction on day 0.
  EXPECT_DOUBLE_EQ(StrToDateTime("7:08"), EncodeTime(7, 8, 0, 0));
  // A bad tail spoils the whole text; the valid part in front of it is not returned.
  for (const char* bad : {"", "31.2.2024", "5.3", "5.3.2024 25:00", "abc", "5.3.2024 7:08:09 x"})
    EXPECT_THROW(StrToDateTime(bad), EConvertError) << bad;

  const DateFormat saved = CurrentDateFormat();
  SetDateFormat({"mm/dd/yyyy", "hh:nn:ss", '/', ':'});
  EXPECT_EQ(DateTimeToStr(t), "03/05/2024 07:08:09");
  // The order of day and month comes from the format: the same digits mean 5 March here and would
  // mean 3 May in the day-first form.
  EXPECT_DOUBLE_EQ(StrToDateTime("3/5/2024 7:08:09"), t);
  SetDateFormat(saved);
}

}  // namespace
}  // namespace ulmar
