// The object property editor headless: the grids by kind, a value edited in its grid
// written back by name, a bad value refused with the property layer's message, an
// element-valued property opening a second editor, and an element freed under the editor.
#include "workbench/explorer/property_editor.h"

#include <gtest/gtest.h>

#include "line/line_script_test_support.h"
#include "model/package.h"
#include "platform/gui/forms.h"
#include "workbench_test_support.h"

namespace ulmar::test {
namespace {

class PropertyEditorTest : public LineScriptTest {
protected:
  void SetUp() override {
    LoadWorkbenchPackage();  // before the fixture counts the live elements
    LineScriptTest::SetUp();
    editor.reset(New<TObjectPropertyEditor>());
    form = editor->Form();
  }
  void TearDown() override {
    editor.reset();
    LineScriptTest::TearDown();
  }
  // The row of the property in the grid, -1 for none.
  static int RowOf(const TStringGrid& grid, const std::string& name) {
    for (int row = 1; row < grid.RowCount(); ++row)
      if (grid.Cell(0, row) == name) return row;
    return -1;
  }
  // The user types the value beside the property and double-clicks it.
  void EditValue(const std::string& name, const std::string& value) {
    TStringGrid& grid = *form->sgAscProperties;
    form->PageControl->SetActivePage(form->AscSheet);
    const int row = RowOf(grid, name);
    ASSERT_GT(row, 0) << name;
    ASSERT_TRUE(grid.UserSelectCell(1, row));
    ASSERT_TRUE(grid.UserEditCell(1, row, value));
    ASSERT_TRUE(grid.UserDblClick());
    app->ProcessMessages();
  }

  ScopedHeadlessGui gui;
  ElementPtr<TObjectPropertyEditor> editor;
  TFProp* form = nullptr;
};

TEST_F(PropertyEditorTest, TheGridsHoldThePropertiesByKind) {
  A->S = "smrk";
  A->Ref = B;
  editor->SetInput(A);
  editor->DoIt();
  EXPECT_TRUE(form->Visible());
  EXPECT_EQ(form->lbClassName->Caption(), "TTestElem : A");
  EXPECT_EQ(form->ElementSheet->Caption(), "TOwnerEntity");
  EXPECT_GT(RowOf(*form->sgElementProperties, "Name"), 0);
  const TStringGrid& own = *form->sgAscProperties;
  EXPECT_EQ(own.Cell(1, RowOf(own, "I")), "1");
  EXPECT_EQ(own.Cell(1, RowOf(own, "S")), "smrk");
  EXPECT_EQ(own.Cell(1, RowOf(own, "Ref")), "B");
  EXPECT_EQ(RowOf(*form->sgElementProperties, "I"), -1);
}

TEST_F(PropertyEditorTest, AValueIsWrittenByNameAndABadOneRefused) {
  editor->SetInput(A);
  editor->DoIt();
  EditValue("I", "42");
  EXPECT_EQ(A->I, 42);
  EXPECT_EQ(form->sgAscProperties->Cell(1, RowOf(*form->sgAscProperties, "I")), "42");
  EXPECT_TRUE(user->Texts().empty());
  EditValue("I", "čtyřicet");
  EXPECT_EQ(A->I, 42);
  ASSERT_EQ(user->Texts().size(), 1u) << "the property layer's message";
  EXPECT_NE(user->Texts()[0].find("čtyřicet"), std::string::npos) << user->Texts()[0];
  EXPECT_EQ(form->sgAscProperties->Cell(1, RowOf(*form->sgAscProperties, "I")), "42")
      << "the grid shows the value again";
}

TEST_F(PropertyEditorTest, AnElementValuedPropertyOpensASecondEditor) {
  A->Ref = C;
  editor->SetInput(A);
  editor->DoIt();
  EditValue("Ref", "");
  TObjectPropertyEditor* nested = editor->LastNested();
  ASSERT_NE(nested, nullptr);
  EXPECT_EQ(nested->GetInput(), C);
  EXPECT_TRUE(nested->Form()->Visible());
  EXPECT_TRUE(form->Visible()) << "the first stays open";
  // The element freed under the editors: nothing is written, the grids empty.
  R->FreeElement(C);
  nested->Form()->PageControl->SetActivePage(nested->Form()->AscSheet);
  nested->EditSelected();
  EXPECT_EQ(nested->GetInput(), nullptr);
  EXPECT_EQ(nested->Form()->sgAscProperties->RowCount(), 1);
}

// Closing a form frees its editor: the second one the editor that opened it frees, the
// first one is left to its owners (the main tool's tools).
TEST_F(PropertyEditorTest, ClosingTheFormFreesItsEditor) {
  A->Ref = C;
  editor->SetInput(A);
  editor->DoIt();
  EditValue("Ref", "");
  TWeakRef<TObjectPropertyEditor> nested(editor->LastNested());
  ASSERT_NE(nested.Get(), nullptr);
  ASSERT_TRUE(nested.Get()->Form()->Close());
  app->ProcessMessages();
  EXPECT_EQ(nested.Get(), nullptr);
  EXPECT_TRUE(form->Visible()) << "the first stays open";
  // Without owners the first one stays: nobody holds it to free it.
  ASSERT_TRUE(form->Close());
  app->ProcessMessages();
  EXPECT_NE(editor.get(), nullptr);
}
}  // namespace
}  // namespace ulmar::test
