// Script actions run their line script after the platform's execute; tool actions make
// their tool once, run it directly when asked, and free a tool that nobody took over.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "model/world/world.h"
#include "platform/files/paths.h"
#include "shell/actions/ulmar_actions.h"
#include "shell/map_tools/view_tools.h"
#include "shell_test_support.h"

namespace ulmar::test {
namespace {

namespace fs = std::filesystem;

class ActionsTest : public ShellTest {};

TEST_F(ActionsTest, AScriptActionRunsItsScriptAfterTheExecuteHandler) {
  // The process number in the name keeps test processes that run at the same time out of each
  // other's files.
  const fs::path dir = fs::temp_directory_path() / ("ulmar_actions_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "akce.kel", std::ios::binary)
      << "ACTIVEELEMENT.CREATEELEMENT(TIntegerElement, spusteno)\r\n";
  TActionList list(nullptr);
  auto& action = list.Create<TScriptAction>("skript");
  int fired = 0;
  action.OnExecute = [&](TComponent&) { ++fired; };
  EXPECT_TRUE(action.Execute()) << "an empty script only fires the handler";
  // The counter tells the handler's call apart from the script's effect: here the handler has
  // fired once and no element has appeared.
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(World->FindElementName("spusteno"), nullptr);

  // The action expects the path in the program's internal form, so the host path is converted
  // first.
  action.Script = FromHostPath((dir / "akce.kel").string());
  EXPECT_TRUE(action.Execute());
  EXPECT_EQ(fired, 2);
  TElement* made = World->FindElementName("spusteno");
  ASSERT_NE(made, nullptr) << "the script ran to its end on the world";
  // The script made the element directly in the world, so the test takes it out again once it has
  // been checked.
  World->FreeElement(made);
  fs::remove_all(dir);
}

// A tool that counts its runs.
class TCountingViewer : public TStandardViewer {
  ULMAR_CLASS(TCountingViewer, TStandardViewer)
  int runs = 0;
  // Replaces the viewer's own work with a count, so a test can tell whether the action started the
  // tool.
  void DoIt() override { ++runs; }
};
ULMAR_DEFINE_CLASS(TCountingViewer, "test")

class TCountingAction : public TToolAction {
public:
  using TToolAction::TToolAction;
  // The callback is where a new tool would be set up; this one needs nothing. The function may be
  // called again, and a later call has to leave the existing tool in place.
  void CreateTool() override {
    MakeTool<TCountingViewer>([](TCountingViewer&) {});
  }
};

TEST_F(ActionsTest, AToolActionMakesOneToolAndRunsItDirectlyWhenAsked) {
  TActionList list(nullptr);
  auto& action = list.Create<TCountingAction>("prohlizec");
  EXPECT_EQ(action.Tool(), nullptr) << "no tool at first";
  action.CreateTool();
  TTool* made = action.Tool();
  action.CreateTool();
  EXPECT_EQ(action.Tool(), made) << "one tool";
  action.Execute();
  // Without DirectExecute, executing the action does not call the tool's DoIt, so the count stays
  // at 0 until the flag is set.
  EXPECT_EQ(static_cast<TCountingViewer*>(made)->runs, 0);
  action.DirectExecute = true;
  action.Execute();
  EXPECT_EQ(static_cast<TCountingViewer*>(made)->runs, 1);
  // The list frees the action, and with it the tool nobody took over (the leak check).
}

TEST_F(ActionsTest, EachToolActionMakesItsKindOfTool) {
  TActionList list(nullptr);
  auto& viewer = list.Create<TViewerAction>("TViewerAction");
  auto& shift = list.Create<TShiftImageAction>("TShiftImageAction");
  auto& length = list.Create<TMeasureLengthAction>("TMeasureLengthAction");
  auto& area = list.Create<TMeasureAreaAction>("TMeasureAreaAction");
  // The script name is given to the action before its tool exists, and CreateTool has to carry it
  // over into the tool's UserScript.
  area.SetUserScript("plocha.kel");
  for (TToolAction* a : std::initializer_list<TToolAction*>{&viewer, &shift, &length, &area})
    a->CreateTool();
  EXPECT_NE(dynamic_cast<TStandardViewer*>(viewer.Tool()), nullptr);
  // A cast to a reference throws std::bad_cast when the tool is of another class, so the kind of
  // tool is checked together with the field.
  EXPECT_TRUE(dynamic_cast<TShiftImage&>(*shift.Tool()).ShareInput);
  EXPECT_NE(dynamic_cast<TMeasureLengthTool*>(length.Tool()), nullptr);
  EXPECT_EQ(dynamic_cast<TMeasureAreaTool&>(*area.Tool()).UserScript, "plocha.kel");
  // The action was created under the name "TMeasureAreaAction", but by now it reports a name built
  // from the class of its tool.
  EXPECT_EQ(area.Name(), "Action_TMeasureAreaTool");
}

}  // namespace
}  // namespace ulmar::test
