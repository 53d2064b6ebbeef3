// The element tree view: lazy filling through placeholders, stop classes, owner mode, the
// status text, the selected path, and re-synchronisation with a model that changed under
// it, also when a script run from the tree's own selection frees a subtree.
#include <gtest/gtest.h>

#include "model/values/type_elements.h"
#include "shell/controls/element_tree.h"
#include "shell_test_support.h"

namespace ulmar::test {
namespace {

// Drives the tree view tool over nested entities and compares the nodes of the wrapped control
// with the model. A closed node whose element has children carries one placeholder node; opening
// it puts the real nodes in its place, and closing it goes back to a placeholder. Changes in the
// model do not reach existing nodes until Check is called with true, so the tests change the model
// first and re-synchronise afterwards. `tool` answers in elements, paths and status text, while
// `tree` is the control on which the user's actions are played.
class ElementTreeTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    Run({"ACTIVEELEMENT.CREATEELEMENT(TUlmar_TreeView, strom)"});
    tool = dynamic_cast<TUlmar_TreeView*>(root->FindElementName("strom"));
    tree = static_cast<TTreeView*>(tool->Control());
  }
  // A forest of `blocks` entities "D<i>" of `stands` elements "P<j>" each.
  TEntity* Forest(int blocks, int stands) {
    auto* forest = New<TOwnerEntity>();
    forest->SetName("Les");
    for (int i = 0; i < blocks; ++i) {
      auto* block = New<TOwnerEntity>();
      block->SetName("D" + std::to_string(i));
      for (int j = 0; j < stands; ++j)
        block->AddElement(TStringElement::Create("P" + std::to_string(j), ""));
      forest->AddElement(block);
    }
    // Being added to root is what lets scripts reach the forest as ACTIVEELEMENT.Les.
    root->AddElement(forest);
    return forest;
  }
  // Searches the direct children by their text, so deeper nodes are reached by nesting calls, and
  // returns null when no text matches. The tests look nodes up afresh after a change, since
  // closing or re-synchronising can remove the node a saved pointer refers to.
  TTreeNode* Child(TTreeNode* node, const std::string& text) {
    for (int i = 0; i < node->Count(); ++i)
      if (node->Item(i)->Text() == text) return node->Item(i);
    return nullptr;
  }
  std::vector<std::string> Texts(TTreeNode* node) {
    std::vector<std::string> texts;
    for (int i = 0; i < node->Count(); ++i) texts.push_back(node->Item(i)->Text());
    return texts;
  }

  TUlmar_TreeView* tool = nullptr;
  TTreeView* tree = nullptr;
};

TEST_F(ElementTreeTest, TenThousandElementsOpenLazily) {
  Forest(100, 100);
  Run({"ACTIVEELEMENT.strom.Input = ACTIVEELEMENT.Les"});
  EXPECT_EQ(tree->Nodes().size(), 2u) << "the top node and its placeholder";
  TTreeNode* top = tree->TopItem(0);
  EXPECT_EQ(tree->Selected(), top);
  EXPECT_EQ(Run({"ACTIVEELEMENT.strom.SelectedElement.NAME"}), std::vector<std::string>{"Les"});
  ASSERT_TRUE(tree->UserToggle(top));
  EXPECT_EQ(top->Count(), 100);
  // One top node, 100 blocks and 100 placeholders make 201; the placeholder of the top node itself
  // is gone once it is open.
  EXPECT_EQ(tree->Nodes().size(), 201u) << "each block with its placeholder";
  ASSERT_TRUE(tree->UserToggle(Child(top, "D7")));
  EXPECT_EQ(Child(top, "D7")->Count(), 100);
  EXPECT_FALSE(Child(Child(top, "D7"), "P3")->HasChildren()) << "an element without children";
  // Closing forgets the nodes; opening reads the model afresh.
  ASSERT_TRUE(tree->UserToggle(Child(top, "D7")));
  // The one child is a placeholder again. Opening D7 had swapped its placeholder for 100 stands,
  // 201 - 1 + 100 = 300 nodes, and closing it returns the total to 201.
  EXPECT_EQ(Child(top, "D7")->Count(), 1);
  EXPECT_EQ(tree->Nodes().size(), 201u);
}

TEST_F(ElementTreeTest, FreeingASubtreeFromTheTreesOwnScriptResynchronises) {
  Forest(100, 100);
  tool->SetInput(root->FindElementName("Les"));
  TTreeNode* top = tree->TopItem(0);
  tree->UserToggle(top);
  tree->UserToggle(Child(top, "D5"));
  tree->UserToggle(Child(top, "D7"));
  tree->UserToggle(Child(Child(top, "D5"), "P1"));  // nothing under it
  // The first line frees the block that holds the selected stand, and the second re-synchronises
  // the tree while its own selection script is still running.
  script_lines["uvolni.kel"] = {"ACTIVEELEMENT.Les.D5.FREE()",
                                "ACTIVEELEMENT.strom.Check = 'True'"};
  Run({"ACTIVEELEMENT.strom.OnSelectScript = 'uvolni.kel'"});
  ASSERT_TRUE(tree->UserSelect(Child(Child(top, "D5"), "P40")));
  // The selection is taken at once, but the script it triggers waits in the queue, so the path can
  // still be read here before Pump.
  EXPECT_EQ(tool->GetSelectedPath(), "Les.D5.P40");
  Pump();  // the script frees the block whose stand is selected, then re-synchronises
  EXPECT_EQ(static_cast<TEntity*>(root->FindElementName("Les"))->FindElementName("D5"), nullptr);
  // `top` was fetched before the script ran, so these checks also need re-synchronising to keep
  // the surviving nodes and not rebuild the tree.
  EXPECT_EQ(Child(top, "D5"), nullptr);
  EXPECT_EQ(top->Count(), 99);
  ASSERT_NE(Child(top, "D7"), nullptr);
  EXPECT_TRUE(Child(top, "D7")->Expanded()) << "the other open block stays open";
  EXPECT_EQ(Child(top, "D7")->Count(), 100);
  EXPECT_EQ(tool->GetSelectedElement(), nullptr);
  EXPECT_EQ(tool->GetSelectedPath(), "");
  // The loop also visits the placeholders under the closed blocks, so ElementOf has to answer with
  // an element for those too, and a node left over from D5 would show up as null.
  for (TTreeNode* node : tree->Nodes()) EXPECT_NE(tool->ElementOf(node), nullptr) << node->Text();
}

TEST_F(ElementTreeTest, CheckFollowsRemovedAndAddedChildrenAndKeepsExpansion) {
  TEntity* forest = Forest(3, 2);
  tool->SetInput(forest);
  TTreeNode* top = tree->TopItem(0);
  tree->UserToggle(top);
  tree->UserToggle(Child(top, "D2"));
  // Frees D0. Together with the two additions that follow, this gives the tree a removed child, a
  // new child inside an open node and a new child at the end.
  forest->FreeElementIndex(0);
  static_cast<TEntity*>(forest->FindElementName("D2"))
      ->AddElement(TStringElement::Create("P9", ""));
  forest->AddElement(TStringElement::Create("Cesta", ""));
  EXPECT_EQ(Texts(top), (std::vector<std::string>{"D0", "D1", "D2"})) << "until re-synchronised";
  // A node of a freed element selects nothing.
  EXPECT_TRUE(tree->UserSelect(Child(top, "D0")));
  EXPECT_EQ(tool->GetSelectedElement(), nullptr);
  Run({"ACTIVEELEMENT.strom.Check = 'False'"});
  EXPECT_EQ(top->Count(), 3);
  Run({"ACTIVEELEMENT.strom.Check = 'True'"});
  // D0 drops out and Cesta is appended in model order, while D2 keeps its node and its expansion
  // and gains P9 below.
  EXPECT_EQ(Texts(top), (std::vector<std::string>{"D1", "D2", "Cesta"}));
  EXPECT_TRUE(Child(top, "D2")->Expanded());
  EXPECT_EQ(Texts(Child(top, "D2")), (std::vector<std::string>{"P0", "P1", "P9"}));
  EXPECT_EQ(Child(top, "D1")->Count(), 1) << "a closed node keeps a fresh placeholder";
  // The top element gone, the tree empties.
  root->FreeElement(forest);
  // With the forest freed, `forest` must not be used any more, nor `top` once the tree has been
  // emptied.
  tool->Check(true);
  EXPECT_EQ(tree->TopCount(), 0);
}

TEST_F(ElementTreeTest, StopClassesAreExactAndStatusTellsRegistration) {
  Run({"ACTIVEELEMENT.CREATEELEMENT(TOwnerEntity, hory)",
       "ACTIVEELEMENT.hory.CREATEELEMENT(Tgis_Dilec, d1)",
       "ACTIVEELEMENT.hory.CREATEELEMENT(TOwnerEntity, skupina)",
       "ACTIVEELEMENT.hory.d1.CREATEELEMENT(TStringElement, p)",
       "ACTIVEELEMENT.hory.skupina.CREATEELEMENT(TStringElement, q)"});
  auto* unregistered = New<TRecordingOwner>();
  // The "R-" expected further down rests on this class being unknown to the registry, so the test
  // stops here if it is found.
  ASSERT_EQ(GetUlmarClass("TRecordingOwner"), nullptr);
  unregistered->SetName("cizi");
  static_cast<TEntity*>(root->FindElementName("hory"))->AddElement(unregistered);
  // The stop list is written before the input is assigned, here and at the end of the test, so
  // that the nodes are built under the new list.
  Run({"ACTIVEELEMENT.strom.StopClassList = 'Tgis_Dilec,TNeznama'",
       "ACTIVEELEMENT.strom.Input = ACTIVEELEMENT.hory"});
  TTreeNode* top = tree->TopItem(0);
  tree->UserToggle(top);
  // Children appear in the order they were added: item 0 is the Tgis_Dilec, item 1 is skupina and
  // item 2 is cizi.
  TTreeNode* block = top->Item(0);
  EXPECT_FALSE(block->HasChildren()) << "a stop class does not open";
  EXPECT_TRUE(top->Item(1)->HasChildren());
  tree->UserSelect(block);
  // The expected texts use the name the element reports, so they do not depend on it still being
  // d1.
  TElement* dilec = tool->GetSelectedElement();
  ASSERT_NE(dilec, nullptr);
  EXPECT_EQ(tool->StatusText, dilec->GetName() + " (Tgis_Dilec) R+");
  EXPECT_EQ(tool->GetSelectedPath(), "hory." + dilec->GetName());
  tree->UserSelect(top->Item(2));
  EXPECT_EQ(tool->StatusText, "cizi (TRecordingOwner) R-");
  tool->Updating = true;
  tree->UserSelect(top->Item(1));
  // The user picked item 1, but the tool keeps the previous selection, item 2, because Updating
  // was set beforehand.
  EXPECT_EQ(tool->GetSelectedElement(), unregistered) << "not taken while updating";
  // A subclass of a stop class still opens.
  Run({"ACTIVEELEMENT.strom.StopClassList = 'TEntity'",
       "ACTIVEELEMENT.strom.Input = ACTIVEELEMENT.hory"});
  EXPECT_TRUE(tree->TopItem(0)->HasChildren());
}

TEST_F(ElementTreeTest, OwnerModeBrowsesUpwards) {
  TEntity* forest = Forest(1, 1);
  auto* other = New<TOwnerEntity>();
  other->SetName("Vyber");
  root->AddElement(other);
  TElement* block = forest->Get(0);
  // The block now belongs to Les and to Vyber, and in owner mode the two owners appear as its
  // child nodes, in the order they took it in.
  other->AddElement(block);  // a second owner
  tool->SetShowOwners(true);
  tool->SetInput(block);
  TTreeNode* top = tree->TopItem(0);
  ASSERT_TRUE(tree->UserToggle(top));
  EXPECT_EQ(Texts(top), (std::vector<std::string>{"Les", "Vyber"}));
  ASSERT_TRUE(tree->UserToggle(top->Item(0)));
  // Opening Les goes one level further up, to the root entity, whose name reads R.
  EXPECT_EQ(Texts(top->Item(0)), std::vector<std::string>{"R"});
}

}  // namespace
}  // namespace ulmar::test
