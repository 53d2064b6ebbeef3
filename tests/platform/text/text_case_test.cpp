/*
 * Checks case mapping and text comparison on single-byte code page strings. The Ansi functions
 * handle the accented letters and the Czech order, while UpperCase, LowerCase, CompareText and
 * SameText fold ASCII letters alone. Case mapping is compared byte by byte with the C library;
 * ordering is checked with a sorted word list, small tables and a run over byte pairs.
 */
#include "platform/text/text_case.h"

#include <gtest/gtest.h>
#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/text/utf8.h"

namespace ulmar {
namespace {

// glibc's Unicode case mapping, through the code page, is the oracle for every byte.
TEST(AnsiCase, AgreesWithUnicodeCaseMappingForEveryByte) {
  // An explicit locale object keeps the expected values independent of the process locale.
  locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
  ASSERT_NE(utf8, nullptr);
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    const char32_t u = AnsiToUnicode(c);
    // Takes a mapped character back to one byte. A letter whose partner has no byte must stay as
    // it was: the micro sign 0xB5 upper-cases to U+039C, comes back as '?', and so 0xB5 itself is
    // expected.
    auto through = [&](wint_t mapped) {
      const char back = UnicodeToAnsi(static_cast<char32_t>(mapped));
      return (back == '?' && mapped != U'?') ? c : back;  // no partner in the code page
    };
    EXPECT_EQ(AnsiUpperChar(c), through(towupper_l(u, utf8))) << "byte " << b;
    EXPECT_EQ(AnsiLowerChar(c), through(towlower_l(u, utf8))) << "byte " << b;
  }
  freelocale(utf8);
}

TEST(AnsiCase, WholeTexts) {
  EXPECT_EQ(AnsiUpperCase("Příliš žluťoučký kůň úpěl ďábelské ódy"),
            "PŘÍLIŠ ŽLUŤOUČKÝ KŮŇ ÚPĚL ĎÁBELSKÉ ÓDY");
  EXPECT_EQ(AnsiLowerCase("ŁÓDŹ ŚĄŻ ĽŔ ß"), "łódź śąż ľŕ ß");
  EXPECT_EQ(UpperCase("čaj abc"), "čAJ ABC");  // ASCII only
  EXPECT_EQ(LowerCase("ČAJ ABC"), "Čaj abc");
}

int Sign(int v) { return (v > 0) - (v < 0); }

// Czech order with case ignored; checked against ICU's Czech collator at secondary strength.
const std::vector<std::string> kCzechOrder = {
    "",     "-",     "0",  "1a",  "a",   "á", "a b", "ab",  "cena", "čaj",  "ďábel", "dobře",
    "hrad", "chata", "id", "kun", "kůň", "l", "ł",   "m",   "o",    "ó",    "ö",     "ő",
    "rum",  "řeka",  "s",  "sud", "šum", "t", "tuk", "ťuk", "zima", "žába",
};

// The list mixes two strengths of accent. "ďábel" precedes "dobře" because ď first counts as d and
// a comes before o, but "rum" precedes "řeka" because ř is a letter after r.
TEST(AnsiCompareText, SortsInCzechOrder) {
  std::vector<std::string> words(kCzechOrder.rbegin(), kCzechOrder.rend());
  std::rotate(words.begin(), words.begin() + 7, words.end());
  std::sort(words.begin(), words.end(),
            [](const std::string& a, const std::string& b) { return AnsiCompareText(a, b) < 0; });
  EXPECT_EQ(words, kCzechOrder);
  // Neighbours are compared both ways, so a tie between two words of the list fails here.
  for (size_t i = 0; i + 1 < kCzechOrder.size(); ++i) {
    EXPECT_LT(AnsiCompareText(kCzechOrder[i], kCzechOrder[i + 1]), 0) << kCzechOrder[i];
    EXPECT_GT(AnsiCompareText(kCzechOrder[i + 1], kCzechOrder[i]), 0) << kCzechOrder[i];
  }
}

TEST(AnsiCompareText, CaseIsIgnoredAndResultsAreSigns) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  };
  // "ch" is one letter after h, hence "hrad" before "CHATA" and "ci" before "ch".
  const Case cases[] = {
      {"CHATA", "chata", 0}, {"Chata", "cHATA", 0}, {"ŽÁBA", "žába", 0}, {"TEntity", "TENTITY", 0},
      {"Ab", "aB", 0},       {"hrad", "CHATA", -1}, {"Čaj", "cena", 1},  {"a", "á", -1},
      {"Á", "a", 1},         {"abc", "abcd", -1},   {"z", "Ž", -1},      {"ch", "c", 1},
      {"c", "č", -1},        {"ci", "ch", -1},      {"TB", "TA", 1},
  };
  for (const Case& c : cases) {
    const int r = AnsiCompareText(c.a, c.b);
    EXPECT_EQ(Sign(r), c.sign) << c.a << " / " << c.b;
    EXPECT_TRUE(r >= -1 && r <= 1);
    EXPECT_EQ(AnsiSameText(c.a, c.b), c.sign == 0) << c.a << " / " << c.b;
  }
}

// Equal under the collation exactly when equal after upper-casing: bisection relies on it.
TEST(AnsiCompareText, EqualOnlyForTheSameLettersOverEveryBytePair) {
  // Starts at 1, so no text holds a NUL character.
  for (int a = 1; a < 256; ++a)
    for (int b = 1; b < 256; ++b) {
      const std::string x(1, static_cast<char>(a)), y(1, static_cast<char>(b));
      ASSERT_EQ(AnsiCompareText(x, y) == 0, AnsiUpperCase(x) == AnsiUpperCase(y)) << a << " " << b;
      ASSERT_EQ(Sign(AnsiCompareText(x, y)), -Sign(AnsiCompareText(y, x))) << a << " " << b;
    }
}

// "Abc" against "abd" is settled by c and d. Case counts only when the letters tie, and then lower
// case comes first, the reverse of byte order.
TEST(AnsiCompareStr, CaseDecidesLastLowerFirst) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  };
  const Case cases[] = {
      {"abc", "abc", 0},  {"abc", "Abc", -1},    {"Abc", "abc", 1},    {"Abc", "abd", -1},
      {"šum", "Šum", -1}, {"Chata", "chata", 1}, {"Zima", "žába", -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Sign(AnsiCompareStr(c.a, c.b)), c.sign) << c.a << " / " << c.b;
}

// Results are compared exactly, not by sign: "ab" against "abcd" gives the length difference, 2 -
// 4 = -2.
TEST(CompareText, AsciiFoldAndSignedDifference) {
  struct Case {
    const char* a;
    const char* b;
    int result;
  };
  const Case cases[] = {
      {"abc", "ABC", 0}, {"10", "11", -1},        {"ab", "abcd", -2},
      {"b", "A", 1},     {"č", "Č", 0xE8 - 0xC8},  // not an ASCII letter: compared as bytes
  };
  for (const Case& c : cases) EXPECT_EQ(CompareText(c.a, c.b), c.result) << c.a << " / " << c.b;
  EXPECT_TRUE(SameText("Name", "NAME"));
  EXPECT_FALSE(SameText("čaj", "ČAJ"));
}

}  // namespace
}  // namespace ulmar
