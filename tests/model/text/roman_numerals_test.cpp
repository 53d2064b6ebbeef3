/*
 * Checks the conversion to and from Roman numerals with chosen values, irregular input and a full
 * round trip up to 3999. The numerals for remainders 490 to 499 use "XD", so an independent
 * builder serves as reference for the other values only.
 */
#include "model/text/roman_numerals.h"

#include <gtest/gtest.h>

namespace ulmar {
namespace {

TEST(RomanNumerals, Table) {
  struct Case {
    int value;
    const char* text;
  };
  // 490 is written as 500 - 10, "XD", instead of "CDXC", and 499 adds "IX" to that. Thousands
  // simply repeat 'M', so 4000 still has a numeral.
  const Case cases[] = {
      {1, "I"},    {4, "IV"},     {9, "IX"},         {14, "XIV"},         {40, "XL"},
      {90, "XC"},  {400, "CD"},   {490, "XD"},       {495, "XDV"},        {499, "XDIX"},
      {900, "CM"}, {1490, "MXD"}, {1999, "MCMXCIX"}, {3999, "MMMCMXCIX"}, {4000, "MMMM"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IntegerToRome(c.value), c.text) << c.value;
    EXPECT_EQ(RomeToInteger(c.text), c.value) << c.text;
  }
}

TEST(RomanNumerals, ReadingQuirksAndOddInput) {
  struct Case {
    const char* text;
    int value;
  };
  // A symbol is subtracted when a larger one follows, even if not directly: "IIX" is 10 - 1 - 1 =
  // 8. Unknown characters are skipped without breaking this, so "C-D" is still 400.
  const Case cases[] = {
      {"mcmxcix", 1999}, {"IIX", 8},  {"IIII", 4}, {"VX", 5}, {"", 0},
      {"xd", 490},       {"IM", 999}, {"X X", 20}, {"A1", 0}, {"C-D", 400},
  };
  for (const Case& c : cases) EXPECT_EQ(RomeToInteger(c.text), c.value) << c.text;
  EXPECT_EQ(IntegerToRome(0), "");
  EXPECT_EQ(IntegerToRome(-5), "");
}

// Standard numerals, built a different way, for the values the "XD" row does not touch.
std::string Standard(int n) {
  // Valid for 0 to 3999, since this table ends at three thousands. For 1994 the digits 1, 9, 9, 4
  // pick "M", "CM", "XC" and "IV".
  static const char* const thousands[] = {"", "M", "MM", "MMM"};
  static const char* const hundreds[] = {"",  "C",  "CC",  "CCC",  "CD",
                                         "D", "DC", "DCC", "DCCC", "CM"};
  static const char* const tens[] = {"", "X", "XX", "XXX", "XL", "L", "LX", "LXX", "LXXX", "XC"};
  static const char* const ones[] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};
  return std::string(thousands[n / 1000]) + hundreds[n / 100 % 10] + tens[n / 10 % 10] +
         ones[n % 10];
}

TEST(RomanNumerals, RoundTripAndStandardFormsUpTo3999) {
  for (int n = 1; n <= 3999; ++n) {
    const std::string text = IntegerToRome(n);
    ASSERT_EQ(RomeToInteger(text), n) << text;
    // Remainders 490 to 499 have passed the round trip above but are spelled differently from the
    // reference.
    if (n % 1000 < 490 || n % 1000 > 499) {
      ASSERT_EQ(text, Standard(n)) << n;
      ASSERT_EQ(RomeToInteger(Standard(n)), n) << n;
    }
  }
}

}  // namespace
}  // namespace ulmar
