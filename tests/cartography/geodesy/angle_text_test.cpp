/*
 * Checks that WGS84 angles are written as text and read back correctly, with both a point and a
 * comma as decimal separator. Tables fix the exact text or value for chosen angles, and sweeps
 * then send written angles through the reader. A local writer of the form that truncates every
 * part supplies the reader with negative angles whose sign is repeated.
 */
#include "cartography/geodesy/angle_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/numbers/number_format.h"

namespace ulmar::test {
namespace {

struct Written {
  double Angle;
  TWgs84Format Format;
  const char* Text;
};

const Written kAngles[] = {
    {49.5, afMinutes, "49° 30.000'"},
    {49.99999999, afMinutes, "50° 0.000'"},  // never 60 minutes
    {49.51, afSeconds, "49° 30' 36.0''"},
    {49 + 31.0 / 60, afSeconds, "49° 31' 0.0''"},  // never 60 seconds
    {49.999999999, afSeconds, "50° 0' 0.0''"},
    {14.4214, afMinutes, "14° 25.284'"},
    {0, afMinutes, "0° 0.000'"},
    {-49.5, afMinutes, "-49° 30.000'"},  // the sign once
    {-0.5, afSeconds, "-0° 30' 0.0''"},
    {-0.0000001, afMinutes, "0° 0.000'"},  // rounds to zero: no sign
    {179.99999, afSeconds, "180° 0' 0.0''"},
    {179.9999, afSeconds, "179° 59' 59.6''"},
};

class AngleTextTest : public ::testing::TestWithParam<char> {
protected:
  // Built from the test parameter together with the fixture, so the separator is in place before a
  // test body writes or reads an angle.
  DecimalSeparatorPin pin{GetParam()};
};

TEST_P(AngleTextTest, OneAngleIsWrittenTheSameUnderEveryLocale) {
  for (const Written& w : kAngles) {
    SCOPED_TRACE(w.Text);
    EXPECT_EQ(WGS84ToStr(w.Angle, w.Format), w.Text);
  }
}

TEST_P(AngleTextTest, PositionsCarryTheirHemispheres) {
  EXPECT_EQ(WGS84ToStr(50.0875, 14.4214, afMinutes), "[N50° 5.250', E14° 25.284']");
  EXPECT_EQ(WGS84ToStr(50.0875, 14.4214, afSeconds), "[N50° 5' 15.0'', E14° 25' 17.0'']");
  EXPECT_EQ(WGS84ToStr(-33.5, -70.25, afSeconds), "[S33° 30' 0.0'', W70° 15' 0.0'']");
  EXPECT_EQ(WGS84ToStr(-33.5, 70.25, afMinutes), "[S33° 30.000', E70° 15.000']");
}

struct Read {
  const char* Text;
  double Angle;
};

// Text that cannot be read gives 0, the same as a true zero angle, so the result alone does not
// tell a caller which it was.
const Read kTexts[] = {
    {"49° 30' 36''", 49 + 30.0 / 60 + 36.0 / 3600},
    {"49° 30.5'", 49 + 30.5 / 60},
    {"49°", 49},
    {"49.5", 0},  // no degree sign
    {"49° 30' 36'' N", 0},
    {"49° 30.5' N", 49 + 30.5 / 60},  // text after minutes is not examined
    {"x° 30'", 0},
    {"49° y'", 0},
    {"49° 30' z''", 0},
    {"  49 °  30,5 '", 49 + 30.5 / 60},
    {"-49° 30.000'", -49.5},
    {"-0° 30' 0.0''", -0.5},
    // Each part truncated on its own, as older writers give a negative angle.
    {"-49° -30.000'", -49.5},
    {"-49° -30' -36.0''", -49.51},
    {"0° -30.000'", -0.5},
    {"0° -30' -36.0''", -0.51},
    {"", 0},
};

TEST_P(AngleTextTest, TextsAreReadInDoublePrecisionWithEitherSeparator) {
  for (const Read& r : kTexts) {
    SCOPED_TRACE(r.Text);
    EXPECT_NEAR(StrToWGS84(r.Text), r.Angle, 1e-12);
  }
}

TEST_P(AngleTextTest, WrittenAnglesReadBackToTheirLastDigit) {
  for (double angle = -89.9; angle < 90; angle += 0.7123456789) {
    SCOPED_TRACE(angle);
    // Minutes are written to 0.001, so rounding moves the angle by at most 0.0005 minutes, about
    // 8.3e-6 degrees; for seconds, written to 0.1, it is 0.05 seconds, about 1.4e-5 degrees.
    EXPECT_NEAR(StrToWGS84(WGS84ToStr(angle, afMinutes)), angle, 0.0005 / 60 + 1e-12);
    EXPECT_NEAR(StrToWGS84(WGS84ToStr(angle, afSeconds)), angle, 0.05 / 3600 + 1e-12);
  }
}

// The form that truncates degrees, minutes and seconds each on its own: every part of a
// negative angle carries the sign.
std::string PerPartText(double angle, TWgs84Format format) {
  // trunc cuts toward zero, so the remainder keeps the sign: -49.51 gives -49 degrees and -30.6
  // minutes, and these give -30 minutes and -36.0 seconds. Between -1 and 0 the degrees print as a
  // plain 0 and the minus stands in the later parts alone.
  const double degrees = std::trunc(angle);
  const double minutes = (angle - degrees) * 60;
  char buf[64];
  if (format == afMinutes)
    std::snprintf(buf, sizeof buf, "%d° %0.3f'", static_cast<int>(degrees), minutes);
  else
    std::snprintf(buf, sizeof buf, "%d° %d' %0.1f''", static_cast<int>(degrees),
                  static_cast<int>(std::trunc(minutes)), (minutes - std::trunc(minutes)) * 60);
  return buf;
}

TEST_P(AngleTextTest, NegativeAnglesReadBackWhetherTheSignIsWrittenOnceOrInEveryPart) {
  for (double angle = -89.9; angle < 0; angle += 0.7123456789) {
    SCOPED_TRACE(angle);
    for (TWgs84Format format : {afMinutes, afSeconds}) {
      const double last = format == afMinutes ? 0.0005 / 60 : 0.05 / 3600;
      EXPECT_NEAR(StrToWGS84(WGS84ToStr(angle, format)), angle, last + 1e-12);
      EXPECT_NEAR(StrToWGS84(PerPartText(angle, format)), angle, last + 1e-12)
          << PerPartText(angle, format);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Separators, AngleTextTest, ::testing::Values('.', ','));

}  // namespace
}  // namespace ulmar::test
