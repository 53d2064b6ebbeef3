/*
 * Checks the scanning helpers that condition texts are read with, and the keyword lookup beside
 * them. The tests run tables of cases: a text, a start position counted from 1, what is read, and
 * where the reader leaves the position. The position is passed by reference, so successive readers
 * can continue from each other. It becomes 0 once the text is used up, and that is the state
 * StrEmpty is compared with.
 */
#include "script/condition/condition_lexer.h"

#include <gtest/gtest.h>

#include "script/condition/condition_keywords.h"
#include "script/condition/syntax_except.h"

namespace ulmar {
namespace {

TEST(ConditionKeywords, LookupIgnoresCaseOfAsciiLettersOnly) {
  struct Case {
    const char* text;
    TKeyWord key;
  };
  // _start doubles as the answer for "no keyword". The whole text must match: "AND " with its
  // trailing blank and "ANDY" both give _start, so a caller has to cut the word out exactly.
  const Case cases[] = {
      {"and", _AND},    {"AND ", _start}, {"", _start}, {"ContainsText", _CONTAINSTEXT},
      {"<>", _NE},      {"nil", _NIL},    {"is", _IS},  {"FindToLevel", _FINDTOLEVEL},
      {"ANDY", _start},
  };
  for (const Case& c : cases) EXPECT_EQ(GetKeyWord(c.text), c.key) << c.text;
  // The 44 entries include the two empty ones at _start and _stop, so adding a keyword means
  // changing this count.
  EXPECT_EQ(KeyWord.size(), 44u);
  EXPECT_EQ(KeyWord[_start], "");
  EXPECT_EQ(KeyWord[_stop], "");
}

TEST(ConditionLexer, SkipAndStrEmpty) {
  struct Case {
    const char* text;
    int32_t from;
    int32_t to;
  };
  // Only blanks are skipped: the tab in "a\tb" leaves the position at 2. A start beyond the end,
  // such as 5 in "ab", gives 0 just as running out of text does.
  const Case cases[] = {
      {"  ", 1, 0}, {"a b", 2, 3}, {"ab", 5, 0}, {"ab", 0, 0}, {"a\tb", 2, 2}, {" x", 1, 2},
  };
  for (const Case& c : cases) {
    int32_t position = c.from;
    Skip(c.text, position);
    EXPECT_EQ(position, c.to) << c.text << " from " << c.from;
    EXPECT_EQ(StrEmpty(c.text, c.from), c.to == 0) << c.text << " from " << c.from;
  }
}

TEST(ConditionLexer, ReadersOfRuns) {
  using Reader = std::string (*)(const std::string&, int32_t&);
  struct Case {
    Reader read;
    const char* text;
    int32_t from;
    const char* result;
    int32_t to;
  };
  // Leading blanks are passed over first: in "  Plocha.X>2" the word fills positions 3 to 10, so
  // the reader stops at 11. When nothing fits, as with "(x", the result is empty and the position
  // stays. ReadNumString accepts a second dot, so "1.2.3" comes back whole.
  const Case cases[] = {
      {ReadWord, "  Plocha.X>2", 1, "Plocha.X", 11},
      {ReadWord, "abc", 1, "abc", 0},
      {ReadWord, "(x", 1, "", 1},
      {ReadWord, "   ", 1, "", 0},
      {ReadWord, "a_1.b c", 1, "a_1.b", 6},
      {ReadNumString, "12.5x", 1, "12.5", 5},
      {ReadNumString, " 1.2.3", 1, "1.2.3", 0},
      {ReadNumString, "x1", 1, "", 1},
      {ReadToDblQuote, "ab c:d", 1, "ab c", 5},
      {MyReadString, "'ab'c", 1, "ab", 5},
      {MyReadString, "'abc", 1, "abc", 0},
      {MyReadString, " 'a b'", 1, "a b", 0},
      {MyReadString, "''", 1, "", 0},
  };
  for (const Case& c : cases) {
    int32_t position = c.from;
    EXPECT_EQ(c.read(c.text, position), c.result) << c.text;
    EXPECT_EQ(position, c.to) << c.text;
  }
}

TEST(ConditionLexer, ReadBracketsGroupsAndErrors) {
  struct Case {
    const char* text;
    int32_t from;
    const char* contents;
    int32_t to;
    const char* error;
    int32_t at;
  };
  // Inner pairs are counted: the outer bracket of "(a(b)c) d" closes at 7, which leaves 8. A
  // missing ")" is reported one past the end, at 3 for "(a", and so is a start position of 0.
  const Case cases[] = {
      {"(a(b)c) d", 1, "a(b)c", 8, nullptr, 0}, {" ()", 1, "", 0, nullptr, 0},
      {"(')')", 1, "'", 4, nullptr, 0},  // quotes are not looked at
      {"(a", 1, nullptr, 0, "Ocekavam: )", 3},  {"x", 1, nullptr, 0, "Ocekavam: (", 1},
      {"   ", 2, nullptr, 0, "Ocekavam: (", 2}, {"ab", 0, nullptr, 0, "Ocekavam: (", 3},
  };
  for (const Case& c : cases) {
    int32_t position = c.from;
    if (c.error) {
      try {
        ReadBrackets(c.text, position);
        ADD_FAILURE() << c.text << " raised nothing";
      } catch (const SyntaxExcept& e) {
        EXPECT_EQ(e.Message(), c.error) << c.text;
        EXPECT_EQ(e.Position, c.at) << c.text;
      }
    } else {
      EXPECT_EQ(ReadBrackets(c.text, position), c.contents) << c.text;
      EXPECT_EQ(position, c.to) << c.text;
    }
  }
}

}  // namespace
}  // namespace ulmar
