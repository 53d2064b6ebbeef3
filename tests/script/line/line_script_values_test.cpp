// Values that cross a line: lists into list commands, long literals in expressions and
// quoted constants.
#include "line/line_script_test_support.h"
#include "model/values/value_lists.h"

namespace ulmar::test {
namespace {

// A list operand on the right gives every child's value: a string list's NextStringList
// appends each, a text property takes them as lines, an object property the list itself.
TEST_F(LineScriptTest, ListOperandReachesAListCommandItemByItem) {
  const std::vector<std::string> result = Run(
      {"ACTIVEELEMENT.A.CREATEELEMENT(TTestElem, X)", "ACTIVEELEMENT.A.CREATEELEMENT(TTestElem, Y)",
       "ACTIVEELEMENT.CREATEELEMENT(TStringListElement, L)",
       "ACTIVEELEMENT.L.NextStringList = ACTIVEELEMENT.A.ELEMENT.Name",
       "ACTIVEELEMENT.B.S = ACTIVEELEMENT.A.ELEMENT.Name", "ACTIVEELEMENT.L.NamesString"});
  auto* list = dynamic_cast<TStringListElement*>(R->FindElementName("L"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->ElementsCount(), 2);
  EXPECT_EQ(result, std::vector<std::string>{"X,Y"});
  EXPECT_EQ(B->S, "X\r\nY");
}

// A whole literal beyond 32 bits is a float of its value, one that a float cannot hold
// exactly is an error line, and so is a float beyond the range.
TEST_F(LineScriptTest, LongLiteralsInExpressionsAreExactOrRefused) {
  EXPECT_EQ(Run({"{TOSTRING(3000000000)}"}), std::vector<std::string>{"3E+009"});
  EXPECT_EQ(Run({"{4300000000.0 + 0}"}), std::vector<std::string>{"4.3E+009"});
  EXPECT_EQ(Run({"{1E12}"}), std::vector<std::string>{"1E+012"});
  for (const char* line : {"{9007199254740993 + 0}", "{1E400}"}) {
    const std::vector<std::string> result = Run({line});
    ASSERT_EQ(result.size(), 1u) << line;
    EXPECT_EQ(result[0].rfind("ERROR", 0), 0u) << result[0];
    EXPECT_NE(result[0].find("Chybna hodnota"), std::string::npos) << result[0];
  }
}

// A quoted constant runs to its closing quote: dots, colons and blanks inside it stay, an
// apostrophe's constant is trimmed and a double quote's is not.
TEST_F(LineScriptTest, QuotedConstantsKeepTheirDots) {
  struct {
    const char* right;
    const char* value;
  } cases[] = {
      {"'mapa.ulm'", "mapa.ulm"}, {"'3.5'", "3.5"},     {"' C:\\data\\a.b.c '", "C:\\data\\a.b.c"},
      {"\" x.y \"", " x.y "},     {"'12:30'", "12:30"}, {"'open", "open"},
  };
  for (const auto& c : cases) {
    Run({std::string("ACTIVEELEMENT.B.S = ") + c.right});
    EXPECT_EQ(B->S, c.value) << c.right;
  }
}

}  // namespace
}  // namespace ulmar::test
