/*
 * Runs short scripts built from IF, FOR, WHILE, REPEAT and the jumps out of them, and checks which
 * lines ran. Most tests read this from TMark::Log, where each Mark call leaves its tag in order.
 * The scripts mostly walk R's children A, B and C. Flow errors differ from ordinary line errors in
 * that the script stops at them.
 */
#include "line/line_script_test_support.h"

#include "model/world/world.h"

namespace ulmar::test {
namespace {

using Lines = std::vector<std::string>;

TEST_F(LineScriptTest, WalkWithConditionAndCounter) {
  const Lines result = Run({"N:INTEGER", "N = {0}", "FOR E IN ACTIVEELEMENT", "IF E.I > 2 THEN",
                            "E.S = 'hit'", "N = {N + 1}", "END", "END", "N"});
  EXPECT_EQ(result, Lines{"2"});
  EXPECT_EQ(A->S, "");
  EXPECT_EQ(B->S, "hit");
  EXPECT_EQ(C->S, "hit");
}

TEST_F(LineScriptTest, ForOverAnEntityWithoutChildrenSkipsTheBody) {
  // R is the only child of the object model here, so taking it out leaves an entity with nothing
  // to walk. It is put back before the checks, so the tree is whole again whatever they find.
  World->GetObjectModel()->RemoveElement(R);
  const Lines result =
      Run({"FOR E IN WORLD.ObjectModel", "Mark(Tag:'body')", "END", "Mark(Tag:'after')"});
  World->GetObjectModel()->AddElement(R);
  EXPECT_TRUE(result == Lines{""}) << result.size();
  EXPECT_EQ(TMark::Log, Lines{"after"});
}

TEST_F(LineScriptTest, ForOutWalksTheOwners) {
  auto* other = New<TTestElem>();
  other->SetName("Other");
  World->GetObjectModel()->AddElement(other);
  // B now has two owners, R and Other, and the walk gives them in the order in which they took B.
  other->AddElement(B);
  Run({"FOR O OUT ACTIVEELEMENT.B", "Mark(Tag:{O.NAME})", "END"});
  EXPECT_EQ(TMark::Log, (Lines{"R", "Other"}));
}

// Only B has I = 3, and it stands in the middle. CONTINUE therefore loses just B, BREAK loses B
// and C, and EXIT loses the line after the loop as well. In the case with two loops, the WHILE is
// left at N = 3 and the REPEAT goes on from there to 5.
TEST_F(LineScriptTest, FlowMatrix) {
  struct Case {
    const char* name;
    Lines script;
    Lines trace;
  } cases[] = {
      {"continue skips the rest of one pass",
       {"FOR E IN ACTIVEELEMENT", "IF E.I = 3 THEN", "CONTINUE", "END", "Mark(Tag:{E.NAME})", "END",
        "Mark(Tag:'after')"},
       {"A", "C", "after"}},
      {"break ends the loop",
       {"FOR E IN ACTIVEELEMENT", "IF E.I = 3 THEN", "BREAK", "END", "Mark(Tag:{E.NAME})", "END",
        "Mark(Tag:'after')"},
       {"A", "after"}},
      {"exit ends the script",
       {"FOR E IN ACTIVEELEMENT", "IF E.I = 3 THEN", "EXIT", "END", "Mark(Tag:{E.NAME})", "END",
        "Mark(Tag:'after')"},
       {"A"}},
      {"else runs when the condition fails",
       {"IF 1 = 2 THEN", "Mark(Tag:'X')", "ELSE", "Mark(Tag:'Y')", "END"},
       {"Y"}},
      {"a nested IF inside a skipped branch stays skipped, its ELSE too",
       {"IF 1 = 2 THEN", "IF 1 = 1 THEN", "Mark(Tag:'inner')", "ELSE", "Mark(Tag:'inner else')",
        "END", "ELSE", "Mark(Tag:'outer else')", "END"},
       {"outer else"}},
      {"break inside a while and a repeat",
       {"N:INTEGER", "N = {0}", "WHILE N < 10", "N = {N + 1}", "IF N = 3 THEN", "BREAK", "END",
        "END", "Mark(Tag:{N})", "REPEAT", "N = {N + 1}", "IF N = 5 THEN", "BREAK", "END",
        "UNTIL N > 100", "Mark(Tag:{N})"},
       {"3", "5"}},
      {"continue in a repeat goes on with the next pass",
       {"N:INTEGER", "N = {0}", "REPEAT", "N = {N + 1}", "IF N = 2 THEN", "CONTINUE", "END",
        "Mark(Tag:{N})", "UNTIL N >= 3"},
       {"1", "3"}},
      {"a loop inside a skipped branch runs no condition and no body",
       {"IF 1 = 2 THEN", "WHILE 1 = 1", "Mark(Tag:'never')", "END", "END", "Mark(Tag:'done')"},
       {"done"}},
      {"then may stand in any letter case", {"IF 1 = 1 then", "Mark(Tag:'yes')", "END"}, {"yes"}},
  };
  for (const Case& c : cases) {
    // The log is shared by all runs, so each case has to start with an empty one.
    TMark::Log.clear();
    const Lines result = Run(c.script);
    EXPECT_EQ(TMark::Log, c.trace) << c.name;
    for (const std::string& line : result)
      EXPECT_NE(line.rfind("ERROR", 0), 0u) << c.name << ": " << line;
  }
}

TEST_F(LineScriptTest, LoopsWithCounters) {
  EXPECT_EQ(Run({"I:INTEGER", "I = {0}", "WHILE I < 5", "I = {I + 1}", "END", "I"}), Lines{"5"});
  EXPECT_EQ(Run({"I:INTEGER", "I = {0}", "REPEAT", "I = {I + 1}", "UNTIL I >= 8", "I"}),
            Lines{"8"});
  EXPECT_EQ(Run({"I:INTEGER", "I = {7}", "WHILE I < 5", "I = {I + 1}", "END", "I"}), Lines{"7"});
}

TEST_F(LineScriptTest, CommentsAndRemarks) {
  // A lone asterisk opens a remark block and the next one closes it, so the assignment between
  // them does not run and S keeps 'a'.
  const Lines result =
      Run({"// the whole line", "; also a remark", "ACTIVEELEMENT.S = 'a' // x", "*",
           "ACTIVEELEMENT.S = 'in block'", "*", "ACTIVEELEMENT.I = {7}", "ACTIVEELEMENT.S"});
  EXPECT_EQ(R->S, "a");
  EXPECT_EQ(R->I, 7);
  EXPECT_EQ(result, Lines{"a"});
}

// Each script ends with a Mark that must not run. An open IF is no loop, so CONTINUE inside it is
// refused as it would be outside any block, and FOR refuses a variable already declared as an
// integer.
TEST_F(LineScriptTest, FlowErrorsReportCodeZeroAndStopTheScript) {
  struct Case {
    Lines script;
    const char* text;
  } cases[] = {
      {{"ELSE", "Mark(Tag:'after')"}, "ERROR 0: Chyba Syntaxe, chybí IF\r\n ř.č.0\r\nELSE"},
      {{"END", "Mark(Tag:'after')"}, "ERROR 0: Chyba Syntaxe, chybí [IF,FOR,WHILE] "},
      {{"IF 1 = 1", "Mark(Tag:'after')"}, "ERROR 0: Chyba Syntaxe, chybí THEN"},
      {{"UNTIL 1 = 1", "Mark(Tag:'after')"}, "ERROR 0: Chyba Syntaxe, chybí REPEAT "},
      {{"BREAK", "Mark(Tag:'after')"}, "ERROR 0: Chyba Syntaxe, chybí [FOR,WHILE,REPEAT] "},
      {{"IF 1 = 1 THEN", "CONTINUE", "END", "Mark(Tag:'after')"},
       "ERROR 0: Chyba Syntaxe, chybí [FOR,WHILE,REPEAT] "},
      {{"FOR", "Mark(Tag:'after')"}, "ERROR 0: Cyklus FOR, chybí proměnná"},
      {{"FOR E AT R", "Mark(Tag:'after')"}, "ERROR 0: Cyklus FOR, chybí IN|OUT"},
      {{"FOR E IN ACTIVEELEMENT.I", "Mark(Tag:'after')"},
       "ERROR 0: Cyklus FOR,\"ACTIVEELEMENT.I\" není entita "},
      {{"N:INTEGER", "FOR N IN ACTIVEELEMENT", "Mark(Tag:'after')"},
       "ERROR 0: Cyklus FOR, redeklarace proměnné \"N\" jiného typu [integer] "},
  };
  for (const Case& c : cases) {
    TMark::Log.clear();
    const Lines result = Run(c.script);
    ASSERT_FALSE(result.empty()) << c.text;
    // Only the beginning is compared, because the message goes on with the line's number and text.
    EXPECT_EQ(result.back().rfind(c.text, 0), 0u) << result.back();
    EXPECT_TRUE(TMark::Log.empty()) << c.text;
  }
}

}  // namespace
}  // namespace ulmar::test
