/*
 * Drives single tools and technologies, which are tools that hold other tools, and checks their
 * state bits, parameters, progress messages and quitting. Tests about messages put a recorder in
 * the world as main tool and compare the lines it wrote. Tests about running use step tools that
 * note their name and input in the fixture's `steps` and pass on a given result. Posted messages
 * wait until ProcessMessages, except in a progress run, whose messages arrive during the call.
 */
#include <thread>

#include "model/core/property_text.h"
#include "model/world/basic_main_tool.h"
#include "tool_test_support.h"

namespace ulmar::test {
namespace {

// Records kind and the progress fields of every message it receives as main tool.
class TProgressRecorder : public TOwnerEntity {
  ULMAR_CLASS(TProgressRecorder, TOwnerEntity)
  std::vector<std::string> Seen;
  void HandleMessage(TUlmarMessage*& message, bool& handled) override {
    handled = true;
    // A line starts with the message number. A progress message adds name, minimum, progress and
    // maximum, a text message adds its text, and other kinds leave the bare number, such as "30".
    std::string line = std::to_string(message->Message);
    if (auto* p = dynamic_cast<TProgressMessage*>(message)) {
      // An empty ProcessName still gets its two spaces, hence the double space in expected lines
      // like "11  0 4 0".
      line += " " + p->ProcessName + " " + std::to_string(p->MinProgress) + " " +
              std::to_string(p->Progress) + " " + std::to_string(p->MaxProgress);
    } else if (auto* t = dynamic_cast<TUlmarTextMessage*>(message)) {
      line += " " + t->Text;
    }
    Seen.push_back(line);
  }
};
ULMAR_DEFINE_CLASS(TProgressRecorder, "tool_test")

class ToolFrameworkTest : public ToolTest {
protected:
  // Creates the world as well, so a test that uses World must call this first, even when it
  // ignores the recorder returned.
  TProgressRecorder* MainTool() {
    CreateWorld();
    auto* main = New<TProgressRecorder>();
    World->SetMainTool(main);
    return main;
  }
};

TEST_F(ToolFrameworkTest, StateBitsFollowTheirProperties) {
  ElementPtr<TTool> tool(New<TTool>());
  struct Case {
    const char* property;
    TToolStatus bit;
  } cases[] = {{"Busy", st_BUSY},
               {"Idle", st_IDLE},
               {"ZeroActivity", st_ZeroActivity},
               {"HighActivity", st_HighActivity},
               {"InProgress", st_Progress},
               {"NoProgress", st_NoProgress}};
  for (const Case& c : cases) {
    tool->SetPropertyStringByName(c.property, "True");
    // State is compared as a whole, so setting one property must not raise another bit, and
    // clearing it must leave nothing behind.
    EXPECT_EQ(tool->State, c.bit) << c.property;
    tool->SetPropertyStringByName(c.property, "False");
    EXPECT_EQ(tool->State, 0) << c.property;
  }
  // Drops what the state changes may have queued, so that nothing is delivered after the test.
  app->ClearMessages();
}

TEST_F(ToolFrameworkTest, ClearingTheBreakClearsBreakAndRestartToo) {
  ElementPtr<TTool> tool(New<TTool>());
  // Break-and-restart also counts as a break for GetBreakWork, and clearing BreakWork must remove
  // it entirely, down to State 0. SetBreak, in contrast, raises st_BREAK and nothing else.
  tool->SetState(st_BREAK_AND_DOIT, true);
  EXPECT_TRUE(tool->GetBreakWork());
  tool->SetPropertyStringByName("BreakWork", "False");
  EXPECT_EQ(tool->State, 0);
  tool->SetBreak(true);
  EXPECT_EQ(tool->State, st_BREAK);
  EXPECT_EQ(tool->GetPropertyStringByName("BreakWork"), "True");
}

TEST_F(ToolFrameworkTest, PositionalParametersAreKnownFromTheClassAlone) {
  EXPECT_EQ(ClassNumberToPropertyName(TStepTool::StaticClass(), 0), "Label");
  EXPECT_EQ(ClassNumberToPropertyName(TStepTool::StaticClass(), 1), "Number");
  // A number past the last parameter gives an empty name, and so does any number for a class
  // without positional parameters, like TSeqTechnology at 0.
  EXPECT_EQ(ClassNumberToPropertyName(TStepTool::StaticClass(), 2), "");
  EXPECT_EQ(ClassNumberToPropertyName(TSeqTechnology::StaticClass(), 0), "");

  ElementPtr<TStepTool> tool(Step("a"));
  // Values are given as text and converted to the property's type: "42" becomes the integer 42.
  // With an unknown number, writing does nothing and reading gives "".
  tool->SetPropertyNumber(1, "42");
  tool->SetPropertyNumber(0, "hello");
  tool->SetPropertyNumber(5, "ignored");
  EXPECT_EQ(tool->Number, 42);
  EXPECT_EQ(tool->GetPropertyNumber(0), "hello");
  EXPECT_EQ(tool->GetPropertyNumber(5), "");
}

TEST_F(ToolFrameworkTest, ParametersAreCreatedOnceAndFoundByName) {
  ElementPtr<TTool> tool(New<TTool>());
  EXPECT_TRUE(tool->GetNoParameters());
  // Asking whether there are parameters must not create the entity that holds them; the first
  // write to NextParameter below does that.
  EXPECT_TRUE(tool->NoElements());
  TNameEntity* a = Item("Alfa");
  // An element is passed through a text property as its handle in decimal digits.
  tool->SetPropertyStringByName("NextParameter", std::to_string(a->Handle()));
  EXPECT_FALSE(tool->GetNoParameters());
  EXPECT_EQ(tool->GetNameParameter("ALFA"), a);
  EXPECT_EQ(tool->GetParameters(), tool->GetParameters());
  EXPECT_EQ(tool->ElementsCount(), 1);  // the parameters entity is the tool's child
  tool->FreeParameters();
  EXPECT_TRUE(tool->GetNoParameters());
}

TEST_F(ToolFrameworkTest, SequenceFeedsEachToolThePreviousOutput) {
  // Declared before the technology, these elements are destroyed after it, so its input and output
  // stay valid for its whole life.
  ElementPtr<TNameEntity> x(Item("X")), y(Item("Y")), z(Item("Z"));
  ElementPtr<TSeqTechnology> seq(New<TSeqTechnology>());
  TStepTool* a = Step("A", y.get());
  TStepTool* b = Step("B", z.get());
  seq->AddTool(a);
  seq->AddTool(b);
  seq->SetInput(x.get());
  seq->DoIt();
  // A receives X and yields Y; B receives Y and yields Z. The sequence writes the moving value
  // into its own input too, so after the run both its input and its output are Z, and the caller's
  // X is no longer there.
  EXPECT_EQ(steps, (std::vector<std::string>{"A(X)", "B(Y)"}));
  EXPECT_EQ(seq->GetOutput(), z.get());
  EXPECT_EQ(seq->GetInput(), z.get());
  EXPECT_EQ(seq->GetActiveTool(), b);
  EXPECT_TRUE(seq->GetFocused());
  // all tools share the technology's parameters entity
  EXPECT_EQ(a->GetParameters(), seq->GetParameters());
  EXPECT_EQ(b->GetParameters(), seq->GetParameters());
}

TEST_F(ToolFrameworkTest, SequenceWithoutToolsOnlyMarksItselfFocused) {
  ElementPtr<TNameEntity> x(Item("X"));
  ElementPtr<TSeqTechnology> seq(New<TSeqTechnology>());
  seq->SetInput(x.get());
  seq->DoIt();
  // An empty sequence must not even make its tool list, so it has no child, its input stays X and
  // it has no output.
  EXPECT_EQ(seq->State, st_FOCUSED);
  EXPECT_TRUE(seq->NoElements());
  EXPECT_EQ(seq->GetOutput(), nullptr);
  EXPECT_EQ(seq->GetInput(), x.get());
}

TEST_F(ToolFrameworkTest, SelectionRunsTheIndexedToolOrTheElseTool) {
  // With two tools, indexes 0 and 1 select one of them; -1 and 2 lie just outside and fall to the
  // else tool. Without an else tool nothing runs and the output stays null.
  ElementPtr<TNameEntity> x(Item("X")), r0(Item("R0")), r1(Item("R1")), re(Item("RE"));
  struct Case {
    int32_t index;
    bool withElse;
    std::vector<std::string> ran;
    TElement* output;
  } cases[] = {
      {0, true, {"T0(X)"}, r0.get()}, {1, true, {"T1(X)"}, r1.get()},
      {-1, true, {"E(X)"}, re.get()}, {2, true, {"E(X)"}, re.get()},
      {-1, false, {}, nullptr},       {7, false, {}, nullptr},
  };
  for (const Case& c : cases) {
    // `steps` belongs to the fixture and would otherwise carry the runs of the previous cases into
    // the comparison.
    steps.clear();
    ElementPtr<TSelectTechnology> select(New<TSelectTechnology>());
    select->AddTool(Step("T0", r0.get()));
    select->AddTool(Step("T1", r1.get()));
    if (c.withElse) select->SetElseTool(Step("E", re.get()));
    select->SetInput(x.get());
    select->SetPropertyLongIntByName("SelIndex", c.index);
    select->DoIt();
    EXPECT_EQ(steps, c.ran) << c.index;
    EXPECT_EQ(select->GetOutput(), c.output) << c.index;
    EXPECT_FALSE(select->GetFocused()) << "the base DoIt is not run";
  }
}

TEST_F(ToolFrameworkTest, ProgressReachesTheMainToolInOrder) {
  TProgressRecorder* main = MainTool();
  ElementPtr<TTool> tool(New<TTool>());
  tool->SetProgress(5);  // no run open: nothing
  tool->StartProgress("Count", 1, 10);
  EXPECT_TRUE(tool->GetInProgress());
  EXPECT_EQ(main->Seen, (std::vector<std::string>{"10 Count 1 0 10"}));  // delivered at once
  tool->SetProgress(4);
  tool->SetMaxProgress(20);
  tool->SetProgressText("half");
  tool->EndProgress();
  EXPECT_FALSE(tool->GetInProgress());
  // After the start message, a message fills only the field it is about and leaves the others at 0
  // or empty: progress 4 arrives as "11  0 4 0", maximum 20 as "12  0 0 20". There is no
  // ProcessMessages in this test, so the progress calls deliver their messages themselves.
  EXPECT_EQ(main->Seen, (std::vector<std::string>{"10 Count 1 0 10", "11  0 4 0", "12  0 0 20",
                                                  "14 half", "13  0 0 0"}));
}

TEST_F(ToolFrameworkTest, NoProgressPostsNothingAtAll) {
  TProgressRecorder* main = MainTool();
  ElementPtr<TTool> tool(New<TTool>());
  tool->SetNoProgress(true);
  tool->StartProgress("Count", 0, 10);
  tool->SetProgress(1);
  tool->SetProgressText("x");
  tool->EndProgress();
  // Gives any queued message its chance to arrive; without it an empty record would prove little.
  app->ProcessMessages();
  EXPECT_TRUE(main->Seen.empty());
  EXPECT_FALSE(tool->GetInProgress());
}

TEST_F(ToolFrameworkTest, ProgressFromAnotherThreadDoesNothing) {
  TProgressRecorder* main = MainTool();
  ElementPtr<TTool> tool(New<TTool>());
  // Joined at once, so the thread is finished before the checks read the tool and nothing runs in
  // parallel with them.
  std::thread([&] { tool->StartProgress("Count", 0, 10); }).join();
  app->ProcessMessages();
  EXPECT_FALSE(tool->GetInProgress());
  EXPECT_TRUE(main->Seen.empty());
  EXPECT_EQ(app->PendingMessages(), 0u);
}

TEST_F(ToolFrameworkTest, DestroyingAToolEndsItsProgressRun) {
  TProgressRecorder* main = MainTool();
  TTool* tool = New<TTool>();
  tool->StartProgress("Count", 0, 3);
  tool->Free();
  // One message for the start and one for the end, sent by the dying tool itself as its run was
  // still open.
  EXPECT_EQ(main->Seen.size(), 2u);
  EXPECT_EQ(main->Seen.back(), "13  0 0 0");
}

TEST_F(ToolFrameworkTest, LeavingHighActivityInZeroActivityTellsTheMainTool) {
  TProgressRecorder* main = MainTool();
  ElementPtr<TTool> tool(New<TTool>());
  tool->SetHighActivity(true);
  // A refusal still puts the tool into zero activity. That is why leaving high activity afterwards
  // sends message 30: the main tool learns that the tool it was waiting for is ready.
  EXPECT_FALSE(tool->ReadyForZeroActivity());
  EXPECT_TRUE(tool->GetZeroActivity());
  tool->SetHighActivity(false);
  app->ProcessMessages();
  EXPECT_EQ(main->Seen, (std::vector<std::string>{"30"}));
  EXPECT_TRUE(tool->ReadyForZeroActivity());
  tool->EndZeroActivity();
  tool->SetHighActivity(false);  // not in zero activity: nothing
  app->ProcessMessages();
  EXPECT_EQ(main->Seen.size(), 1u);
}

TEST_F(ToolFrameworkTest, TechnologyAsksEveryToolForZeroActivity) {
  ElementPtr<TTechnology> tech(New<TTechnology>());
  TStepTool* a = Step("A");
  TStepTool* b = Step("B");
  tech->AddTool(a);
  tech->AddTool(b);
  a->SetHighActivity(true);
  // A refuses, yet B must be asked too: the technology combines the answers without stopping at
  // the first refusal.
  EXPECT_FALSE(tech->ReadyForZeroActivity());
  EXPECT_TRUE(b->GetZeroActivity()) << "asked although A refused";
  tech->EndZeroActivity();
  EXPECT_FALSE(a->GetZeroActivity());
  EXPECT_FALSE(b->GetZeroActivity());
  a->SetState(st_HighActivity, false);
}

TEST_F(ToolFrameworkTest, QuittingSubToolIsFreedByItsTechnology) {
  MainTool();
  TTechnology* tech = New<TTechnology>();
  World->GetObjectModel()->AddElement(tech);
  TStepTool* a = Step("A");
  tech->AddTool(a);
  a->DoIt();
  // The handle is taken while the tool lives; after ProcessMessages the pointer `a` must not be
  // used.
  THandle handle = a->Handle();
  a->PostMsg(tm_QuitTask, a, nullptr, false);
  app->ProcessMessages();
  EXPECT_EQ(ElementByHandle(handle), nullptr);
  EXPECT_TRUE(tech->GetNoTools());
}

TEST_F(ToolFrameworkTest, ToolThatRefusesToQuitStays) {
  MainTool();
  TTechnology* tech = New<TTechnology>();
  World->GetObjectModel()->AddElement(tech);
  TStepTool* a = Step("A");
  a->Refuses = true;
  tech->AddTool(a);
  a->DoIt();
  a->PostMsg(tm_QuitTask, a, nullptr, false);
  app->ProcessMessages();
  // The refusing tool keeps its place and its focus, and its refusal also makes the technology as
  // a whole unable to quit.
  EXPECT_EQ(tech->GetTool(0), a);
  EXPECT_TRUE(a->GetFocused());
  EXPECT_FALSE(tech->IsPossibleToQuit());
}

TEST_F(ToolFrameworkTest, ActiveToolIndexOutsideTheListIsNone) {
  ElementPtr<TTechnology> tech(New<TTechnology>());
  EXPECT_EQ(tech->GetActiveTool(), nullptr);
  TStepTool* a = Step("A");
  tech->AddTool(a);
  // With one tool only index 0 is valid. Numbers below, just past and far past the list are stored
  // as -1, not clamped to the nearest tool.
  for (int index : {-5, 1, 9}) {
    tech->SetActiveToolIndex(index);
    EXPECT_EQ(tech->GetActiveToolIndex(), -1) << index;
    EXPECT_EQ(tech->GetActiveTool(), nullptr) << index;
  }
  tech->SetActiveTool(a);
  EXPECT_EQ(tech->GetActiveToolIndex(), 0);
  EXPECT_EQ(tech->GetPropertyStringByName("ActiveTool"), std::to_string(a->Handle()));
}

TEST_F(ToolFrameworkTest, CreateAndExecuteToolRunsAndFreesTheTool) {
  ElementPtr<TNameEntity> x(Item("X"));
  // The count of live elements must return to this value, which shows that the tool that ran and
  // the element that turned out to be no tool were both freed.
  const size_t before = LiveElementCount();
  EXPECT_TRUE(CreateAndExecuteTool("TSeqTechnology", x.get()));
  EXPECT_FALSE(CreateAndExecuteTool("TNameEntity", x.get()));  // no tool: freed again
  EXPECT_FALSE(CreateAndExecuteTool("TNoSuchTool", x.get()));
  EXPECT_EQ(LiveElementCount(), before);
}

// The tool framework's classes in their order; the technologies' tool list among them, as
// the model stream writes it with them.
TEST_F(ToolFrameworkTest, ToolClassesRegisterInTheirOrder) {
  const char* order[] = {"TProgressMessage", "TToolProperties", "TTool",
                         "TResultTool",      "TBooleanTool",    "TTools",
                         "TTechnology",      "TSeqTechnology",  "TSelectTechnology"};
  const int first = UlmarClasses->GetUlmarClassByName(order[0])->Sequence();
  for (int i = 0; i < static_cast<int>(std::size(order)); ++i) {
    TUlmarClass* entry = UlmarClasses->GetUlmarClassByName(order[i]);
    ASSERT_NE(entry, nullptr) << order[i];
    // The numbers must follow without a gap: TTools, at place 5 in the list, has to be first + 5.
    // A class registered in between would shift the rest and fail here.
    EXPECT_EQ(entry->Sequence(), first + i) << order[i];
  }
  EXPECT_EQ(GetUlmarClass("TTools"), TTools::StaticClass());
}

// A technology that finds its tool list among its children (as loading leaves it) uses it
// and makes no second one.
TEST_F(ToolFrameworkTest, TechnologyKnowsAToolListHeldAsItsChild) {
  ElementPtr<TSeqTechnology> tech(New<TSeqTechnology>());
  auto* tools = New<TTools>();
  TStepTool* a = Step("A");
  tools->AddElement(a);
  tech->AddElement(tools);
  EXPECT_EQ(tech->GetTools(), tools);
  EXPECT_EQ(tech->GetTool(0), a);
  tech->SetActiveTool(a);
  EXPECT_EQ(tech->GetActiveTool(), a);
  // Still one child: neither GetTools nor setting the active tool has added another list beside
  // the one found.
  EXPECT_EQ(tech->ElementsCount(), 1);
}

}  // namespace
}  // namespace ulmar::test
