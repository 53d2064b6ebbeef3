// The map window's tasks menu in Qt: the tasks and task tools a line script adds show in the
// window's menu bar under "Úlohy", a task chosen there runs its script and a task tool
// becomes the map's sub-tool.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <filesystem>
#include <fstream>
#include <memory>

#include <unistd.h>

#include "model/world/world.h"
#include "platform/files/paths.h"
#include "platform/gui/qt/qt_gui.h"
#include "shell/map_tools/view_tools.h"
#include "shell/map_window/graphic_form.h"
#include "shell_test_support.h"

namespace ulmar::test {
namespace {

namespace fs = std::filesystem;

// A map window is created by script, given one task and one task tool, and then operated through
// the actions of Qt's own menu bar. SetUp writes the task's script into a temporary directory
// named after the process id, so two runs at once do not share it. The effects are looked for in
// two places: an element under World for the task and the active tool of the window's map for the
// task tool.
class TasksMenuQtTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    qt = std::make_unique<ScopedQtGui>();
    dir = fs::temp_directory_path() / ("ulmar_tasks_qt_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "uloha.kel", std::ios::binary)
        << "ACTIVEELEMENT.CREATEELEMENT(TIntegerElement, hotovo)\r\n";
  }
  void TearDown() override {
    if (TElement* window = root->FindElementName("okno")) root->FreeElement(window);
    // The task leaves its element under World and not under the fixture's root, so it is removed
    // by name here; otherwise a later test could find it.
    if (TElement* done = World->FindElementName("hotovo")) World->FreeElement(done);
    qt.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fs::remove_all(dir);
    ShellTest::TearDown();
  }

  std::unique_ptr<ScopedQtGui> qt;
  fs::path dir;
};

TEST_F(TasksMenuQtTest, TasksShowInTheMenuBarAndRunFromIt) {
  const std::string script = FromHostPath((dir / "uloha.kel").string());
  // An entry has the form caption=target, the target being a script path for NewTask and a class
  // name for NewTaskTool.
  Run({"ACTIVEELEMENT.CREATEELEMENT(TGraphicForm, okno)",
       "ACTIVEELEMENT.okno.NewTask = 'Spočti=" + script + "'",
       "ACTIVEELEMENT.okno.NewTaskTool = 'Lupa=TStandardViewer'", "ACTIVEELEMENT.okno.DOIT()"});
  Pump();
  auto* window = dynamic_cast<TGraphicForm*>(root->FindElementName("okno"));
  ASSERT_NE(window, nullptr);
  auto* shown = dynamic_cast<QMainWindow*>(WidgetOf(*window->GraphicForm()));
  ASSERT_NE(shown, nullptr);
  QMenu* tasks = nullptr;
  for (QAction* top : shown->menuBar()->actions())
    if (top->text() == QString::fromUtf8(reinterpret_cast<const char*>(u8"Úlohy")))
      tasks = top->menu();
  ASSERT_NE(tasks, nullptr) << "the tasks menu is in the menu bar";
  // The three actions are the task, a separator and the task tool, so index 0 runs the script and
  // index 2 picks Lupa.
  ASSERT_EQ(tasks->actions().size(), 3);
  EXPECT_TRUE(tasks->actions()[1]->isSeparator());

  tasks->actions()[0]->trigger();
  Pump();
  EXPECT_NE(World->FindElementName("hotovo"), nullptr) << "the task's script ran";
  tasks->actions()[2]->trigger();
  Pump();
  ASSERT_NE(window->Map()->GetActiveTool(), nullptr);
  EXPECT_EQ(window->Map()->GetActiveToolName(), "Lupa");
  EXPECT_NE(dynamic_cast<TStandardViewer*>(window->Map()->GetActiveTool()), nullptr);
}

}  // namespace
}  // namespace ulmar::test
