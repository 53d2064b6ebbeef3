// Values that cross a line: lists into list commands and long literals in expressions.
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

TEST_F(LineScriptTest, LongWholeLiteralsInExpressionsAreExact) {
  EXPECT_EQ(Run({"{TOSTRING(9007199254740993)}"}), std::vector<std::string>{"1"});
  EXPECT_EQ(Run({"{9007199254740993 + 0}"}), std::vector<std::string>{"1"});
}

}  // namespace
}  // namespace ulmar::test
