/*
 * Feeds lines of script to TKELHighlighter and checks the tokens, the state carried between lines
 * and the drawing attributes. SetLine already reads the first token, Next moves on, and EOL ends
 * the line. The range survives from one line to the next, because comments, assembler blocks and
 * property declarations can go on over several lines. ReSetRange puts it back to the start state,
 * which tests need between unrelated lines.
 */
#include "script/highlight/kel_highlighter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ulmar {
namespace {

using Lines = std::vector<std::string>;

const char* KindName(int kind) {
  switch (kind) {
    case tkAsm: return "asm";
    case tkComment: return "com";
    case tkIdentifier: return "id";
    case tkKey: return "key";
    case tkNull: return "eol";
    case tkNumber: return "num";
    case tkSpace: return "sp";
    case tkString: return "str";
    case tkSymbol: return "sym";
    case tkUnknown: return "unk";
    default: return "?";
  }
}

// The tokens of a line as the editor reads them, "kind:text" separated by "|", blank space
// left out; the range goes on from the line before.
std::string Tokens(TKELHighlighter& h, const std::string& line) {
  std::string text;
  h.SetLine(line);
  // The guard ends the loop if Next ever stops moving forward, so such an error shows up as wrong
  // tokens and not as a test that hangs.
  for (int guard = 0; !h.EOL() && guard < 1000; ++guard, h.Next()) {
    if (h.GetTokenID() == tkSpace) continue;
    if (!text.empty()) text += '|';
    text += std::string(KindName(h.GetTokenID())) + ":" + h.GetToken();
  }
  return text;
}

// lines and tokens run in parallel and need the same length, as the whole lists are compared.
struct Case {
  const char* what;
  Lines lines;
  Lines tokens;  // per line
};

TEST(KELHighlighter, TokensOfBothLanguages) {
  // Several cases depend on where a word stands. In "x public index" the visibility word is not
  // first, so the property goes on and index stays reserved; in "  public index" it is first, ends
  // the property, and index becomes an identifier. A star comment ends at the next line that
  // starts with a star, blanks aside: that star still belongs to the comment, and the rest of the
  // line is read as code.
  const Case cases[] = {
      {"reserved words in any case",
       {"BEGIN begin BeGiN end"},
       {"key:BEGIN|key:begin|key:BeGiN|key:end"}},
      {"one letter more, a digit or _ make identifiers",
       {"BEGINx Begin1 begin_ Beg"},
       {"id:BEGINx|id:Begin1|id:begin_|id:Beg"}},
      {"line-script commands",
       {"X.DoIt() T.CreateTool(a) FREEALL createelement"},
       {"id:X|sym:.|key:DoIt|sym:(|sym:)|id:T|sym:.|key:CreateTool|sym:(|id:a|sym:)|key:FREEALL|"
        "key:createelement"}},
      {"the longest words",
       {"Resourcestring stringresource Initialization"},
       {"key:Resourcestring|key:stringresource|key:Initialization"}},
      {"numbers stop before ..", {"1..5 3.14e5 2E"}, {"num:1|sym:..|num:5|num:3.14e5|num:2E"}},
      {"strings of either quote hold the other",
       {"\"it's\" 'say \"hi\"' '''x' \"open"},
       {"str:\"it's\"|str:'say \"hi\"'|str:'''x'|str:\"open"}},
      {"symbols of two characters",
       {"a:=b<>c<=d>=e..f(.g.)@@h@i"},
       {"id:a|sym::=|id:b|sym:<>|id:c|sym:<=|id:d|sym:>=|id:e|sym:..|id:f|sym:(.|id:g|sym:.)|"
        "sym:@@|id:h|sym:@|id:i"}},
      {"one-character symbols and braces",
       {"!%&?\\`~+-=^[],{}"},
       {"sym:!|sym:%|sym:&|sym:?|sym:\\|sym:`|sym:~|sym:+|sym:-|sym:=|sym:^|sym:[|sym:]|sym:,|"
        "key:{|key:}"}},
      {"unrecognised characters", {"#$|\xE1"}, {"unk:#|unk:$|unk:||unk:\xE1"}},
      {"// to the end of the line", {"x // y (* z"}, {"id:x|com:// y (* z"}},
      {"; starts a comment only as the first token",
       {"a ; b", "  ; all of it", ";"},
       {"id:a|sym:;|id:b", "com:; all of it", "com:;"}},
      {"* starts a comment only as the first token", {"a * b"}, {"id:a|sym:*|id:b"}},
      {"(* spans lines until *)",
       {"x (* open", "still open", "closed *) y", "(**) z"},
       {"id:x|com:(* open", "com:still open", "com:closed *)|id:y", "com:(**)|id:z"}},
      {"a star comment runs until a line that starts with *",
       {"* opens", "middle; (* not", "  * ends here x", "after"},
       {"com:* opens", "com:middle; (* not", "com:*|id:ends|id:here|id:x", "id:after"}},
      {"Write is reserved only in a property",
       {"Write x", "property Name read F write S", "Write stored", "end Write"},
       {"id:Write|id:x", "key:property|id:Name|id:read|id:F|key:write|id:S", "key:Write|key:stored",
        "key:end|id:Write"}},
      {"Automated in a property ends it",
       {"property automated index", "automated"},
       {"key:property|key:automated|id:index", "id:automated"}},
      {"a visibility word that starts the line ends the property",
       {"property x", "x public index", "  public index"},
       {"key:property|id:x", "id:x|key:public|key:index", "key:public|id:index"}},
      {"assembler text until end",
       {"asm mov ax, 1 // c", "  push", "end x"},
       {"key:asm|asm:mov|asm:ax|asm:,|asm:1|com:// c", "asm:push", "key:end|id:x"}},
      {"a comment inside assembler goes back to assembler",
       {"asm (* c", "*) mov", "* star", "* x"},
       {"key:asm|com:(* c", "com:*)|asm:mov", "com:* star", "com:*|asm:x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new highlighter for each case keeps an open comment or assembler block from running into
    // the next one.
    TKELHighlighter h;
    Lines tokens;
    for (const std::string& line : c.lines) {
      tokens.push_back(Tokens(h, line));
      const TSyntaxHighlighter::TRange range = h.GetRange();
      // Setting the range that was just read must change nothing. The number alone has to hold all
      // that the next line needs to know.
      h.SetRange(range);  // as the editor carries it
    }
    EXPECT_EQ(tokens, c.tokens);
  }
}

TEST(KELHighlighter, BlankSpaceLineBreaksAndPositions) {
  TKELHighlighter h;
  // Positions count from 0 here. The line break is a blank token of its own at 4, right after
  // "ab", which puts the number at 6.
  h.SetLine(" \tab\r\n12");
  struct Token {
    int kind;
    std::string text;
    int pos;
  };
  const std::vector<Token> expected = {
      {tkSpace, " \t", 0}, {tkIdentifier, "ab", 2}, {tkSpace, "\r\n", 4}, {tkNumber, "12", 6}};
  for (const Token& t : expected) {
    ASSERT_FALSE(h.EOL());
    EXPECT_EQ(h.GetTokenID(), t.kind) << t.text;
    EXPECT_EQ(h.GetToken(), t.text);
    EXPECT_EQ(h.GetTokenPos(), t.pos);
    h.Next();
  }
  EXPECT_TRUE(h.EOL());
  // There is no attribute once the end is reached, so code that draws tokens has to test EOL or
  // the pointer first.
  EXPECT_EQ(h.GetTokenAttribute(), nullptr);
  h.SetLine("");
  EXPECT_TRUE(h.EOL());
  // The explicit length is needed to get the zero character into the string; built from the
  // literal alone, it would already end after "a".
  h.SetLine(std::string("a\0b", 3));  // the buffer ends at #0
  EXPECT_EQ(h.GetToken(), "a");
  h.Next();
  EXPECT_TRUE(h.EOL());
}

TEST(KELHighlighter, RangeStatesAndTheirReset) {
  TKELHighlighter h;
  EXPECT_EQ(h.GetRange(), rsUnKnown);
  Tokens(h, "(* open");
  EXPECT_EQ(h.GetRange(), rsAnsi);
  // The comment is dropped while still open, so "*)" on the next line is no longer its end and
  // comes out as two separate symbols.
  h.ReSetRange();
  EXPECT_EQ(Tokens(h, "x *)"), "id:x|sym:*|sym:)");
  Tokens(h, "asm");
  EXPECT_EQ(h.GetRange(), rsAsm);
  // A comment opened inside assembler has a state of its own. With plain rsAnsi the highlighter
  // could not tell, at "*)", that it must return to assembler.
  Tokens(h, "(* c");
  EXPECT_EQ(h.GetRange(), rsAnsiAsm);
  Tokens(h, "*)");
  EXPECT_EQ(h.GetRange(), rsAsm);
  Tokens(h, "*");
  EXPECT_EQ(h.GetRange(), rsBorAsm);
  Tokens(h, "property");
  EXPECT_EQ(h.GetRange(), rsBorAsm) << "inside the comment";
  // The star closes the comment, so this time the word after it is read as code and starts a
  // property.
  Tokens(h, "* Property");
  EXPECT_EQ(h.GetRange(), rsProperty);
  Tokens(h, "function");
  EXPECT_EQ(h.GetRange(), rsUnKnown);
  // A number that is no known state is replaced by the start state and not kept.
  h.SetRange(99);
  EXPECT_EQ(h.GetRange(), rsUnKnown) << "no such state";
}

TEST(KELHighlighter, AttributesAndStyles) {
  TKELHighlighter h;
  struct Attribute {
    const char* name;
    const char* stored;
    TFontStyles style;
    int kind;  // a token kind it draws
  };
  // The order matters: an entry's place is the index GetAttribute takes, and the line table
  // further down refers to the same numbers. The two names differ on purpose, as "reserved word"
  // is stored as "Reserved word" and "space" as "Whitespace".
  const Attribute attributes[] = {
      {"assembler", "Assembler", 0, tkAsm},
      {"comment", "Comment", FontStyleBit(fsItalic), tkComment},
      {"identifier", "Identifier", 0, tkIdentifier},
      {"reserved word", "Reserved word", FontStyleBit(fsBold), tkKey},
      {"number", "Number", 0, tkNumber},
      {"space", "Whitespace", 0, tkSpace},
      {"String", "String", 0, tkString},
      {"symbol", "Symbol", 0, tkSymbol},
  };
  ASSERT_EQ(h.GetAttributeCount(), 8);
  for (int i = 0; i < 8; ++i) {
    const Attribute& a = attributes[i];
    SCOPED_TRACE(a.name);
    ASSERT_NE(h.GetAttribute(i), nullptr);
    EXPECT_EQ(h.GetAttribute(i)->Name(), a.name);
    EXPECT_EQ(h.GetAttribute(i)->StoredName(), a.stored);
    EXPECT_EQ(h.GetAttribute(i)->Style(), a.style);
  }
  EXPECT_EQ(h.GetAttribute(8), nullptr);
  EXPECT_EQ(h.GetAttribute(-1), nullptr);
  // Each line is paired with the index of the attribute that draws the token looked at. The
  // unrecognised "#" has no attribute of its own and shares index 7 with the symbols.
  const std::pair<std::string, int> lines[] = {{"asm x", 0}, {"// c", 1}, {"x", 2},
                                               {"begin", 3}, {"1", 4},    {" ", 5},
                                               {"'s'", 6},   {"+", 7},    {"#", 7}};
  for (const auto& [line, index] : lines) {
    // "asm x" leaves the assembler state behind, and without the reset the lines after it would be
    // read as assembler text.
    h.ReSetRange();
    h.SetLine(line);
    // The word asm itself is drawn as a reserved word. Two steps, over it and the blank, lead to
    // the assembler text.
    if (line == "asm x") {
      h.Next();
      h.Next();
    }
    EXPECT_EQ(h.GetTokenAttribute(), h.GetAttribute(index)) << line;
  }
  EXPECT_EQ(h.GetLanguageName(), "ULMAR");
  EXPECT_EQ(h.GetDefaultFilter(), "ULMAR script files (*.kel)|*.kel");
  const std::string chars = h.GetIdentChars();
  // Digits, capitals, the underscore and small letters make 63 characters. The dot is not among
  // them, so a path such as X.DoIt is three tokens.
  EXPECT_EQ(chars.size(), 10u + 26u + 1u + 26u);
  EXPECT_EQ(chars.front(), '0');
  EXPECT_EQ(chars.back(), 'z');
  EXPECT_TRUE(h.EnumUserSettings().empty()) << "no development environment";
  EXPECT_FALSE(h.UseUserSettings(0));
}

TEST(KELHighlighter, AChangedAttributeRedrawsTheEditors) {
  TKELHighlighter h;
  int redraws = 0;
  const int editor = h.AddInvalidateHandler([&] { ++redraws; });
  h.KeyAttributes().SetForeground(clRed);
  h.KeyAttributes().SetForeground(clRed);  // no change
  h.CommentAttributes().SetStyle(0);
  // Two redraws for three calls: setting the same colour again is not reported, while style 0 is a
  // real change because comments start out italic.
  EXPECT_EQ(redraws, 2);
  h.SetLine("Begin");
  const TTokenInfo info = h.GetTokenInfo();
  EXPECT_EQ(info.Kind, tkKey);
  EXPECT_EQ(info.Foreground, clRed);
  EXPECT_EQ(info.Background, clNone);
  // Changing the foreground left the bold style of reserved words alone.
  EXPECT_EQ(info.Style, FontStyleBit(fsBold));
  h.RemoveInvalidateHandler(editor);
  h.NumberAttributes().SetBackground(clBlue);
  // The count stays at 2 although the background did change, because the handler was removed by
  // the number it got when it was added.
  EXPECT_EQ(redraws, 2);
}

}  // namespace
}  // namespace ulmar
