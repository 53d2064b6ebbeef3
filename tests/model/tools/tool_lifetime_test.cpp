// Technologies whose sub-tools go away while they run: a quit request that is delivered
// while a sub-tool reports progress frees the sub-tool under its technology.
#include "model/tools/recursor.h"
#include "model/world/basic_main_tool.h"
#include "tool_test_support.h"

namespace ulmar::test {
namespace {

// Asks itself to quit, then opens a progress run: the pending messages are processed there,
// so the quit is carried out (and the tool freed by its technology) inside its own DoIt.
class TQuitInsideTool : public TTool {
  ULMAR_CLASS(TQuitInsideTool, TTool)
  std::vector<std::string>* Log = nullptr;
  TWeakRef<TElement> Result;

  void DoIt() override {
    inherited::DoIt();
    SetOutput(Result.Get());
    if (Log) Log->push_back(GetName());
    PostMsg(tm_QuitTask, this, nullptr, false);
    StartProgress("run", 0, 1);  // may free this tool: nothing of it is touched afterwards
  }
};
ULMAR_DEFINE_CLASS(TQuitInsideTool, "tool_lifetime_test")

class ToolLifetimeTest : public ToolTest {
protected:
  void SetUp() override {
    ToolTest::SetUp();
    CreateWorld();
    World->SetMainTool(New<TBasicMainTool>());
  }
  TQuitInsideTool* Quitter(const std::string& name, TElement* result) {
    auto* tool = New<TQuitInsideTool>();
    tool->SetName(name);
    tool->Log = &steps;
    tool->Result = result;
    return tool;
  }
  // A technology held by the world's model, as the shell holds its tools.
  template <class T>
  T* Technology() {
    T* tech = New<T>();
    World->GetObjectModel()->AddElement(tech);
    return tech;
  }
};

TEST_F(ToolLifetimeTest, SequenceStopsWhenARunningToolIsFreed) {
  ElementPtr<TNameEntity> x(Item("X")), y(Item("Y")), z(Item("Z"));
  auto* seq = Technology<TSeqTechnology>();
  TQuitInsideTool* a = Quitter("A", y.get());
  const THandle handle = a->Handle();
  seq->AddTool(a);
  seq->AddTool(Step("B", z.get()));
  seq->SetInput(x.get());
  seq->DoIt();
  EXPECT_EQ(ElementByHandle(handle), nullptr) << "A quit and its technology freed it";
  EXPECT_EQ(steps, (std::vector<std::string>{"A"})) << "the sequence ends with the lost tool";
  EXPECT_EQ(seq->GetOutput(), nullptr);
  EXPECT_EQ(seq->GetInput(), x.get());
  EXPECT_EQ(seq->GetActiveTool(), nullptr);
}

TEST_F(ToolLifetimeTest, SelectionSurvivesTheSelectedToolBeingFreed) {
  ElementPtr<TNameEntity> x(Item("X")), y(Item("Y"));
  auto* select = Technology<TSelectTechnology>();
  TQuitInsideTool* a = Quitter("A", y.get());
  const THandle handle = a->Handle();
  select->AddTool(a);
  select->SetInput(x.get());
  select->DoIt();
  EXPECT_EQ(ElementByHandle(handle), nullptr);
  EXPECT_EQ(select->GetOutput(), nullptr);
}

TEST_F(ToolLifetimeTest, WalkWithToolsDoesNotEnterWhenTheDecidingToolIsFreed) {
  auto* walk = Technology<TRecursorWithTools>();
  ElementPtr<TNameEntity> root(Item("root"));
  root->AddElement(Item("child"));
  TQuitInsideTool* inside = Quitter("inside", root.get());
  walk->AddTool(inside);  // the walk's own sub-tool, freed when it quits
  walk->SetQGoInsideTool(inside);
  ElementPtr<TStepTool> before(Step("before"));
  walk->SetBeforeTool(before.get());
  walk->SetInput(root.get());
  walk->DoIt();
  EXPECT_EQ(walk->GetQGoInsideTool(), nullptr);
  EXPECT_EQ(steps, (std::vector<std::string>{"before(root)", "inside"}));
}

}  // namespace
}  // namespace ulmar::test
