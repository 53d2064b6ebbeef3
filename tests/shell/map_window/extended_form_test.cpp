// The map window's tasks: a line script adds tasks (line scripts run from the tasks menu),
// task tools (tools made by class name and chosen from the tasks menu as the map's
// sub-tools) and shortcut scripts (a key of the window runs a line script instead of
// reaching the map); what names nothing is written to the protocol and adds nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "model/world/world.h"
#include "platform/files/paths.h"
#include "shell/map_tools/view_tools.h"
#include "shell/map_window/graphic_form.h"
#include "shell_test_support.h"

namespace ulmar::test {
namespace {

namespace fs = std::filesystem;

constexpr uint16_t vkF5 = 116, vkK = 75;

class ExtendedFormTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    // The process number in the name keeps test programs that run side by side out of each other's
    // directory.
    dir = fs::temp_directory_path() / ("ulmar_tasks_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The script's one effect is an element named hotovo, which ScriptRan looks for. The stream is
    // a temporary and is closed at the end of the statement, so the file is complete before it is
    // used.
    std::ofstream(dir / "uloha.kel", std::ios::binary)
        << "ACTIVEELEMENT.CREATEELEMENT(TIntegerElement, hotovo)\r\n";
    script = FromHostPath((dir / "uloha.kel").string());
    map = MakeRectMap();
    map->SetName("mapa");
    root->AddElement(map);
    // The window is made as a user's script would make it: created by class name, given the map as
    // its input, then shown by DOIT. The names okno and mapa must match those used in the helpers.
    Run({"ACTIVEELEMENT.CREATEELEMENT(TGraphicForm, okno)",
         "ACTIVEELEMENT.okno.Input = ACTIVEELEMENT.mapa", "ACTIVEELEMENT.okno.DOIT()"});
    Pump();
    window = dynamic_cast<TGraphicForm*>(root->FindElementName("okno"));
    ASSERT_NE(window, nullptr);
    // A fixed size keeps the position 200, 150 that the zoom test clicks within the window.
    window->GraphicForm()->UserResize(400, 300);
    Pump();
  }
  void TearDown() override {
    // The mark lies in World and not in the test's directory; left there, it would make the next
    // ScriptRan report a run that never happened.
    if (TElement* done = World->FindElementName("hotovo")) World->FreeElement(done);
    fs::remove_all(dir);
    ShellTest::TearDown();
  }
  // The value goes into the script line between single quotes, so it must not contain one itself.
  void Set(const std::string& property, const std::string& value) {
    Run({"ACTIVEELEMENT.okno." + property + " = '" + value + "'"});
    Pump();
  }
  // Asking also removes the mark, so the answer covers the time since the last call. A second call
  // without another run gives false.
  bool ScriptRan() {
    TElement* done = World->FindElementName("hotovo");
    if (done) World->FreeElement(done);
    return done != nullptr;
  }
  TMenuItem& TasksMenu() { return *window->GraphicForm()->Tasks; }

  fs::path dir;
  std::string script;
  TRectEntity* map = nullptr;
  TGraphicForm* window = nullptr;
};

TEST_F(ExtendedFormTest, ATaskRunsItsScriptFromTheTasksMenu) {
  EXPECT_FALSE(TasksMenu().Visible()) << "no task, no menu";
  // The text before the equals sign is the menu's caption, the text after it the script to run.
  Set("NewTask", "Spočti=" + script);
  EXPECT_EQ(window->GetTasks(), 1);
  EXPECT_TRUE(TasksMenu().Visible());
  ASSERT_GE(TasksMenu().Count(), 1);
  TMenuItem* item = TasksMenu().Items()[0];
  EXPECT_EQ(item->Caption(), "Spočti");
  EXPECT_FALSE(window->GraphicForm()->TaskTools->Visible()) << "no task tool, no separator";
  ASSERT_TRUE(item->UserClick());
  Pump();
  EXPECT_TRUE(ScriptRan());

  // The number of lines is taken first and the protocol must then grow, so the check doesn't
  // depend on the wording of the message.
  const size_t lines = Protocol().size();
  Set("NewTask", "bez skriptu");
  EXPECT_EQ(window->GetTasks(), 1) << "a task without its script is none";
  EXPECT_GT(Protocol().size(), lines);
}

TEST_F(ExtendedFormTest, ATaskToolIsChosenFromTheTasksMenuAsTheMapsSubTool) {
  Set("NewTask", "Spočti=" + script);
  // Here the equals sign separates the tool's name from the class it is made of.
  Set("NewTaskTool", "Lupa=TStandardViewer");
  TExtendedLinkToolGroup* group = window->GetTaskTools();
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->GetTools()->ElementsCount(), 1);
  auto* viewer = dynamic_cast<TStandardViewer*>(group->GetTools()->Get(0));
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->GetName(), "Lupa");
  EXPECT_EQ(window->Map()->GetGroups()->IndexOf(group) >= 0, true) << "a group of the map";
  ASSERT_EQ(TasksMenu().Count(), 3) << "the task, the separator, the tool";
  EXPECT_TRUE(TasksMenu().Items()[1]->IsSeparator());
  EXPECT_TRUE(window->GraphicForm()->TaskTools->Visible());
  ASSERT_TRUE(TasksMenu().Items()[2]->UserClick());
  Pump();
  EXPECT_EQ(window->Map()->GetActiveTool(), viewer);
  // The chosen tool gets the map's own device; without it the clicks below would not work on this
  // map.
  EXPECT_EQ(viewer->GetDevice(), window->Map()->GetDevice());
  EXPECT_EQ(window->GetText(), "Lupa") << "the tool's hint in the first panel";
  EXPECT_TRUE(TasksMenu().Items()[2]->Checked());

  // A click of the viewer on the map zooms in: the tool works on the window's map.
  const double scale = window->Map()->GetProjection()->Scale;
  TImage& image = *window->GraphicForm()->Map->Image;
  // Press and release come at the same point, which makes a click and not a drag. A smaller Scale
  // afterwards means a closer view.
  image.MouseDown(TMouseButton::mbLeft, ssLeft, 200, 150);
  image.MouseUp(TMouseButton::mbLeft, 0, 200, 150);
  Pump();
  EXPECT_LT(window->Map()->GetProjection()->Scale, scale);

  // Three ways to name nothing usable: a class that doesn't exist, a class that exists but is no
  // tool, and a tool without a name.
  for (const char* wrong : {"Nic=TNoSuchClass", "Cislo=TIntegerElement", "=TStandardViewer"}) {
    Set("NewTaskTool", wrong);
    EXPECT_EQ(group->GetTools()->ElementsCount(), 1) << wrong << " adds no tool";
  }
  Set("NewTaskTool", "Posun=TShiftImage");
  EXPECT_EQ(group->GetTools()->ElementsCount(), 2);
  // The task, the separator and now two tools; the second tool doesn't add another separator.
  EXPECT_EQ(TasksMenu().Count(), 4);
  // The tool was added as "Posun", so the choice by name ignores letter case.
  Set("ToolToSelect", "posun");
  EXPECT_EQ(window->Map()->GetActiveToolClassName(), "TShiftImage") << "chosen by its name";
  Set("ToolToSelect", "nic");
  EXPECT_EQ(window->Map()->GetActiveToolClassName(), "TShiftImage") << "no such tool: no change";
}

TEST_F(ExtendedFormTest, AShortcutScriptTakesItsKeyBeforeTheMap) {
  Set("NewShortCutScript", "Ctrl+K=" + script);
  Set("NewShortCutScript", "F5=" + script);
  TGraphic_Form& form = *window->GraphicForm();
  // The scale is kept because F5, if it reached the map, would be expected to show as a change of
  // the view.
  const double scale = window->Map()->GetProjection()->Scale;
  EXPECT_TRUE(form.UserKeyDown(vkK, ssCtrl));
  Pump();
  EXPECT_TRUE(ScriptRan());
  form.UserKeyDown(vkF5, 0);
  Pump();
  EXPECT_TRUE(ScriptRan());
  EXPECT_EQ(window->Map()->GetProjection()->Scale, scale) << "F5 did not reach the map";
  form.UserKeyDown(vkK, 0);
  Pump();
  // The run by F5 has already been used up by the ScriptRan above, so false here really means that
  // plain K started nothing.
  EXPECT_FALSE(ScriptRan()) << "K without Ctrl is no shortcut";

  const size_t lines = Protocol().size();
  Set("NewShortCutScript", "Hyper+X=" + script);
  // The unknown key name "Hyper" adds no action: the two for Ctrl+K and F5 remain.
  EXPECT_EQ(form.ShortCutScripts->Actions().size(), 2u);
  EXPECT_GT(Protocol().size(), lines);
}

TEST_F(ExtendedFormTest, TheViewMenuShowsAndHidesTheStatusBarAndTheMenu) {
  // The tool is made directly and not by a script, and ElementPtr frees it at the end of the test.
  ElementPtr<TExtendedFormTool> tool(New<TExtendedFormTool>());
  TExtendedULMAR_Form* form = tool->ExtendedForm();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->View->Visible());
  EXPECT_FALSE(window->GraphicForm()->View->Visible()) << "the map window has none";
  form->Show();
  form->View->Items()[0]->UserClick();
  EXPECT_FALSE(form->StatusBar->Visible());
  form->View->Items()[1]->UserClick();
  EXPECT_EQ(form->Menu(), nullptr);
  // With the menu taken off the form its item is out of the user's reach, so the action behind it
  // is executed directly to bring the menu back.
  form->MenuVisible->Execute();
  EXPECT_EQ(form->Menu(), form->MainMenu);
  tool->SetText("stav");
  EXPECT_EQ(form->StatusBar->Panels()[0].Text, "stav");
}

}  // namespace
}  // namespace ulmar::test
