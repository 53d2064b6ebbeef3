// The one-line text editor tool from a line script: the text shown, the user's edit taken
// back on OK and the old text kept when the form is closed.
#include "workbench/explorer/edit_tool.h"

#include <gtest/gtest.h>

#include "line/line_script_test_support.h"
#include "platform/gui/forms.h"
#include "workbench_test_support.h"

namespace ulmar::test {
namespace {

class EditToolTest : public LineScriptTest {
protected:
  void SetUp() override {
    LoadWorkbenchPackage();  // before the fixture counts the live elements
    LineScriptTest::SetUp();
  }
  ScopedHeadlessGui gui;
};

TEST_F(EditToolTest, TheTextComesBackOnlyWhenConfirmed) {
  gui->QueueResponder([](TForm& form) {
    auto& edit = static_cast<TT_editForm&>(form);
    EXPECT_EQ(edit.Edit->Text(), "Smrk");
    EXPECT_TRUE(edit.Edit->UserSetText("Smrk ztepilý"));
    return edit.OKButton->UserClick(), mrNone;
  });
  EXPECT_EQ(Run({"ACTIVEELEMENT.CREATEELEMENT(TEditTool, e)", "ACTIVEELEMENT.e.Text = 'Smrk'",
                 "ACTIVEELEMENT.e.DOIT()", "ACTIVEELEMENT.e.Text"}),
            std::vector<std::string>{"Smrk ztepilý"});
  gui->QueueResponder([](TForm& form) {
    static_cast<TT_editForm&>(form).Edit->UserSetText("jiný");
    return form.UserClose(), mrNone;
  });
  ElementPtr<TEditTool> tool(New<TEditTool>());
  tool->Text = "Buk";
  tool->DoIt();
  EXPECT_EQ(tool->Text, "Buk");
}

}  // namespace
}  // namespace ulmar::test
