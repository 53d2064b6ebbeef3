/*
 * Checks small text helpers that change, trim or split strings, in tables of input and expected
 * output. Several of them modify their argument, so the loops work on a copy and compare both the
 * copy and the returned value. The expected texts that contain a zero character are std::string
 * literals, because a plain C string would end at it.
 */
#include "model/text/text_helpers.h"

#include <gtest/gtest.h>

#include "platform/exception.h"

namespace ulmar {
namespace {

using namespace std::string_literals;

TEST(TextHelpers, CheckClassName) {
  struct Case {
    const char* in;
    const char* out;
  };
  // A leading 't' in either case counts as the prefix, so "tool" stays as it is; an empty name
  // stays empty.
  const Case cases[] = {
      {"Entity", "TEntity"}, {"TEntity", "TEntity"}, {"tool", "tool"}, {"", ""}, {"xT", "TxT"}};
  for (const Case& c : cases) {
    std::string name = c.in;
    EXPECT_EQ(CheckClassName(name), c.out) << c.in;
    EXPECT_EQ(name, c.out) << "the argument is changed: " << c.in;
  }
}

TEST(TextHelpers, SwapChars) {
  struct Case {
    const char* in;
    char a;
    char b;
    const char* out;
  };
  // Works in both directions but changes one character per call: in "1,234.5" the comma becomes a
  // point and the existing point is left alone.
  const Case cases[] = {
      {"3.5", '.', ',', "3,5"},    {"3,5", '.', ',', "3.5"},     {"1,234.5", '.', ',', "1.234.5"},
      {"abc", '.', ',', "abc"},    {"a.b.c", '.', ',', "a,b.c"}, {"", '.', ',', ""},
      {"a\tb", '\t', ' ', "a\tb"},  // outside 32..126: nothing
  };
  for (const Case& c : cases) {
    std::string s = c.in;
    SwapChars(s, c.a, c.b);
    EXPECT_EQ(s, c.out) << c.in;
  }
}

TEST(TextHelpers, ChangeCharInString) {
  struct Case {
    std::string in;
    char old_char;
    char new_char;
    bool all;
    std::string out;
    bool changed;
  };
  // The result says whether a character was found, not whether the text differs: replacing '.' by
  // '.' returns true.
  const Case cases[] = {
      {"a.b.c", '.', ',', false, "a,b.c", true},  {"a.b.c", '.', ',', true, "a,b,c", true},
      {"abc", '.', ',', true, "abc", false},      {"", '.', ',', true, "", false},
      {"a\0b"s, '\0', 'x', true, "a\0b"s, false},  // #0 is never replaced
      {"a.b.c", '.', '.', true, "a.b.c", true},    // old = new: once, and it stops
  };
  for (const Case& c : cases) {
    std::string s = c.in;
    EXPECT_EQ(ChangeCharInString(s, c.old_char, c.new_char, c.all), c.changed) << c.in;
    EXPECT_EQ(s, c.out) << c.in;
  }
}

TEST(TextHelpers, TrimmingTreatsZeroAsBlank) {
  struct Case {
    std::string in;
    std::string trimmed;
    std::string no_spaces;
    std::string apos;
  };
  // TakeFromApos needs an apostrophe at both ends and keeps the blanks inside them. The shortest
  // inputs are special: a lone apostrophe gives an empty text, while two with nothing between them
  // stay.
  const Case cases[] = {
      {"  a b  ", "a b", "ab", "  a b  "},
      {"\0 x\0"s, "x", "x", "\0 x\0"s},
      {"   ", "", "", "   "},
      {"", "", "", ""},
      {"'x'", "'x'", "'x'", "x"},
      {"'x", "'x", "'x", "'x"},
      {"'", "'", "'", ""},
      {"''", "''", "''", ""},
      {"' a b '", "' a b '", "'ab'", " a b "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BezVnejsichMezer(c.in), c.trimmed) << c.in;
    EXPECT_EQ(RemoveAllSpaces(c.in), c.no_spaces) << c.in;
    EXPECT_EQ(TakeFromApos(c.in), c.apos) << c.in;
  }
}

TEST(TextHelpers, CommaLists) {
  struct Case {
    std::string in;
    std::vector<std::string> items;
  };
  // Items are trimmed and empty ones dropped, so an item's index need not match its place in the
  // list: "Číslo" is the fourth field but the third item.
  const Case cases[] = {
      {"", {}},
      {"KOD", {"KOD"}},
      {" KOD , Druh,,Číslo ", {"KOD", "Druh", "Číslo"}},
      {",", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitCommaList(c.in), c.items) << c.in;
}

TEST(TextHelpers, SplitLinesAtEveryLineEnd) {
  struct Case {
    std::string in;
    std::vector<std::string> lines;
  };
  // CR, LF and CR LF each end one line. A text holding just a line end gives one empty line, an
  // empty text gives none.
  const Case cases[] = {
      {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"a\r\n\r\nb\r\n", {"a", "", "b"}},  // the last end starts no line
      {"a\n\rb", {"a", "", "b"}},          // LF CR is two ends
      {"\r\n", {""}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitLines(c.in), c.lines) << c.in;
}

TEST(TextHelpers, NameAndEndNumber) {
  struct Case {
    std::string in;
    std::string name;
    int32_t number;
  };
  // Only the digits at the very end count. The name is empty both when there are none and when
  // there is nothing else, so "Vrstva" and "12" look alike. In the last row the number comes from
  // the first 255 of 301 digits, all zeros, yet the name drops the whole run.
  const Case cases[] = {
      {"Vrstva12", "Vrstva", 12},
      {"Vrstva", "", 0},
      {"12", "", 0},
      {"", "", 0},
      {"a1b2", "a1b", 2},
      {"x007", "x", 7},
      {"L 2147483647", "L ", 2147483647},
      {"x" + std::string(300, '0') + "5", "x", 0},  // only the first 255 digits count
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetNameWithoutNumber(c.in), c.name) << c.in;
    EXPECT_EQ(GetNameEndNumber(c.in), c.number) << c.in;
  }
  // Unlike StrToLongInt, a number above 2147483647 raises an exception instead of giving 0.
  EXPECT_THROW(GetNameEndNumber("x2147483648"), EConvertError);
  EXPECT_THROW(GetNameEndNumber("x" + std::string(40, '9')), EConvertError);
}

TEST(TextHelpers, TextHandles) {
  TPString handle;
  EXPECT_EQ(GetPString(handle), "");
  SetPString(handle, "Lesní úsek");
  // Stops the test before the text is read through a handle that was not set.
  ASSERT_TRUE(handle);
  EXPECT_EQ(GetPString(handle), "Lesní úsek");
  // Storing an empty text clears the handle, so it cannot be told apart from one that was never
  // set; both read back as "".
  SetPString(handle, "");
  EXPECT_FALSE(handle) << "an empty text is kept as no handle";
}

}  // namespace
}  // namespace ulmar
