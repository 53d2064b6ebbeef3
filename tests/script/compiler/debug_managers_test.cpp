// The debugger back end: breakpoints placed on the statements of source lines, in every
// kind of statement and in nested routines, and watches on the variables of the stack.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "block/block_test_support.h"
#include "compiler_test_support.h"
#include "script/compiler/debug_managers.h"

namespace ulmar::test {
namespace {

// Calls OnBreak when a breakpoint is reached.
class TBreakObserver : public TOwnerEntity {
  // OnBreak is called from inside the run, so it sees the stack as it is at the breakpoint, with
  // the locals of the routine still there.
  ULMAR_CLASS(TBreakObserver, TOwnerEntity)

  void HandleMessage(TUlmarMessage*& message, bool& handled) override {
    // Every message is marked handled, but only a line message calls OnBreak, and only if a
    // callback has been set.
    handled = true;
    if (dynamic_cast<TLineMessage*>(message) && OnBreak) OnBreak();
  }
  std::function<void()> OnBreak;
};
ULMAR_DEFINE_CLASS(TBreakObserver, "debug_back_end_test")

class DebugBackEnd : public CompilerTest {
protected:
  void SetUp() override {
    CompilerTest::SetUp();
    breaks.reset(New<TBreakpointManager>());
    watches.reset(New<TWatchManager>());
  }
  void TearDown() override {
    // The managers were given the program as their input, so they are released before the base
    // class releases the program.
    breaks.reset();
    watches.reset();
    CompilerTest::TearDown();
  }
  // The cast is unchecked: it holds only after a compile with debug set to true, since only then
  // is the program a TDBKelProgram.
  TDBKelProgram* Debug() { return static_cast<TDBKelProgram*>(program.get()); }
  // The source lines of the program's breakpoints, in the list's order.
  std::vector<int> Placed() {
    std::vector<int> lines;
    for (int i = 0; i < Debug()->GetBPNumber(); ++i) {
      TKelBreakPoint* point = Debug()->GetBPoint(i);
      // The link must hold both ways: the breakpoint knows its statement and the statement knows
      // its breakpoint. Each call of Placed checks this for the whole list.
      EXPECT_EQ(point->Line.Get()->GetBreakPoint(), point);
      lines.push_back(point->LineNumber);
    }
    return lines;
  }

  ElementPtr<TBreakpointManager> breaks;
  ElementPtr<TWatchManager> watches;
};

// The index of a string is its source line, so inserting one shifts the numbers used in the tests.
// The statements sit in a nested routine (4), an outer routine (7), both branches of an IF (11,
// 13), a block and its body (14, 15), a CASE (17) and a loop body (19).
const std::vector<std::string> kProgram = {"PROGRAM T;",                          // 0
                                           "PROCEDURE Outer;",                    // 1
                                           "  PROCEDURE Inner;",                  // 2
                                           "  BEGIN",                             // 3
                                           "    a := 1;",                         // 4
                                           "  END;",                              // 5
                                           "BEGIN",                               // 6
                                           "  Inner();",                          // 7
                                           "END;",                                // 8
                                           "BEGIN",                               // 9
                                           "  IF TRUE THEN",                      // 10
                                           "    b := 1",                          // 11
                                           "  ELSE",                              // 12
                                           "    c := 2;",                         // 13
                                           "  BEGIN",                             // 14
                                           "    d := 1;",                         // 15
                                           "  END;",                              // 16
                                           "  CASE 1 OF 1: e := 1 ELSE f := 2;",  // 17
                                           "  WHILE FALSE DO",                    // 18
                                           "    g := 1;",                         // 19
                                           "  ",                                  // 20
                                           "END."};

TEST_F(DebugBackEnd, TheListStaysAscendingWithoutDuplicates) {
  // Five numbers go in out of order and the second 7 is dropped, which leaves 0, 3, 7, 11.
  for (int line : {7, 3, 7, 11, 0}) breaks->SetNextNum(line);
  EXPECT_EQ(breaks->GetNumberCount(), 4);
  // Read as a property, the list gives its count and not its numbers.
  EXPECT_EQ(breaks->GetPropertyStringByName("Numbers"), "4");
  std::vector<int> lines;
  for (int i = 0; i < breaks->GetNumberCount(); ++i) lines.push_back(breaks->GetLineNum(i));
  EXPECT_EQ(lines, (std::vector<int>{0, 3, 7, 11}));
  EXPECT_TRUE(breaks->IsInList(7));
  breaks->DeleteLineNUmber(7);
  // 99 is not in the list, so deleting it changes nothing.
  breaks->DeleteLineNUmber(99);
  EXPECT_FALSE(breaks->IsInList(7));
  // The first argument is an index, not a line. The list is 0, 3, 11 here; replacing entry 0 with
  // 20 sorts it again to 3, 11, 20, so the new number is found at index 2.
  breaks->SetLineNumber(0, 20);
  EXPECT_EQ(breaks->GetLineNum(2), 20);
  // a list set from outside is sorted; setting the held one again keeps it
  auto* list = New<TIntegerListElement>();
  for (int line : {9, 2, 9}) list->AddInteger(line);
  breaks->SetNumbers(list);
  // Passing the held list back must not release it before it is taken again, or the reads below
  // would use a freed list.
  breaks->SetNumbers(breaks->GetNumbers());
  ASSERT_EQ(breaks->GetNumbers(), list);
  EXPECT_EQ(breaks->GetNumberCount(), 2);
  EXPECT_EQ(breaks->GetLineNum(0), 2);
  // without a program nothing can be placed
  breaks->SetInput(nullptr);
  breaks->DoIt();
  EXPECT_FALSE(breaks->IsValidBreakPoint(0));
}

TEST_F(DebugBackEnd, BreakpointsOnEveryKindOfStatementAndNestedRoutines) {
  ASSERT_EQ(Compile(kProgram, true), "ok");
  breaks->SetInput(program.get());
  ASSERT_EQ(breaks->Program(), Debug());
  // Nine numbers are asked for but seven breakpoints come out: 9 and 20 stay in the list without a
  // statement to stand on.
  for (int line : {4, 7, 9, 11, 13, 14, 17, 19, 20}) breaks->SetNextNum(line);
  breaks->DoIt();
  EXPECT_EQ(Placed(), (std::vector<int>{4, 7, 11, 13, 14, 17, 19}));
  // line 9 is the program's own BEGIN, line 20 holds nothing
  std::vector<bool> valid;
  for (int i = 0; i < breaks->GetNumberCount(); ++i) valid.push_back(breaks->IsValidBreakPoint(i));
  EXPECT_EQ(valid, (std::vector<bool>{true, true, false, true, true, true, true, true, false}));
  EXPECT_FALSE(breaks->IsValidBreakPoint(99));
  // the block of line 14 is the target, not its statement
  EXPECT_NE(dynamic_cast<TKelBlock*>(breaks->FindLine(14)), nullptr);
  // applying again replaces: one breakpoint per line
  breaks->DoIt();
  EXPECT_EQ(Placed(), (std::vector<int>{4, 7, 11, 13, 14, 17, 19}));
  breaks->AddBreakPoint(11);
  EXPECT_EQ(Debug()->GetBPNumber(), 7);
  breaks->DeleteBreakPoint(11);
  EXPECT_EQ(Placed(), (std::vector<int>{4, 7, 13, 14, 17, 19}));
  // Deleting must also clear the pointer in the statement, not just the entry in the program's
  // list.
  EXPECT_EQ(breaks->FindLine(11)->GetBreakPoint(), nullptr);
}

TEST_F(DebugBackEnd, ABreakpointStopsTheRunInANestedRoutine) {
  ASSERT_EQ(Compile(ProgramText({"Outer();", "done : INTEGER := 1;"},
                                {"PROCEDURE Outer;", "  PROCEDURE Inner;", "  BEGIN",
                                 "    x : INTEGER := 7;", "  END;", "BEGIN Inner(); END;"}),
                    true),
            "ok");
  breaks->SetInput(program.get());
  breaks->SetNextNum(4);
  breaks->DoIt();
  ASSERT_EQ(Placed(), (std::vector<int>{4}));
  ElementPtr<TRecordingObserver> observer(New<TRecordingObserver>());
  Debug()->SetObserver(observer.get());
  program->Run();
  EXPECT_EQ(std::count(observer->Seen.begin(), observer->Seen.end(), "86:4"), 1);
  // The observer is detached while it still exists, since the program outlives this local pointer.
  Debug()->SetObserver(nullptr);
}

TEST_F(DebugBackEnd, WatchesReadTheInnermostVariable) {
  // a watch is read where the debugger stops: at a breakpoint in the routine
  ASSERT_EQ(Compile(ProgramText({"x : INTEGER := 1;", "s : STRING := 'outer';", "P(x, 5);"},
                                {"PROCEDURE P(VAR q : INTEGER; x : INTEGER);", "BEGIN",
                                 "  s : STRING := 'inner';", "  x := x + 1;", "  q := 0;", "END;"}),
                    true),
            "ok");
  watches->SetInput(program.get());
  auto* list = TStringListElement::Create({"x", "S", "q", "missing"});
  watches->SetWatches(list);
  // Setting the held list again must keep it alive, as with the breakpoint numbers.
  watches->SetWatches(watches->GetWatches());
  ASSERT_EQ(watches->GetWatches(), list);
  breaks->SetInput(program.get());
  breaks->SetNextNum(5);  // q := 0
  breaks->DoIt();
  ASSERT_EQ(Placed(), (std::vector<int>{5}));

  ElementPtr<TBreakObserver> observer(New<TBreakObserver>());
  Debug()->SetObserver(observer.get());
  std::vector<std::string> seen;
  // DoIt reads the variables afresh on each call, so the same watches give different values during
  // and after the run. If there is no output, nothing is added.
  auto read = [](TWatchManager* w, std::vector<std::string>& out) {
    w->DoIt();
    auto* values = dynamic_cast<TEntity*>(w->GetOutput());
    for (int i = 0; values && i < values->ElementsCount(); ++i)
      out.push_back(static_cast<TTypeElement*>(values->Get(i))->GetAsString());
  };
  observer->OnBreak = [&] { read(watches.get(), seen); };
  program->Run();
  Debug()->SetObserver(nullptr);
  // P(x, 5) binds q to the program's x and gives P its own x of 5. At the break x is 5 + 1 = 6 and
  // the local s hides the outer one. q still reads 1 because the stop comes before `q := 0` runs,
  // and "missing" adds no entry.
  EXPECT_EQ(seen, (std::vector<std::string>{"6", "inner", "1"}));
  // after the run only the program's variables are left
  std::vector<std::string> after;
  read(watches.get(), after);
  // x is 0 because `q := 0` wrote through to it. The local s no longer hides 'outer', and q went
  // with its routine, so it has dropped out of the output.
  EXPECT_EQ(after, (std::vector<std::string>{"0", "outer"}));
  // a program without the switch is no input
  ASSERT_EQ(Compile(ProgramText({"x : INTEGER := 1;"})), "ok");
  watches->SetInput(program.get());
  EXPECT_EQ(watches->GetVarValue("x"), nullptr);
  breaks->SetInput(program.get());
  EXPECT_EQ(breaks->Program(), nullptr);
}

}  // namespace
}  // namespace ulmar::test
