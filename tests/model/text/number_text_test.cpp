/*
 * Checks the conversions between numbers, truth values and text. The readers take text that may be
 * malformed and answer with a default value, while the writers produce padded, grouped or rounded
 * forms. DecimalSeparatorPin sets the separator in force, so the same rows can be run for point
 * and comma.
 */
#include "model/text/number_text.h"

#include <gtest/gtest.h>

#include "platform/numbers/number_format.h"

namespace ulmar {
namespace {

TEST(StrToExtended, BothSeparatorsWhateverTheLocale) {
  struct Case {
    std::string text;
    bool is_float;
    long double value;
  };
  // Either separator is accepted, but not both in one text. Only 63 characters are read: 62 zeros
  // and "1" just fit and give 1, while with 63 zeros the "1" is lost and the result is 0, still
  // reported as a valid number.
  const Case cases[] = {
      {"3.5", true, 3.5L},
      {"3,5", true, 3.5L},
      {"-0,25", true, -0.25L},
      {"12", true, 12},
      {"1e3", true, 1000},
      {" 7,5 ", true, 7.5L},
      {"1,234.5", false, 0},
      {"", false, 0},
      {"abc", false, 0},
      {"1.2.3", false, 0},
      {"INF", false, 0},
      {std::string(62, '0') + "1", true, 1},        // 63 characters: all read
      {std::string(63, '0') + "1", true, 0},        // the 64th is cut off
      {"1" + std::string(62, ' ') + "x", true, 1},  // and so is what stands there
  };
  for (char sep : {'.', ','}) {
    DecimalSeparatorPin pin(sep);
    for (const Case& c : cases) {
      EXPECT_EQ(StringIsFloat(c.text), c.is_float) << c.text << " sep " << sep;
      EXPECT_EQ(StrToExtended(c.text), c.value) << c.text << " sep " << sep;
    }
  }
  EXPECT_EQ(StrToExtended("0,1"), 0.1L);  // extended precision, not a double
}

TEST(StrToLongInt, WholeNumbersAndZeroOtherwise) {
  struct Case {
    const char* text;
    int32_t value;
  };
  // Text that cannot be read gives 0, the same as a real zero, so the result alone does not show a
  // failure. One above the 32-bit maximum also gives 0 instead of wrapping, and '$' introduces
  // hexadecimal.
  const Case cases[] = {
      {"", 0},
      {"42", 42},
      {"-42", -42},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", 0},
      {"x", 0},
      {"3.5", 0},
      {"$10", 16},
  };
  for (const Case& c : cases) EXPECT_EQ(StrToLongInt(c.text), c.value) << c.text;
}

TEST(BoolText, TrueFalse) {
  EXPECT_EQ(BoolToStr(true), "TRUE");
  EXPECT_EQ(BoolToStr(false), "FALSE");
  struct Case {
    const char* text;
    bool value;
  };
  // The first character decides, in either case: "tak" is true, while "1" and a 'T' behind a blank
  // are false.
  const Case cases[] = {{"true", true}, {"T", true},  {"tak", true},    {"TRUE", true},
                        {"", false},    {"1", false}, {"FALSE", false}, {" T", false}};
  for (const Case& c : cases) EXPECT_EQ(StrToBool(c.text), c.value) << c.text;
}

TEST(FixedFormats, IntToStrZ) {
  struct Case {
    int64_t value;
    int width;
    bool zeros;
    const char* text;
  };
  // The width is a minimum and never cuts digits. With zeros it counts the digits alone, so -7 at
  // width 4 becomes the five characters "-0007"; with blanks it includes the sign. A width of zero
  // or less adds nothing.
  const Case cases[] = {
      {7, 3, true, "007"},        {7, 3, false, "  7"}, {12345, 3, true, "12345"},
      {12345, 3, false, "12345"}, {0, 2, true, "00"},   {-7, 4, true, "-0007"},
      {-7, 4, false, "  -7"},     {5, 0, true, "5"},    {5, -3, false, "5"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IntToStrZ(c.value, c.width, c.zeros), c.text) << c.value << " " << c.width;
}

TEST(FixedFormats, IntToPrezStr) {
  struct Case {
    int64_t value;
    const char* text;
  };
  // Groups below the highest one keep their zeros: 10050 is "10 050", not "10 50".
  const Case cases[] = {
      {1234567, "1 234 567"}, {999, "999"},      {1000, "1 000"},    {0, "0"},
      {1000001, "1 000 001"}, {10050, "10 050"}, {-1234567, "-567"},  // only the lowest group
  };
  for (const Case& c : cases) EXPECT_EQ(IntToPrezStr(c.value), c.text) << c.value;
}

TEST(FixedFormats, DoubleToStrUsesTheSeparator) {
  struct Case {
    double value;
    int width;
    int decimals;
    const char* dot;
    const char* comma;
  };
  // Rounding works on the stored binary value. 0.125 is exact, so it is a true tie and becomes
  // 0.13, where ties-to-even would give 0.12. The width is again a minimum, and no separator is
  // written when there are no decimals.
  const Case cases[] = {
      {3.14159, 8, 2, "    3.14", "    3,14"},
      {2.5, 0, 0, "3", "3"},
      {-2.5, 0, 0, "-3", "-3"},
      {-1.005, 1, 1, "-1.0", "-1,0"},
      {1234.5, 3, 3, "1234.500", "1234,500"},
      {0.125, 5, 2, " 0.13", " 0,13"},  // a tie goes away from zero
      {2.675, 0, 2, "2.67", "2,67"},    // below the tie in binary
      {-0.001, 0, 2, "0.00", "0,00"},   // no sign on a zero
      {999.996, 0, 2, "1000.00", "1000,00"},
      {1e20, 0, 1, "100000000000000000000.0", "100000000000000000000,0"},
      {0.0, 0, 3, "0.000", "0,000"},
      {7.0, 4, 0, "   7", "   7"},
  };
  for (const Case& c : cases) {
    DecimalSeparatorPin dot('.');
    EXPECT_EQ(DoubleToStr(c.value, c.width, c.decimals), c.dot) << c.value;
    // This pin is made while the first is still alive, and the later one governs the call below.
    // Locals are destroyed in reverse order, so the pins unwind properly nested.
    DecimalSeparatorPin comma(',');
    EXPECT_EQ(DoubleToStr(c.value, c.width, c.decimals), c.comma) << c.value;
  }
}

TEST(FixedFormats, StrToStrSp) {
  EXPECT_EQ(StrToStrSp("abc", 5), "abc  ");
  // The width is exact here: longer text loses its end, shorter text gets blanks on the right.
  EXPECT_EQ(StrToStrSp("abcdef", 4), "abcd");
  EXPECT_EQ(StrToStrSp("abc", 3), "abc");
  EXPECT_EQ(StrToStrSp("", 2), "  ");
  EXPECT_EQ(StrToStrSp("abc", 0), "");
}

}  // namespace
}  // namespace ulmar
