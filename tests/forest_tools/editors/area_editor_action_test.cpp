// The hatched-area editor as a tool action: the editor it makes with the action's levels,
// always able to create, and its user-area dialog answered by the main tool's handler that
// was bound when the tool was made.
#include <gtest/gtest.h>

#include "forest_editor_test.h"
#include "forest_tools/dialogs/user_area_dialog.h"
#include "forest_tools/editors/area_editor_action.h"
#include "forest_tools/editors/hatched_area_editor.h"
#include "model/world/world.h"
#include "shell/main/main_tool.h"
#include "shell/projects/project_descriptors.h"

namespace ulmar::test {

namespace {

// Keeps the action in a list of its own and reaches the editor and its dialog through the action,
// so each test decides when the tool is made and whether a main tool exists by then.
class AreaEditorActionTest : public ForestEditorTest {
protected:
  void SetUp() override {
    ForestEditorTest::SetUp();
    list = std::make_unique<TUlmarActionList>(nullptr);
    action = &list->Create<TAreaEditorAction>("TAreaEditorAction");
    action->ed_FrameLevelName = "WORLD.ObjectModel.R.ramce";
    action->ed_TargetLevelName = "WORLD.ObjectModel.R.srf";
    action->ed_ConstructLevelName = "WORLD.ObjectModel.R.pomocne";
    action->ed_SLULevelName = "WORLD.ObjectModel.R.slu";
  }
  void TearDown() override {
    // The list goes first, while the main tool is still set in the world. The main tool is then
    // detached only if a test asked for one.
    list.reset();
    if (main_) World->SetMainTool(nullptr);
    ForestEditorTest::TearDown();
  }
  // Made on first use, so a test that never calls this runs without a main tool from this fixture.
  TMainTool* Main() {
    if (!main_) {
      main_ = New<TMainTool>();
      World->SetMainTool(main_);
    }
    return main_;
  }
  TEditorSRFPloch* Editor() { return dynamic_cast<TEditorSRFPloch*>(action->Tool()); }
  // Gives null when there is no editor or its dialog is of another type; tests assert on it before
  // running the dialog.
  TUserLHCAreaDialog* Dialog() {
    return Editor() ? dynamic_cast<TUserLHCAreaDialog*>(Editor()->GetDialog()) : nullptr;
  }
  // Runs the dialog on a new area and gives its answer.
  int32_t RunDialogOnNewArea() {
    // A right triangle with legs of 10 is enough of a shape, since only the answer matters here.
    auto* area = New<TAreaElement>();
    area->AddXY(0, 0);
    area->AddXY(10, 0);
    area->AddXY(10, 10);
    area->RecalculateRect();
    Dialog()->SetInput(area);
    Dialog()->DoIt();
    const int32_t result = Dialog()->Result;
    Dialog()->SetInput(nullptr);
    // No output means that no user area was made of the shape, so it is still this function's to
    // free. With an output it must not be freed here.
    if (Dialog()->GetOutput() == nullptr) area->Free();
    return result;
  }

  std::unique_ptr<TUlmarActionList> list;
  TAreaEditorAction* action = nullptr;

private:
  TMainTool* main_ = nullptr;
};

TEST_F(AreaEditorActionTest, CreateToolMakesOneEditorOfTheSettings) {
  // Set against the expected value on purpose: the editor must be able to create even when the
  // action says no.
  action->ed_CanCreateNewObject = false;
  action->CreateTool();
  TEditorSRFPloch* editor = Editor();
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->CanCreateNewObject) << "the action's flag is stored only";
  EXPECT_EQ(editor->GetFrameLevelName(), "WORLD.ObjectModel.R.ramce");
  EXPECT_EQ(editor->GetTargetLevelName(), "WORLD.ObjectModel.R.srf");
  EXPECT_EQ(editor->GetConstructLevelName(), "WORLD.ObjectModel.R.pomocne");
  EXPECT_EQ(editor->GetSluLevelName(), "WORLD.ObjectModel.R.slu");
  EXPECT_NE(Dialog(), nullptr);
  EXPECT_EQ(action->Name(), "Action_TEditorSRFPloch");
  action->CreateTool();
  EXPECT_EQ(action->Tool(), editor) << "a living tool is kept";
}

// Main is never called, so the dialog finds no handler and ends with 2.
TEST_F(AreaEditorActionTest, WithoutAMainToolHandlerTheDialogDeclines) {
  action->CreateTool();
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(RunDialogOnNewArea(), 2);
}

TEST_F(AreaEditorActionTest, TheDialogAsksTheHandlerBoundWhenTheToolWasMade) {
  std::vector<std::string> calls;
  Main()->OnUserLHCAreaDialog = [&](TElement* newObject, TElement*, TElement*, int32_t& userId,
                                    int32_t&, int32_t&, int32_t& result) {
    calls.push_back(newObject ? "first new" : "first old");
    userId = 7;
    // Differs from the 2 of a dialog nobody answered, so the result alone shows that the handler
    // was reached.
    result = 0;
  };
  action->CreateTool();
  // Replaces the handler after the tool exists. The dialog must go on calling the first one, so
  // "second" may not appear among the calls.
  Main()->OnUserLHCAreaDialog = [&](TElement*, TElement*, TElement*, int32_t&, int32_t&, int32_t&,
                                    int32_t& result) {
    calls.push_back("second");
    result = 0;
  };
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(RunDialogOnNewArea(), 0);
  EXPECT_EQ(calls, std::vector<std::string>{"first new"});
}

}  // namespace

}  // namespace ulmar::test
