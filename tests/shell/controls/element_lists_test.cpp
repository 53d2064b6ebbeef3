// The list box and the check list box over an entity's children: selection and checks read
// back as elements, the result entities kept, checks by name and by property, and elements
// that are gone never read back.
#include <gtest/gtest.h>

#include "model/values/type_elements.h"
#include "shell/controls/element_lists.h"
#include "shell_test_support.h"

namespace ulmar::test {
namespace {

// Creates a list box and a check list box by script, points them at an entity with the three
// children SM, BK and DB, and reads the selection and the checks back as elements. The tests work
// from both sides, through script lines given to Run and through the control that Box returns, so
// that a change made on one side is checked on the other. The fixture keeps plain pointers to
// tools found under root, so they hold only as long as root keeps the tools.
class ElementListsTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    kinds = AddKinds();
    Run({"ACTIVEELEMENT.CREATEELEMENT(TUlmar_ListBox, seznam)",
         "ACTIVEELEMENT.CREATEELEMENT(TUlmar_CheckListBox, vyber)"});
    // The script creates the tools, so they have to be fetched by name afterwards; a missing tool
    // or one of another class would leave the pointer null.
    list = dynamic_cast<TUlmar_ListBox*>(root->FindElementName("seznam"));
    checks = dynamic_cast<TUlmar_CheckListBox*>(root->FindElementName("vyber"));
  }
  // The cast is unchecked and relies on both tools wrapping a TListBox; the same type carries the
  // selection and the check calls.
  TListBox& Box(TControlTool* tool) { return *static_cast<TListBox*>(tool->Control()); }
  std::vector<std::string> Names(TEntity* entity) {
    std::vector<std::string> names;
    for (int i = 0; i < entity->ElementsCount(); ++i) names.push_back(entity->Get(i)->GetName());
    return names;
  }

  TEntity* kinds = nullptr;
  TUlmar_ListBox* list = nullptr;
  TUlmar_CheckListBox* checks = nullptr;
};

TEST_F(ElementListsTest, AListBoxSelectsTheFirstChildAndACheckListBoxNone) {
  Run({"ACTIVEELEMENT.seznam.Input = ACTIVEELEMENT.Druhy",
       "ACTIVEELEMENT.vyber.Input = ACTIVEELEMENT.Druhy"});
  EXPECT_EQ(Box(list).Items().Items(), (std::vector<std::string>{"SM", "BK", "DB"}));
  EXPECT_EQ(Run({"ACTIVEELEMENT.seznam.SelectedElement.NAME"}), std::vector<std::string>{"SM"});
  EXPECT_EQ(Box(checks).Items().Count(), 3);
  EXPECT_EQ(checks->GetSelectedElement(), nullptr) << "no selection reads none";
  // DB is the third child, so selecting it as an element has to land on index 2.
  Run({"ACTIVEELEMENT.seznam.SelectedElement = ACTIVEELEMENT.Druhy.DB"});
  EXPECT_EQ(Box(list).ItemIndex(), 2);
  // An element outside the input clears the selection instead of leaving DB selected.
  list->SetSelectedElement(root);  // not listed
  EXPECT_EQ(Box(list).ItemIndex(), -1);
  // An input without children leaves the list empty.
  list->SetInput(list);
  EXPECT_EQ(Box(list).Items().Count(), 0);
}

TEST_F(ElementListsTest, SelectedElementsIsOneEntityRefilledAtEachRead) {
  list->SetInput(kinds);
  Run({"ACTIVEELEMENT.seznam.MultiSelect = 'True'"});
  // Index 0 is already selected from SetInput, so adding index 1 gives SM and BK.
  Box(list).SetSelected(1, true);
  TEntity* first = list->GetSelectedElements();
  EXPECT_EQ(first->GetName(), "ListBox_Select");
  EXPECT_EQ(Names(first), (std::vector<std::string>{"SM", "BK"}));
  Box(list).SetSelected(0, false);
  TEntity* second = list->GetSelectedElements();
  // The pointer stays the same while the content is replaced, so names read through `first` change
  // with the second read too.
  EXPECT_EQ(second, first);
  EXPECT_EQ(Names(second), std::vector<std::string>{"BK"});
  EXPECT_EQ(list->FindElementName("ListBox_Select"), first) << "a child of the tool";
  EXPECT_EQ(kinds->ElementsCount(), 3) << "the elements stay their owner's";
  EXPECT_EQ(Run({"ACTIVEELEMENT.seznam.SelectedElements.BK.NAME"}), std::vector<std::string>{"BK"});
}

TEST_F(ElementListsTest, CheckedElementsByNameByPropertyAndAsText) {
  checks->SetInput(kinds);
  auto* wanted = New<TOwnerEntity>();
  wanted->SetName("Chci");
  // These are new elements that merely share names with the children, so the match has to be by
  // name. They are added as DB, SM, yet the result comes back in list order, SM, DB.
  wanted->AddElement(TStringElement::Create("DB", ""));
  wanted->AddElement(TStringElement::Create("SM", ""));
  root->AddElement(wanted);
  // BK is checked beforehand and is absent from the result below: the assignment replaces the
  // checks, it does not add to them.
  Box(checks).SetChecked(1, true);
  Run({"ACTIVEELEMENT.vyber.CheckedElements = ACTIVEELEMENT.Chci"});
  EXPECT_EQ(Names(checks->GetCheckedElements()), (std::vector<std::string>{"SM", "DB"}));
  EXPECT_EQ(checks->GetCheckedElements()->GetName(), "ListBox_Check");
  EXPECT_EQ(Run({"ACTIVEELEMENT.vyber.CheckedString"}), std::vector<std::string>{"SM,DB"});
  Run({"ACTIVEELEMENT.vyber.CheckAll = 'False'"});
  EXPECT_EQ(checks->GetCheckedString(), "");
  // The input is assigned again after the properties are set, and that assignment works the checks
  // out anew. Reversing the test further down gives the complement, BK instead of SM and DB.
  Run({"ACTIVEELEMENT.vyber.CheckByProperty = 'True'",
       "ACTIVEELEMENT.vyber.CheckPropertyName = 'Value'",
       "ACTIVEELEMENT.vyber.Input = ACTIVEELEMENT.Druhy"});
  EXPECT_EQ(checks->GetCheckedString(), "SM,DB");
  Run({"ACTIVEELEMENT.vyber.CHeckByPropertyReverse = 'True'",
       "ACTIVEELEMENT.vyber.Input = ACTIVEELEMENT.Druhy"});
  EXPECT_EQ(checks->GetCheckedString(), "BK");
  // SelectedIsChecked acts on the item at ItemIndex, here SM, so setting it turns BK into SM,BK.
  Box(checks).SetItemIndex(0);
  EXPECT_FALSE(checks->GetSelectedIsChecked());
  Run({"ACTIVEELEMENT.vyber.SelectedIsChecked = 'True'"});
  EXPECT_EQ(checks->GetCheckedString(), "SM,BK");
  // An entity without children changes nothing.
  ElementPtr<TOwnerEntity> none(New<TOwnerEntity>());
  checks->SetCheckedElements(none.get());
  EXPECT_EQ(checks->GetCheckedString(), "SM,BK");
}

TEST_F(ElementListsTest, AFreedElementIsNeverReadBack) {
  checks->SetInput(kinds);
  list->SetInput(kinds);
  checks->CheckAll(true);
  // Neither input is assigned again after this, so the tools must have let go of the element by
  // the next read.
  kinds->FreeElementIndex(0);  // SM, selected in the list and checked
  EXPECT_EQ(list->GetSelectedElement(), nullptr);
  EXPECT_EQ(Names(checks->GetCheckedElements()), (std::vector<std::string>{"BK", "DB"}));
  EXPECT_EQ(checks->GetCheckedString(), "BK,DB");
}

}  // namespace
}  // namespace ulmar::test
