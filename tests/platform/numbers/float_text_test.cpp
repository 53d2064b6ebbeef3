/*
 * Checks the text forms of floating point and integer numbers in both directions. Writing follows
 * the decimal separator of the process, which DecimalSeparatorPin holds for a scope, while reading
 * accepts point and comma alike. The parsers come in three styles that must agree on what is
 * valid: Try returns false, Def returns a fallback and the plain form throws EConvertError.
 */
#include "platform/numbers/float_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/numbers/number_format.h"

namespace ulmar {
namespace {

TEST(FloatToStr, GeneralFormWithFifteenDigits) {
  DecimalSeparatorPin pin(',');
  struct Case {
    double value;
    const char* text;
  };
  // Numbers are rounded to 15 significant digits and trailing zeros go. Plain notation covers
  // decimal exponents from -5 to 14; 1e-6 and 1e15 already switch to the E form. The notation is
  // chosen after rounding, so 9999999999999999 becomes 1E16. Negative zero loses its sign.
  const Case cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {1.0, "1"},
      {-2.5, "-2,5"},
      {3.14159, "3,14159"},
      {0.1, "0,1"},
      {1.0 / 3, "0,333333333333333"},
      {1e20, "1E20"},
      {0.00001, "0,00001"},
      {1e-6, "1E-6"},
      {1.5e-7, "1,5E-7"},
      {123456789012345678.0, "1,23456789012346E17"},
      {1e14, "100000000000000"},
      {1e15, "1E15"},
      {999999999999999.0, "999999999999999"},
      {9999999999999999.0, "1E16"},  // rounding to 15 digits carries into the exponent
      {-1234.5e-300, "-1,2345E-297"},
      {5e-324, "4,94065645841247E-324"},
      {std::numeric_limits<double>::max(), "1,79769313486232E308"},
      {NAN, "NAN"},
      {INFINITY, "INF"},
      {-INFINITY, "-INF"},
  };
  for (const Case& c : cases) EXPECT_EQ(FloatToStr(c.value), c.text) << c.text;
}

TEST(FloatToStr, WritesTheProcessSeparator) {
  {
    // The inner scope ends before the comma is pinned, so the two pins follow one another and do
    // not nest.
    DecimalSeparatorPin pin('.');
    EXPECT_EQ(FloatToStr(2.5), "2.5");
    EXPECT_EQ(FloatToStr(2.5e30), "2.5E30");
    // The long double overload must heed the separator too.
    EXPECT_EQ(FloatToStr(2.5L), "2.5");
  }
  DecimalSeparatorPin pin(',');
  EXPECT_EQ(FloatToStr(2.5), "2,5");
}

TEST(StrToFloat, GrammarTable) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  // Blanks around the number are allowed, blanks inside are not. A second separator is refused, so
  // "1,234.5" is no thousands form. Too small a value becomes 0 and succeeds, while too large a
  // one fails; INF and NAN cannot be read back although FloatToStr writes them.
  const Case cases[] = {
      {"3.5", true, 3.5},   {"3,5", true, 3.5},
      {"-3,5", true, -3.5}, {"+7", true, 7},
      {"5.", true, 5},      {",5", true, 0.5},
      {"1e3", true, 1000},  {"1,5E-2", true, 0.015},
      {"2E+2", true, 200},  {"  12.25  ", true, 12.25},
      {"0", true, 0},       {"1e-400", true, 0},
      {"", false, 0},       {" ", false, 0},
      {".", false, 0},      {"1,234.5", false, 0},
      {"1.2.3", false, 0},  {"1e", false, 0},
      {"1e+", false, 0},    {"e5", false, 0},
      {"INF", false, 0},    {"nan", false, 0},
      {"0x10", false, 0},   {"1 2", false, 0},
      {"12a", false, 0},    {"--1", false, 0},
      {"1e400", false, 0},
  };
  // The whole table runs under both separators, because the setting must not change what the
  // reader accepts.
  for (char sep : {'.', ','}) {
    DecimalSeparatorPin pin(sep);
    for (const Case& c : cases) {
      // The sentinel -99 is no result in the table, so a parser that clears its output before
      // failing is noticed.
      double v = -99;
      EXPECT_EQ(TryStrToFloat(c.text, v), c.ok) << "'" << c.text << "' sep " << sep;
      if (c.ok) {
        EXPECT_DOUBLE_EQ(v, c.value) << c.text;
      } else {
        EXPECT_EQ(v, -99) << "a failed parse leaves the value alone: " << c.text;
      }
      EXPECT_EQ(StrToFloatDef(c.text, -1), c.ok ? c.value : -1) << c.text;
    }
  }
}

TEST(StrToFloat, RaisesWithThePlatformText) {
  try {
    StrToFloat("1,2,3");
    // FAIL returns from the test and throws nothing, so the catch below cannot swallow it.
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'1,2,3' is not a valid floating point value");
  }
  EXPECT_DOUBLE_EQ(StrToFloat("0,25"), 0.25);
}

TEST(StrToFloat, ExtendedKeepsMoreDigits) {
  long double v = 0;
  ASSERT_TRUE(TryStrToFloat("0,1", v));
  EXPECT_EQ(v, 0.1L);
  // The double nearest to 0.1 differs from the long double one, so parsing through double and
  // widening afterwards would fail here. This needs a long double wider than double.
  EXPECT_NE(v, static_cast<long double>(0.1));
  ASSERT_TRUE(TryStrToFloat("1e4000", v));  // beyond double, inside the 80-bit range
  EXPECT_GT(v, static_cast<long double>(std::numeric_limits<double>::max()));
}

TEST(FloatText, RoundTripsFifteenDigits) {
  DecimalSeparatorPin pin(',');
  const double values[] = {0.1, 1.0 / 7, -123.456, 6.02214076e23, 1.23456789012345e-5, 1e300};
  for (double x : values) {
    const double back = StrToFloat(FloatToStr(x));
    // Fifteen digits do not identify a double exactly, which can take 17: 1/7 is written as
    // 0,142857142857143. The tolerance is therefore relative to the value instead of demanding
    // equality.
    EXPECT_NEAR(back, x, std::fabs(x) * 1e-14) << x;
  }
}

TEST(StrToInt, GrammarTable) {
  struct Case {
    const char* text;
    bool ok;
    int64_t value;
  };
  // Unlike the float reader, this one takes a leading blank but no trailing one. Hexadecimal may
  // fill all 64 bits, so sixteen F digits wrap to -1 and a seventeenth digit fails, while decimal
  // stops at the signed limits. The sign goes before the prefix: "-$10" is -16.
  const Case cases[] = {
      {"0", true, 0},
      {"12", true, 12},
      {"-12", true, -12},
      {"+12", true, 12},
      {" 12", true, 12},
      {"$1F", true, 31},
      {"0x1f", true, 31},
      {"-$10", true, -16},
      {"007", true, 7},
      {"9223372036854775807", true, INT64_MAX},
      {"-9223372036854775808", true, INT64_MIN},
      {"$FFFFFFFFFFFFFFFF", true, -1},
      {"9223372036854775808", false, 0},
      {"-9223372036854775809", false, 0},
      {"$1FFFFFFFFFFFFFFFF", false, 0},
      {"", false, 0},
      {" ", false, 0},
      {"12 ", false, 0},
      {"1.0", false, 0},
      {"1e3", false, 0},
      {"$", false, 0},
      {"0x", false, 0},
      {"$G", false, 0},
      {"+", false, 0},
      {"- 1", false, 0},
      {"abc", false, 0},
  };
  for (const Case& c : cases) {
    int64_t v = -99;
    EXPECT_EQ(TryStrToInt(c.text, v), c.ok) << "'" << c.text << "'";
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
    // The fallback -7 is no result in the table, so it cannot be mistaken for a parsed value.
    EXPECT_EQ(StrToIntDef(c.text, -7), c.ok ? c.value : -7) << c.text;
    if (!c.ok) {
      EXPECT_THROW(StrToInt(c.text), EConvertError) << c.text;
    }
  }
}

TEST(StrToInt, RaisesWithThePlatformText) {
  try {
    StrToInt("12x");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'12x' is not a valid integer value");
  }
  EXPECT_EQ(IntToStr(-9876543210), "-9876543210");
  // The smallest value has no positive counterpart in 64 bits, so negating it before writing the
  // digits would overflow.
  EXPECT_EQ(IntToStr(INT64_MIN), "-9223372036854775808");
}

}  // namespace
}  // namespace ulmar
