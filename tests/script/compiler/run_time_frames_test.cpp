// The run time's frames and values under compiled programs: recursion deep and unbounded,
// by-reference parameters while the value stack grows, TRY unwinding nested calls, text
// built in place and programs changed between runs.
#include <gtest/gtest.h>

#include "compiler_test_support.h"

namespace ulmar::test {
namespace {

using RunTimeFrames = CompilerTest;

const std::vector<std::string> kDepth = {
    "FUNCTION D(n : INTEGER) : INTEGER;", "BEGIN",
    "  IF n = 0 THEN RESULT := 0 ELSE RESULT := D(n - 1) + 1;", "END;",
    "PROCEDURE Forever(n : INTEGER); BEGIN Forever(n + 1); END;"};

TEST_F(RunTimeFrames, DeepRecursionRunsAndUnboundedRecursionIsARunTimeError) {
  ASSERT_EQ(CompileAndRun(ProgramText({"d : INTEGER := D(300);"}, kDepth), true), "");
  EXPECT_EQ(Global("d")->GetAsInteger(), 300);

  // the machine stack is not overrun: error 12 ends the program, its stack cut back
  ASSERT_EQ(CompileAndRun(
                ProgramText({"after : INTEGER := 0;", "Forever(0);", "after := 1;"}, kDepth), true),
            "R12");
  EXPECT_EQ(Global("after")->GetAsInteger(), 0);
  EXPECT_EQ(program->GetStack()->Size(), 4);
  // and its box says what happened
  EXPECT_EQ(CompileAndRun(ProgramText({"Forever(0);"}, kDepth)),
            "Nekonečná rekurze: volání podprogramů vyčerpala zásobník");
}

TEST_F(RunTimeFrames, TryCatchesUnboundedRecursionAndTheFramesStayRight) {
  ASSERT_EQ(
      CompileAndRun(
          ProgramText({"after : INTEGER := 0;", "TRY Forever(0); END;", "after := D(20);"}, kDepth),
          true),
      "");
  EXPECT_EQ(Global("after")->GetAsInteger(), 20);
  EXPECT_EQ(program->GetStack()->Size(), 4);
}

// Each by-reference parameter stands for its caller's slot by position, so the stack may
// grow (and move) while it is held.
TEST_F(RunTimeFrames, ByReferenceParametersThroughRecursionAndGrowingStack) {
  ASSERT_EQ(
      CompileAndRun(ProgramText({"c : INTEGER := 0;", "Count(c, 200);", "v : INTEGER := 0;",
                                 "After(v, 500);", "i : INTEGER := 0;", "s : INTEGER := 0;",
                                 "Loop(i, s);", "t : STRING := '';", "Add(t); Add(t); Add(t);"},
                                {"PROCEDURE Count(VAR c : INTEGER; n : INTEGER);",
                                 "BEGIN IF n > 0 THEN BEGIN c := c + 1; Count(c, n - 1); END; END;",
                                 "PROCEDURE After(VAR v : INTEGER; n : INTEGER);",
                                 "BEGIN IF n > 0 THEN After(v, n - 1); v := v + 1; END;",
                                 "PROCEDURE Loop(VAR i, s : INTEGER);",
                                 "BEGIN FOR i := 1 TO 4 DO s := s + i; END;",
                                 "PROCEDURE Add(VAR t : STRING); BEGIN t := t + 'x'; END;"}),
                    true),
      "");
  EXPECT_EQ(Global("c")->GetAsInteger(), 200);
  EXPECT_EQ(Global("v")->GetAsInteger(), 501);
  EXPECT_EQ(Global("i")->GetAsInteger(), 4);
  EXPECT_EQ(Global("s")->GetAsInteger(), 10);
  EXPECT_EQ(Global("t")->GetAsString(), "xxx");
}

// A run-time error three calls deep inside TRY, a thousand times: the loop goes on and the
// frames that the error left are gone.
TEST_F(RunTimeFrames, TryUnwindsNestedCalls) {
  ASSERT_EQ(CompileAndRun(
                ProgramText({"i : INTEGER;", "done : INTEGER := 0;",
                             "FOR i := 1 TO 1000 DO BEGIN TRY A(i); END; done := done + 1; END;",
                             "r : INTEGER := F(6);"},
                            {"PROCEDURE C(m : INTEGER); BEGIN e : TELEMENT; z := e.Name; END;",
                             "PROCEDURE B(m : INTEGER); BEGIN y : STRING := 'b'; C(m); END;",
                             "PROCEDURE A(n : INTEGER); BEGIN k : INTEGER := n; B(k); END;",
                             "FUNCTION F(n : INTEGER) : INTEGER;",
                             "BEGIN IF n <= 1 THEN RESULT := 1 ELSE RESULT := F(n - 1) * n; END;"}),
                true),
            "");
  EXPECT_EQ(Global("done")->GetAsInteger(), 1000);
  EXPECT_EQ(Global("r")->GetAsInteger(), 720);
  EXPECT_EQ(program->GetStack()->Size(), 6);
}

struct TextCase {
  std::vector<std::string> statements;
  std::string expected;
};

// `s := s + x` appends in place when x is a constant or a variable; otherwise s is read
// before x runs, as for any sum.
TEST_F(RunTimeFrames, TextIsBuiltAsSumsAre) {
  const std::vector<std::string> routines = {
      "FUNCTION Tail(VAR t : STRING) : STRING; BEGIN t := 'zz'; RESULT := 'y'; END;"};
  const TextCase cases[] = {
      {{"s := 'ab';", "s := s + s;"}, "abab"},
      {{"c : CHAR := 'q';", "s := 'p';", "s := s + c;", "s := s + 'r';"}, "pqr"},
      {{"s := 'a';", "s := s + Tail(s);"}, "ay"},
      {{"s := 'a';", "s := s + '';"}, "a"},
      {{"i : INTEGER;", "FOR i := 1 TO 20000 DO s := s + 'x';", "s := s + '!';"},
       std::string(20000, 'x') + "!"},
  };
  for (const TextCase& row : cases) {
    std::vector<std::string> statements = {"s : STRING := '';"};
    statements.insert(statements.end(), row.statements.begin(), row.statements.end());
    ASSERT_EQ(CompileAndRun(ProgramText(statements, routines), true), "") << row.expected;
    EXPECT_EQ(Global("s")->GetAsString(), row.expected);
  }
}

}  // namespace
}  // namespace ulmar::test
