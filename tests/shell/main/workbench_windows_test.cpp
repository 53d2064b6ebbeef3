// The workbench's windows that the main tool opens on the messages of other tools.
#include <gtest/gtest.h>

#include "main/main_tool_fixture.h"
#include "shell/main/protocol_devices.h"
#include "workbench/explorer/explorer.h"
#include "workbench/explorer/property_editor.h"
#include "workbench/script/script_window_tool.h"

namespace ulmar::test {
namespace {

class WorkbenchWindowsTest : public MainToolTest {
protected:
  // The data element is made after DoIt, which sets up the model, and the boxes that start-up
  // showed are cleared. AddElement puts the element into the object model, so the tests don't free
  // it.
  void SetUp() override {
    MainToolTest::SetUp();
    main->DoIt();
    user->Clear();
    data = New<TEntity>();
    data->SetName("Porost");
    World->GetObjectModel()->AddElement(data);
  }
  // The tool of the class among the main tool's tools; none when there is none or several.
  template <class T>
  T* OnlyTool() {
    // Counting instead of stopping at the first match makes a second tool of the class visible: a
    // window opened twice gives null, and the assertion on the pointer fails.
    T* found = nullptr;
    int count = 0;
    TTools* tools = main->GetTools();
    for (int i = 0; i < tools->ElementsCount(); ++i)
      if (auto* tool = dynamic_cast<T*>(tools->Get(i))) found = tool, ++count;
    return count == 1 ? found : nullptr;
  }
  void Post(int32_t kind, TElement* element) {
    // The message is handled while the application processes its messages, so the window can be
    // checked as soon as Post returns.
    main->PostMsg(kind, main, element, false);
    app->ProcessMessages();
  }
  // True while nothing has been written to the protocol, which shows that the message was handled
  // without a complaint.
  bool NoProtocolLine() { return main->GetProtocol()->Lines().empty(); }

  TEntity* data = nullptr;
};

TEST_F(WorkbenchWindowsTest, ExploreShowsAnExplorerOnTheData) {
  Post(tm_Explore, data);
  auto* explorer = OnlyTool<TExplorer>();
  ASSERT_NE(explorer, nullptr);
  EXPECT_EQ(explorer->GetInput(), data);
  EXPECT_TRUE(explorer->Form()->Visible());
  // Both explore messages open a TExplorer; the ShowOwners flag and the caption tell the two views
  // apart.
  EXPECT_FALSE(explorer->Form()->ShowOwners());
  EXPECT_EQ(explorer->Form()->Selected(), data);
  EXPECT_TRUE(NoProtocolLine());
}

TEST_F(WorkbenchWindowsTest, ExploreOwnersShowsTheOwnersWithItsCaption) {
  Post(tm_ExploreOwners, data);
  auto* explorer = OnlyTool<TExplorer>();
  ASSERT_NE(explorer, nullptr);
  EXPECT_TRUE(explorer->Form()->Visible());
  EXPECT_TRUE(explorer->Form()->ShowOwners());
  EXPECT_EQ(explorer->Form()->Caption(), "Model vlastníků");
  EXPECT_TRUE(NoProtocolLine());
}

TEST_F(WorkbenchWindowsTest, EditElementShowsThePropertyEditorOnTheData) {
  Post(tm_EditElement, data);
  auto* editor = OnlyTool<TObjectPropertyEditor>();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->GetInput(), data);
  EXPECT_TRUE(editor->Form()->Visible());
  EXPECT_TRUE(NoProtocolLine());
}

TEST_F(WorkbenchWindowsTest, KELShowsTheScriptWindowOnTheDataOrTheWorld) {
  Post(tm_KEL, data);
  auto* tool = OnlyTool<TCommandLineTool>();
  ASSERT_NE(tool, nullptr);
  EXPECT_TRUE(tool->Window()->Visible());
  EXPECT_EQ(tool->Window()->Element(), data);
  EXPECT_EQ(tool->Window()->CommandLine().GetActiveElement(), data);
  // The first script window has to go before the second message, since OnlyTool gives null when it
  // finds two tools of the class.
  main->FreeTool(tool);

  // Without an element the script window works on World instead.
  Post(tm_KEL, nullptr);
  tool = OnlyTool<TCommandLineTool>();
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->Window()->Element(), World);
  EXPECT_TRUE(NoProtocolLine());
}

// Closing the window frees it with its tool.
TEST_F(WorkbenchWindowsTest, ClosingTheScriptWindowFreesItsTool) {
  Post(tm_KEL, data);
  // The weak reference turns null when the tool is freed; a plain pointer would be left dangling
  // and could not be tested.
  TWeakRef<TCommandLineTool> tool(OnlyTool<TCommandLineTool>());
  ASSERT_NE(tool.Get(), nullptr);
  // An open script window doesn't keep the program from quitting.
  EXPECT_TRUE(main->IsPossibleToQuit());
  ASSERT_TRUE(tool.Get()->Window()->Close());
  // The tool is checked after the messages have been processed, so it need not be freed within
  // Close itself, where the window is still in use.
  app->ProcessMessages();
  EXPECT_EQ(tool.Get(), nullptr);
  EXPECT_EQ(OnlyTool<TCommandLineTool>(), nullptr);
}

TEST_F(WorkbenchWindowsTest, ClosingThePropertyEditorFreesIt) {
  Post(tm_EditElement, data);
  TWeakRef<TObjectPropertyEditor> editor(OnlyTool<TObjectPropertyEditor>());
  ASSERT_NE(editor.Get(), nullptr);
  // Form() belongs to the editor that is about to go, so nothing of either may be used after this
  // except through the weak reference.
  ASSERT_TRUE(editor.Get()->Form()->Close());
  app->ProcessMessages();
  EXPECT_EQ(editor.Get(), nullptr);
}
}  // namespace
}  // namespace ulmar::test
