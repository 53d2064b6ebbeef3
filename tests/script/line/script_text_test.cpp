/*
 * The tests pin down how script text is cut up before it is run: where a statement splits into
 * left and right, and where a remark or THEN begins. Both use tables of whole lines, because
 * quotes, braces and parentheses change what counts as a separator.
 */
#include <gtest/gtest.h>

#include "script/line/script_text.h"

namespace ulmar {
namespace {

TEST(ScriptTextTest, StatementSplitsAtTheFirstEqualsOutsideQuotesBracesAndParentheses) {
  struct Case {
    const char* line;
    bool split;
    const char* left;
    const char* right;
  } cases[] = {
      {"A.S = 'x'", true, "A.S", "'x'"},
      {"X = {N = 1}", true, "X", "{N = 1}"},
      {"{A = 1}", false, "{A = 1}", ""},
      {"FINDELEMENTBYNAME('a=b').S = 'c'", true, "FINDELEMENTBYNAME('a=b').S", "'c'"},
      {"S = 'a=b'", true, "S", "'a=b'"},
      {"Foo(x = 1", false, "Foo(x = 1", ""},  // an open list protects to the end
      {"S = \"a", true, "S", "\"a"},          // an open quote protects nothing
      {"Trace(Tag:'x')", false, "Trace(Tag:'x')", ""},
  };
  // Without a split the whole line comes back as left and right is empty.
  for (const Case& c : cases) {
    std::string left, right;
    EXPECT_EQ(SplitStatement(c.line, left, right), c.split) << c.line;
    EXPECT_EQ(left, c.left) << c.line;
    EXPECT_EQ(right, c.right) << c.line;
  }
}

// Offsets count from zero, and npos means not found. In "IF S = 'AUTHEN THEN' THEN" the quoted
// THEN at 15 is passed over and 21 is given. THENCE and X_THEN do not match, since THEN must be a
// whole word.
TEST(ScriptTextTest, RemarksAndThenAreFoundOnlyOutsideConstants) {
  struct Case {
    const char* line;
    size_t remark;
    size_t then;
  } cases[] = {
      {"// all remark", 0, std::string::npos},
      {"S = 'a' // remark", 8, std::string::npos},
      {"S = 'http://x'", std::string::npos, std::string::npos},
      {"S = \"http://x", 10, std::string::npos},
      {"IF S = 'AUTHEN THEN' THEN", std::string::npos, 21},
      {"IF THENCE = 1 then", std::string::npos, 14},
      {"IF X_THEN = 1", std::string::npos, std::string::npos},
      {"IF {S = ' THEN '} THEN // x", 23, 18},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindRemark(c.line), c.remark) << c.line;
    EXPECT_EQ(FindThen(c.line), c.then) << c.line;
  }
}

}  // namespace
}  // namespace ulmar
