// The debug twins: breakpoints and the observer, source lines stamped into errors, and the
// name stack beside the value stack.
#include <gtest/gtest.h>

#include "block_test_support.h"

namespace ulmar::test {
namespace {

class BlockDebug : public BlockProgramTest {
protected:
  void SetUp() override {
    BlockProgramTest::SetUp();
    observer.reset(New<TRecordingObserver>());
  }
  void TearDown() override {
    program.reset();
    observer.reset();
    BlockProgramTest::TearDown();
  }

  TDBKelProgram* Debug() { return static_cast<TDBKelProgram*>(program.get()); }

  // A breakpoint on the line as the debugger back end places it.
  void Break(TKelLine* line, bool active = true) {
    auto* point = New<TKelBreakPoint>();
    point->LineNumber = line->GetSourceLine();
    point->Line = line;
    point->Program = Debug();
    point->Active = active;
    line->SetBreakPoint(point);
    Debug()->GetBPList()->AddElement(point);
  }

  // Lines 1 to 4: i := i + 1 each.
  std::vector<TKelLine*> CountingLines(TKelBlock* block) {
    std::vector<TKelLine*> lines;
    for (int line = 1; line <= 4; ++line) {
      b.SourceLine = line;
      lines.push_back(b.Assign(b.Var(program.get(), "i"),
                               b.Binary<TKelPlus>(b.Var(program.get(), "i"), b.Integer(1))));
      block->AddPrgLine(lines.back());
    }
    return lines;
  }

  ElementPtr<TRecordingObserver> observer;
};

TEST_F(BlockDebug, TheObserverSeesTheBreakpointsInOrder) {
  TKelProgram* p = NewProgram(true);
  ASSERT_NE(dynamic_cast<TDBKelProgram*>(p), nullptr);
  b.Declare(p, "i", _Integer, "INTEGER");
  std::vector<TKelLine*> lines = CountingLines(p);
  for (TKelLine* line : lines) Break(line);
  Break(lines[2], false);  // replaces the breakpoint of line 3 with an inactive one
  Debug()->SetObserver(observer.get());
  p->Run();
  p->CleanUp();
  EXPECT_EQ(observer->Seen, (std::vector<std::string>{"83", "86:1", "86:2", "86:4", "84"}));
  EXPECT_EQ(Debug()->GetBPNumber(), 5);
  EXPECT_EQ(lines[2]->GetBreakPoint(), Debug()->GetBPoint(4));
}

TEST_F(BlockDebug, TheObserverCanStopTheRun) {
  TKelProgram* p = NewProgram(true);
  b.Declare(p, "i", _Integer, "INTEGER");
  for (TKelLine* line : CountingLines(p)) Break(line);
  observer->StopAtLine = 3;
  Debug()->SetObserver(observer.get());
  EXPECT_THROW(p->Run(), StopRun);
  EXPECT_EQ(Global("i")->GetAsInteger(), 2);
  EXPECT_EQ(observer->Seen, (std::vector<std::string>{"83", "86:1", "86:2", "86:3"}));
}

TEST_F(BlockDebug, WithoutAnObserverNothingIsSentAndNothingStops) {
  TKelProgram* p = NewProgram(true);
  b.Declare(p, "i", _Integer, "INTEGER");
  for (TKelLine* line : CountingLines(p)) Break(line);
  p->Run();
  EXPECT_EQ(Global("i")->GetAsInteger(), 4);
}

// An error three blocks deep carries the innermost debug statement's line; the program
// tells the observer instead of showing a box.
TEST_F(BlockDebug, TheInnermostLineIsStampedIntoTheError) {
  TKelProgram* p = NewProgram(true);
  b.Declare(p, "i", _Integer, "INTEGER");
  b.SourceLine = 10;
  TKelBlock* outer = b.Block(p);
  b.SourceLine = 11;
  TKelBlock* middle = b.Block(outer);
  b.SourceLine = 12;
  TKelBlock* inner = b.Block(middle);
  b.SourceLine = 13;
  inner->AddPrgLine(b.Assign(b.Var(p, "i"), b.String("x")));
  middle->AddPrgLine(inner);
  outer->AddPrgLine(middle);
  p->AddPrgLine(outer);
  Debug()->SetObserver(observer.get());
  p->Run();
  const std::string expected = "85:13:" + KelErrorMessage(28);
  EXPECT_EQ(observer->Seen, (std::vector<std::string>{"83", expected}));
  EXPECT_TRUE(user->Texts().empty());
}

TEST_F(BlockDebug, TheNameStackFollowsTheValueStack) {
  TKelProgram* p = NewProgram(true);
  TKelProc* proc = b.Routine(p, "P", {{"a", _Integer, "INTEGER", true}, {"v", _Float, "FLOAT"}});
  b.Declare(proc, "local", _String, "STRING");
  // The observer stops the run inside P.
  b.SourceLine = 7;
  TKelLine* probe = b.Assign(b.Var(proc, "local"), b.String("x"));
  proc->AddPrgLine(probe);
  b.Declare(p, "x", _Integer, "INTEGER");
  p->AddPrgLine(b.Expr(b.Call(proc, {{0, b.ByReference(b.Var(p, "x"))}, {1, b.Integer(2)}})));
  Break(probe);
  Debug()->SetObserver(observer.get());
  observer->StopAtLine = 7;
  EXPECT_THROW(p->Run(), StopRun);
  TStringListElement* names = p->GetNameStack();
  std::vector<std::string> shown;
  for (int i = 0; i < names->ElementsCount(); ++i) shown.push_back(p->GetVarName(i));
  // The stop unwound P: only the program's own names remain, in step with the values.
  EXPECT_EQ(shown, (std::vector<std::string>{"WORLD", "MAINTOOL", "ACTIVEELEMENT", "X"}));
  EXPECT_EQ(names->ElementsCount(), StackCount());
  EXPECT_EQ(proc->GetVarDBInfoName(0), "A+");
  EXPECT_EQ(proc->GetVarDBInfoName(1), "V");
  p->CleanUp();
  EXPECT_EQ(names->ElementsCount(), 0);
  EXPECT_EQ(StackCount(), 0);
}

// While P runs, its parameter and local stand on the name stack beside their values.
TEST_F(BlockDebug, NamesDuringACall) {
  TKelProgram* p = NewProgram(true);
  TKelProc* proc = b.Routine(p, "P", {{"a", _Integer, "INTEGER", true}});
  b.Declare(proc, "local", _String, "STRING");
  b.SourceLine = 3;
  TKelLine* line = b.Assign(b.Var(proc, "local"), b.String("x"));
  proc->AddPrgLine(line);
  b.Declare(p, "x", _Integer, "INTEGER");
  p->AddPrgLine(b.Expr(b.Call(proc, {{0, b.ByReference(b.Var(p, "x"))}})));
  Break(line);
  Debug()->SetObserver(observer.get());
  observer->Watched = p;
  p->Run();
  EXPECT_EQ(observer->NamesAtBreak,
            (std::vector<std::string>{"WORLD", "MAINTOOL", "ACTIVEELEMENT", "X", "A+", "LOCAL"}));
  EXPECT_EQ(p->GetNameStack()->ElementsCount(), 4);
  EXPECT_EQ(StackCount(), 4);
}

}  // namespace
}  // namespace ulmar::test
