// The lexer: source lines to tokens, comments and directives, and its positioned errors.
#include <gtest/gtest.h>

#include "platform/application/application.h"
#include "script/block/lang_errors.h"
#include "script/compiler/pre_compiler.h"

namespace ulmar {
namespace {

// The codes (and for identifiers, numbers and literals the words) of every token up to the
// end, or "E<code>@<line>:<column>:<message>" for the error that stopped it.
std::string Tokens(const std::vector<std::string>& lines) {
  TPreCompiler lexer;
  lexer.SetSource(lines);
  std::string out;
  try {
    // The end token breaks the loop before it is printed, so an empty source gives an empty
    // string. Tokens read before an error stay in front of it, which shows how far the lexer got.
    for (;;) {
      std::string word;
      const uint8_t code = lexer.GiveNextWord(word);
      if (code == tcEndOfText) break;
      if (!out.empty()) out += ' ';
      out += std::to_string(code);
      if (code >= tcIdentifier) out += "(" + word + ")";
    }
  } catch (const TCompilerError& e) {
    if (!out.empty()) out += ' ';
    out += "E" + std::to_string(e.Code) + "@" + std::to_string(e.SourceLine) + ":" +
           std::to_string(e.Column) + ":" + e.Message();
  }
  return out;
}

TEST(BlockLexer, TokensOfSourceLines) {
  struct Case {
    std::vector<std::string> lines;
    const char* tokens;
  };
  // Codes 58 to 61 are identifier, real number, integer and quoted literal. An e straight after
  // digits starts an exponent, so 12end fails at its n, column 4, while 12abc splits into 12 and
  // abc. A doubled quote is no escape and gives two literals. An unclosed comment swallows the
  // rest without an error. A directive replaces a divider for the text that follows: once the
  // owner divider is !!, a single ! is a syntax error.
  const Case cases[] = {
      {{"begin Begin BEGIN Begin2"}, "3 3 3 58(Begin2)"},
      {{"12.5e-3 7 1E4 3.25"}, "59(12.5e-3) 60(7) 59(1E4) 59(3.25)"},
      {{"12. x"}, "E1@0:4:Očekávám celé číslo"},
      {{"12abc"}, "60(12) 58(abc)"},
      {{"12end"}, "E1@0:4:Očekávám celé číslo"},
      {{"1e+"}, "E1@0:4:Očekávám celé číslo"},
      {{"'a' \"text\" 'ab'"}, "61('a') 61(\"text\") 61('ab')"},
      {{"'it''s'"}, "61('it') 61('s')"},
      {{"x := 'open"}, "58(x) 52 E16@0:11:Neuzavřený řetězec"},
      {{"a\tb"}, "58(a) E3@0:2:Chyba v syntaxi"},
      {{"a\\\\b a\\b a\\\\[1]"}, "58(a) 54 58(b) 58(a) 53 58(b) 58(a) 56 60(1) 41"},
      {{"<= >= <> < > : := = ;"}, "49 50 51 45 46 44 52 35 34"},
      {{". , + - * / [ ] ( )"}, "32 33 36 37 38 39 40 41 42 43"},
      {{"a (* one", "two *) b"}, "58(a) 58(b)"},
      {{"a (* never closed", "b"}, "58(a)"},
      {{"a // rest", "{ brace", "", "still } b"}, "58(a) 58(b)"},
      {{"x { no end"}, "58(x)"},
      {{"{$OWNERDIVIDER ##}{$ElementDivider #} a##b a#b"}, "58(a) 54 58(b) 58(a) 53 58(b)"},
      {{"{$OWNERDIVIDER !!} a!!b a\\b a!b"},
       "58(a) 54 58(b) 58(a) 53 58(b) 58(a) E3@0:30:Chyba v syntaxi"},
      {{"{$ELEMENTDIVIDER \\\\}"}, "E19@0:20:Kolize mezi NameDivider a OwnerDivider"},
      {{"{$OWNERDIVIDER #a}"}, "E20@0:16:Tento znak není povolen: a"},
      {{"{$OTHER x}"}, "E1@0:3:Očekávám identifikátor"},
      {{"{$OWNERDIVIDER x}"}, "E1@0:16:Očekávám identifikátor"},
      {{"program FUNCTION procedure if case while repeat for try end then else of do to"},
       "0 1 2 4 5 6 7 8 9 10 11 12 13 14 15"},
      {{"downto until or var and not mod div nil integer float char boolean true false string"},
       "16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31"},
      {{"čas"}, "E3@0:1:Chyba v syntaxi"},
      {{}, ""},
  };
  ScopedApplication app;
  // The last row has no lines, and front() on an empty vector is undefined, hence the check.
  for (const Case& c : cases)
    EXPECT_EQ(Tokens(c.lines), c.tokens) << (c.lines.empty() ? "" : c.lines.front());
}

TEST(BlockLexer, HoldStopLetterAndPositions) {
  ScopedApplication app;
  TPreCompiler lexer;
  lexer.SetSource({"  Name(x)", "", "   y.z"});
  std::string word;
  EXPECT_EQ(lexer.GiveNextWord(word), tcIdentifier);
  EXPECT_EQ(word, "Name");
  EXPECT_EQ(lexer.RealLine, 0);
  EXPECT_EQ(lexer.RealPos, 3);
  EXPECT_EQ(lexer.StopLetter(), '(');
  EXPECT_EQ(lexer.ProgressText, "Line no.0");
  // After Hold the next call gives the same token once more and writes its word again, so the old
  // text of the variable is lost.
  lexer.Hold();
  std::string again = "untouched";
  EXPECT_EQ(lexer.GiveNextWord(again), tcIdentifier);
  EXPECT_EQ(again, "Name");
  EXPECT_EQ(lexer.GiveNextWord(word), tcLParen);
  EXPECT_EQ(lexer.GiveNextWord(word), tcIdentifier);
  EXPECT_EQ(lexer.GiveNextWord(word), tcRParen);
  EXPECT_EQ(lexer.StopLetter(), '\0');  // beyond the line's end
  EXPECT_EQ(lexer.GiveNextWord(word), tcIdentifier);
  EXPECT_EQ(word, "y");
  EXPECT_EQ(lexer.RealLine, 2);
  EXPECT_EQ(lexer.RealPos, 4);
  EXPECT_EQ(lexer.ProgressText, "Line no.2");
  EXPECT_EQ(lexer.ProgressValue, 2);
  EXPECT_EQ(lexer.StopLetter(), '.');
  // The line counts from 0 and the column from 1, so this is the place where Name starts.
  lexer.Rewind(0, 3);
  EXPECT_EQ(lexer.GiveNextWord(word), tcIdentifier);
  EXPECT_EQ(word, "Name");
  word = "kept";
  lexer.SetLine(3);
  EXPECT_EQ(lexer.GiveNextWord(word), tcEndOfText);
  EXPECT_EQ(word, "kept");
  // the end of the text is placed after the last line
  EXPECT_EQ(lexer.RealLine, 2);
  // The last line has six characters, so the end stands at column 7.
  EXPECT_EQ(lexer.RealPos, 7);
}

TEST(BlockLexer, DividersSetDirectly) {
  ScopedApplication app;
  TPreCompiler lexer;
  lexer.SetSource({"a%b a&&b"});
  // Both dividers change after the source is set but before the first token is read. So a%b gives
  // 53 between its names, and a&&b gives 54.
  lexer.SetEDivider("%");
  lexer.SetODivider("&&");
  std::string word;
  std::vector<int> codes;
  for (uint8_t code; (code = lexer.GiveNextWord(word)) != tcEndOfText;) codes.push_back(code);
  EXPECT_EQ(codes, (std::vector<int>{58, 53, 58, 58, 54, 58}));
  // A divider equal to the other one in force is refused, and so is one made of letters.
  EXPECT_THROW(lexer.SetEDivider("&&"), TCompilerError);
  EXPECT_THROW(lexer.SetODivider("%"), TCompilerError);
  EXPECT_THROW(lexer.SetODivider("ab"), TCompilerError);
}

}  // namespace
}  // namespace ulmar
