// The element list view: its columns from the column definitions, check boxes by property
// and the change script, selection that runs its script before returning, column clicks
// that only set the sort state, and a selection script that frees what the list shows.
#include <gtest/gtest.h>

#include "model/values/type_elements.h"
#include "shell/controls/element_list_view.h"
#include "shell_test_support.h"

namespace ulmar::test {
namespace {

// Fixture with a list view made by script and the kinds as something to list. The tool and its
// control are kept as plain pointers, since both belong to the element tree; a test gives the view
// its Input itself, after setting the options.
class ElementListViewTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    kinds = AddKinds();
    Run({"ACTIVEELEMENT.CREATEELEMENT(TUlmar_ListView, pohled)"});
    tool = dynamic_cast<TUlmar_ListView*>(root->FindElementName("pohled"));
    view = static_cast<TListView*>(tool->Control());
  }
  std::vector<std::string> Captions() {
    std::vector<std::string> captions;
    for (const auto& column : view->Columns()) captions.push_back(column.Caption);
    return captions;
  }
  // Returns the captions of the checked items in list order, so a test can compare names instead
  // of positions.
  std::vector<std::string> Checked() {
    std::vector<std::string> names;
    for (int i = 0; i < view->Count(); ++i)
      if (view->Item(i).Checked) names.push_back(view->Item(i).Caption);
    return names;
  }

  TEntity* kinds = nullptr;
  TUlmar_ListView* tool = nullptr;
  TListView* view = nullptr;
};

TEST_F(ElementListViewTest, ColumnsComeFromTheDefinitions) {
  Run({"ACTIVEELEMENT.pohled.Input = ACTIVEELEMENT.Druhy"});
  // With no definitions the view still has one column, the element's name.
  EXPECT_EQ(Captions(), std::vector<std::string>{"Name"});
  EXPECT_EQ(view->Count(), 3);
  EXPECT_EQ(view->Item(1).Caption, "BK");
  EXPECT_EQ(Run({"ACTIVEELEMENT.pohled.Columns.NAME"}), std::vector<std::string>{"COLUMNS"});
  // LastColumn is the definition added just before it, so the order of these lines decides which
  // column gets which property. Input is assigned again at the end, so that the view is filled
  // with the new columns.
  Run({"ACTIVEELEMENT.pohled.Columns.NextColumnName = 'Hodnota'",
       "ACTIVEELEMENT.pohled.Columns.LastColumn.PropertyName = 'Value'",
       "ACTIVEELEMENT.pohled.Columns.NextColumnName = 'Trida'",
       "ACTIVEELEMENT.pohled.Columns.LastColumn.PropertyName = 'TypeAsString'",
       "ACTIVEELEMENT.pohled.Columns.LastColumn.Width = {80}",
       "ACTIVEELEMENT.pohled.Columns.NextColumnName = 'Prazdny'",
       "ACTIVEELEMENT.pohled.Input = ACTIVEELEMENT.Druhy"});
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Name", "Hodnota", "Trida", "Prazdny"}));
  // The view's columns start with the automatic name column, so index 2 is the second definition,
  // "Trida".
  EXPECT_EQ(view->Columns()[2].Width, 80);
  EXPECT_TRUE(view->Columns()[1].AutoSize) << "width 0 follows the contents";
  const std::string type = kinds->Get(0)->GetPropertyStringByName("TypeAsString");
  // The caption holds the name, and the sub-items follow the definitions. "Prazdny" has no
  // property name, so its cell stays empty.
  EXPECT_EQ(view->Item(0).SubItems, (std::vector<std::string>{"True", type, ""}));
  // Without the name column the first property is the caption.
  Run({"ACTIVEELEMENT.pohled.NoAutoNameColumn = 'True'",
       "ACTIVEELEMENT.pohled.Input = ACTIVEELEMENT.Druhy"});
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Hodnota", "Trida", "Prazdny"}));
  EXPECT_EQ(view->Item(1).Caption, "False");
  // With "Hodnota" promoted to the caption, the sub-items lose that value and hold only the two
  // remaining columns.
  EXPECT_EQ(view->Item(1).SubItems, (std::vector<std::string>{type, ""}));
  EXPECT_TRUE(tool->GetColumnAutoSize()) << "the first column's";
  Run({"ACTIVEELEMENT.pohled.ColumnAutoSize = 'False'"});
  EXPECT_FALSE(view->Columns()[0].AutoSize || view->Columns()[1].AutoSize);
  Run({"ACTIVEELEMENT.pohled.ColumnAutoSize = 'True'"});
  EXPECT_TRUE(view->Columns()[1].AutoSize);
}

TEST_F(ElementListViewTest, CheckBoxesReportTheCheckedAndTheChangedElement) {
  Run({"ACTIVEELEMENT.pohled.CheckBoxes = 'True'", "ACTIVEELEMENT.pohled.CheckByProperty = 'True'",
       "ACTIVEELEMENT.pohled.CheckPropertyName = 'Value'",
       "ACTIVEELEMENT.pohled.OnChangeScript = 'zmena.kel'",
       "ACTIVEELEMENT.pohled.Input = ACTIVEELEMENT.Druhy"});
  // The boxes follow the Value property while the list is filled: SM and DB are true, BK is false.
  EXPECT_EQ(Checked(), (std::vector<std::string>{"SM", "DB"}));
  EXPECT_EQ(tool->GetChangedElement(), nullptr) << "filling is no change";
  Pump();
  EXPECT_TRUE(scripts.empty());
  ASSERT_TRUE(view->UserCheck(1, true));
  EXPECT_EQ(Run({"ACTIVEELEMENT.pohled.ChangedElement.NAME"}), std::vector<std::string>{"BK"});
  EXPECT_EQ(Run({"ACTIVEELEMENT.pohled.CHangedIsChecked"}), std::vector<std::string>{"True"});
  ASSERT_TRUE(view->UserCheck(0, false));
  Pump();
  // Both changes by the user were posted, one entry each, and none came from the filling.
  EXPECT_EQ(scripts, (std::vector<std::string>{"zmena.kel", "zmena.kel"}));
  EXPECT_EQ(Checked(), (std::vector<std::string>{"BK", "DB"}));
  Run({"ACTIVEELEMENT.pohled.CheckAll = 'True'"});
  EXPECT_EQ(Checked().size(), 3u);
  Run({"ACTIVEELEMENT.pohled.CHeckByPropertyReverse = 'True'",
       "ACTIVEELEMENT.pohled.Input = ACTIVEELEMENT.Druhy"});
  // Refilling reads the property again, now reversed. Only BK is checked, so neither the user's
  // clicks nor CheckAll had changed the elements' Value.
  EXPECT_EQ(Checked(), std::vector<std::string>{"BK"});
}

TEST_F(ElementListViewTest, SelectingRunsTheScriptBeforeReturning) {
  script_lines["vyber.kel"] = {"ACTIVEELEMENT.CREATEELEMENT(TIntegerElement, vybrano)"};
  Run({"ACTIVEELEMENT.pohled.OnSelectScript = 'vyber.kel'",
       "ACTIVEELEMENT.pohled.Input = ACTIVEELEMENT.Druhy"});
  // There is no Pump between the selection and the check below, so the element can only be there
  // if the script ran inside this call.
  ASSERT_TRUE(view->UserSelect(2));
  EXPECT_NE(root->FindElementName("vybrano"), nullptr) << "ran inside the selection";
  EXPECT_EQ(Run({"ACTIVEELEMENT.pohled.SelectedElement.NAME"}), std::vector<std::string>{"DB"});
  Run({"ACTIVEELEMENT.pohled.SelectedElement = ACTIVEELEMENT.Druhy.BK"});
  EXPECT_EQ(view->ItemIndex(), 1);
  // The root is not among the listed kinds, so the selection stays on BK and no script runs.
  tool->SetSelectedElement(root);  // not listed: nothing changes
  EXPECT_EQ(view->ItemIndex(), 1);
  // One run came from the user's selection of DB and one from the script's move to BK.
  EXPECT_EQ(scripts.size(), 2u) << "deselecting posts nothing";
}

TEST_F(ElementListViewTest, ASelectionScriptThatFreesTheShownElementsIsSafe) {
  script_lines["smaz.kel"] = {"ACTIVEELEMENT.Druhy.BK.FREE()",
                              "ACTIVEELEMENT.pohled.Input = ACTIVEELEMENT.Druhy"};
  Run({"ACTIVEELEMENT.pohled.OnSelectScript = 'smaz.kel'",
       "ACTIVEELEMENT.pohled.Input = ACTIVEELEMENT.Druhy"});
  // The script frees the element being selected and fills the list again while this call is still
  // running, so the view must not go back to the old item or its element afterwards.
  ASSERT_TRUE(view->UserSelect(1));
  EXPECT_EQ(view->Count(), 2);
  EXPECT_EQ(view->ItemIndex(), -1);
  EXPECT_EQ(tool->GetSelectedElement(), nullptr);
  // Freed without refilling: the item stays, its element reads none.
  kinds->FreeElementIndex(0);
  Run({"ACTIVEELEMENT.pohled.SelectedElement = ACTIVEELEMENT.Druhy.DB"});
  view->SetItemIndex(0);
  EXPECT_EQ(tool->GetSelectedElement(), nullptr);
}

TEST_F(ElementListViewTest, AColumnClickOnlySetsTheSortState) {
  Run({"ACTIVEELEMENT.pohled.Columns.NextColumnName = 'Hodnota'",
       "ACTIVEELEMENT.pohled.Input = ACTIVEELEMENT.Druhy"});
  EXPECT_FALSE(view->UserColumnClick(1)) << "no script: the headers do not react";
  Run({"ACTIVEELEMENT.pohled.OnColumnClickScript = 'trid.kel'"});
  // With a script set, the click is accepted, but with AutoSort off it neither runs the script nor
  // changes the sort state.
  ASSERT_TRUE(view->UserColumnClick(1));
  EXPECT_TRUE(scripts.empty()) << "without AutoSort nothing happens";
  EXPECT_FALSE(tool->SortOrder);
  Run({"ACTIVEELEMENT.pohled.AutoSort = 'True'"});
  ASSERT_TRUE(view->UserColumnClick(1));
  EXPECT_EQ(scripts, std::vector<std::string>{"trid.kel"}) << "run before returning";
  EXPECT_EQ(Run({"ACTIVEELEMENT.pohled.ActualColumn.NAME"}), std::vector<std::string>{"Hodnota"});
  // SortByIndex counts the definitions, without the name column: a click on view column 1 gives 0,
  // and one on the name column gives -1.
  EXPECT_EQ(tool->SortByIndex, 0);
  EXPECT_TRUE(tool->SortOrder);
  ASSERT_TRUE(view->UserColumnClick(0));
  EXPECT_EQ(tool->GetActualColumn(), nullptr) << "the name column";
  EXPECT_EQ(tool->SortByIndex, -1);
  // The order flips with each sorting click, even when another column is clicked: it went from
  // false to true and is now false again.
  EXPECT_FALSE(tool->SortOrder);
  EXPECT_EQ(view->Item(0).Caption, "SM") << "the view does not sort itself";
}

}  // namespace
}  // namespace ulmar::test
