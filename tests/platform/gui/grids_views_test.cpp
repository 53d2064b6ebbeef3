/*
 * Acts as the user on headers, grids, trees, list views and page controls of a shown form, and
 * checks the state and events that result. The User... methods return whether the control took the
 * action, which is not always whether anything changed. Events that ask come before the change and
 * can refuse it through a bool reference; events that report come after it. Plain setters and
 * methods such as SetCell or AddChild throw EListError for a position or node that does not exist.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/forms.h"
#include "platform/gui/grids.h"
#include "platform/gui/pages.h"
#include "platform/gui/views.h"

namespace ulmar {
namespace {

// The form is a member, so the controls a test creates on it live until the fixture is destroyed,
// after the test body.
class GridsTest : public ::testing::Test {
protected:
  ScopedHeadlessGui gui;
  TForm form;
  void SetUp() override { form.Show(); }
};

TEST_F(GridsTest, AHeaderDragResizesTheGridColumnItDrives) {
  auto& header = form.Create<THeaderControl>("Header");
  header.AddSection("Property", 200);
  header.AddSection("Value", 44);
  auto& grid = form.Create<TStringGrid>("Grid");
  grid.SetColCount(2);
  grid.SetDefaultColWidth(200);
  std::vector<TSectionTrackState> states;
  header.OnSectionTrack = [&](TComponent&, int section, int width, TSectionTrackState s) {
    states.push_back(s);
    // Header and grid know nothing of each other; this handler is the only link. It sets the width
    // in every tracking state, so the column follows during the drag as well as at its end.
    if (section == 0) grid.SetColWidth(0, width);
  };
  header.Sections();
  EXPECT_TRUE(header.UserDragSection(0, 150));
  EXPECT_EQ(grid.ColWidth(0), 150);
  EXPECT_EQ(grid.ColWidth(1), 200);
  // One drag reports three states, the last being tsTrackEnd.
  EXPECT_EQ(states.size(), 3u);
  EXPECT_EQ(states.back(), TSectionTrackState::tsTrackEnd);
  // Sections count from 0, so with two of them index 2 does not exist and the drag is refused.
  EXPECT_FALSE(header.UserDragSection(2, 10));
  EXPECT_EQ(header.Align(), TAlign::alTop);
}

TEST_F(GridsTest, HeaderSectionsStayWithinTheirLimits) {
  auto& header = form.Create<THeaderControl>("Header");
  header.AddSection("A", 50);
  header.SetSectionWidth(0, -10);
  // A negative width is raised to 0 instead of being rejected, whereas a wrong index throws.
  EXPECT_EQ(header.SectionWidth(0), 0);
  EXPECT_THROW(header.SectionWidth(1), EListError);
}

TEST_F(GridsTest, CellsAreEditedOnlyWithEditingAndOutsideTheFixedOnes) {
  auto& grid = form.Create<TStringGrid>("Grid");
  grid.SetColCount(3);
  grid.SetRowCount(4);
  std::vector<std::string> edits;
  grid.OnSetEditText = [&](TComponent&, int c, int r, const std::string& v) {
    edits.push_back(std::to_string(c) + "," + std::to_string(r) + "=" + v);
  };
  EXPECT_FALSE(grid.UserEditCell(1, 1, "x"));  // no goEditing
  grid.Options |= goEditing;
  // Column 0 is fixed, so editing stays refused there even with goEditing on.
  EXPECT_FALSE(grid.UserEditCell(0, 1, "fixed"));
  EXPECT_TRUE(grid.UserEditCell(2, 3, "y"));
  EXPECT_EQ(grid.Cell(2, 3), "y");
  // A successful edit also moves the selection to the edited cell.
  EXPECT_EQ(grid.Col(), 2);
  EXPECT_EQ(grid.Row(), 3);
  // Refusing to select column 1 refuses the edit too, and OnSetEditText is not called for it.
  grid.OnSelectCell = [](TComponent&, int c, int, bool& can) { can = c != 1; };
  EXPECT_FALSE(grid.UserEditCell(1, 2, "refused"));
  EXPECT_EQ(edits, (std::vector<std::string>{"2,3=y"}));
  grid.SetRowCount(2);  // cells beyond are dropped
  // Growing again shows that the text was really discarded, not just out of range for a while.
  grid.SetRowCount(4);
  EXPECT_EQ(grid.Cell(2, 3), "");
  // With three columns the last valid index is 2.
  EXPECT_THROW(grid.SetCell(3, 0, "out"), EListError);
  EXPECT_FALSE(grid.UserSizeColumn(0, 10));
  grid.Options |= goColSizing;
  EXPECT_TRUE(grid.UserSizeColumn(0, 10));
  EXPECT_EQ(grid.ColWidth(0), 10);
}

TEST_F(GridsTest, TreeViewSelectsExpandsAndFreesNodes) {
  auto& tree = form.Create<TTreeView>("Tree");
  TTreeNode& root = tree.AddChild(nullptr, "World");
  TTreeNode& layer = tree.AddChild(&root, "Layer");
  TTreeNode& leaf = tree.AddChild(&layer, "Line");
  tree.AddChild(nullptr, "Other");
  std::vector<std::string> changes;
  tree.OnChange = [&](TComponent&, TTreeNode* n) { changes.push_back(n ? n->Text() : "-"); };
  bool allow = false;
  tree.OnExpanding = [&](TComponent&, TTreeNode*, bool& a) { a = allow; };
  // Returns true although the handler refuses: the node has a child and could be toggled, but it
  // stays collapsed.
  EXPECT_TRUE(tree.UserToggle(&root));
  EXPECT_FALSE(root.Expanded());
  allow = true;
  tree.UserToggle(&root);
  EXPECT_TRUE(root.Expanded());
  EXPECT_FALSE(tree.UserToggle(&leaf));  // nothing under it
  tree.UserSelect(&leaf);
  EXPECT_EQ(leaf.Level(), 2);
  // Deleting a node takes its children along, so both layer and leaf are dangling references after
  // this. "World" and "Other" remain.
  tree.Delete(&layer);  // the selection goes with it
  EXPECT_EQ(tree.Selected(), nullptr);
  EXPECT_EQ(tree.Nodes().size(), 2u);
  // Losing the selection by deletion counts as a change and is reported with a null node, logged
  // as "-".
  EXPECT_EQ(changes, (std::vector<std::string>{"Line", "-"}));
}

// Counts what the model tells its peer.
struct CountingPeer : TPeer {
  int* changes;
  explicit CountingPeer(int* counter) : changes(counter) {}
  void Changed() override { ++*changes; }
};

TEST_F(GridsTest, ATreeFilledInAnUpdateTellsItsPeerOnce) {
  auto& tree = form.Create<TTreeView>("Tree");
  int changes = 0;
  tree.SetPeer(std::make_unique<CountingPeer>(&changes));
  // Changes made until EndUpdate are gathered into one notice. Without this, filling the tree
  // could tell the peer for each of the 1001 nodes.
  tree.BeginUpdate();
  TTreeNode& top = tree.AddChild(nullptr, "Les");
  for (int i = 0; i < 1000; ++i) tree.AddChild(&top, "P" + std::to_string(i));
  EXPECT_EQ(changes, 0);
  tree.EndUpdate();
  EXPECT_EQ(changes, 1);
  tree.BeginUpdate();
  tree.EndUpdate();
  EXPECT_EQ(changes, 1) << "no change, no news";
}

TEST_F(GridsTest, TreeNodesAreToldOfTheirDeletionAndForgotten) {
  auto& tree = form.Create<TTreeView>("Tree");
  TTreeNode& top = tree.AddChild(nullptr, "Les");
  TTreeNode& block = tree.AddChild(&top, "D1");
  // Kept as a pointer because it is used after the node is gone, to show that the tree recognizes
  // a stale address.
  TTreeNode* stand = &tree.AddChild(&block, "P1");
  tree.AddChild(&top, "D2");
  std::vector<std::string> deleted;
  // The node is still alive during this event, so its text can be read.
  tree.OnDeletion = [&](TComponent&, TTreeNode* n) { deleted.push_back(n->Text()); };
  std::vector<std::string> events;
  // The bool is left untouched, which lets the collapse go ahead.
  tree.OnCollapsing = [&](TComponent&, TTreeNode* n, bool&) { events.push_back("-" + n->Text()); };
  tree.OnExpanded = [&](TComponent&, TTreeNode* n) { events.push_back("+" + n->Text()); };
  tree.UserToggle(&top);
  tree.UserToggle(&top);
  EXPECT_EQ(events, (std::vector<std::string>{"+Les", "-Les"}));
  tree.Delete(&block);
  EXPECT_EQ(deleted, (std::vector<std::string>{"P1", "D1"})) << "the deepest first";
  EXPECT_FALSE(tree.Contains(stand));
  // A forgotten node is refused quietly when the user selects it, but throws when code tries to
  // add a child to it.
  EXPECT_FALSE(tree.UserSelect(stand));
  EXPECT_THROW(tree.AddChild(stand, "x"), EListError);
  EXPECT_EQ(tree.Nodes().size(), 2u);
}

TEST_F(GridsTest, AListViewCheckIsToldBeforeAndAfterAndHeadersClickOnlyWhenAsked) {
  auto& view = form.Create<TListView>("View");
  view.AddColumn("Name", 100);
  view.AddItem({"a", {}});
  view.Checkboxes = true;
  std::vector<std::string> events;
  view.OnChanging = [&](TComponent&, int i) {
    // Read before the change, the item still shows the old state: checking it logs "changing 0"
    // and then "change 1".
    events.push_back("changing " + std::to_string(view.Item(i).Checked));
  };
  view.OnChange = [&](TComponent&, int i) {
    events.push_back("change " + std::to_string(view.Item(i).Checked));
  };
  view.OnColumnClick = [&](TComponent&, int c) { events.push_back("column " + std::to_string(c)); };
  EXPECT_TRUE(view.UserCheck(0, true));
  // The item is already checked, so the call succeeds but raises neither event.
  EXPECT_TRUE(view.UserCheck(0, true));  // no change
  EXPECT_TRUE(view.UserColumnClick(0));
  view.ColumnClick = false;
  EXPECT_FALSE(view.UserColumnClick(0));
  EXPECT_EQ(events, (std::vector<std::string>{"changing 0", "change 1", "column 0"}));
}

TEST_F(GridsTest, ListViewSelectsAndChecksItems) {
  auto& view = form.Create<TListView>("View");
  view.ViewStyle = TViewStyle::vsReport;
  view.AddColumn("Name", 100);
  view.AddItem({"a", {"1"}});
  view.AddItem({"b", {"2"}});
  std::vector<std::string> events;
  view.OnSelectItem = [&](TComponent&, int i, bool s) {
    events.push_back(std::to_string(i) + (s ? "+" : "-"));
  };
  view.UserSelect(0);
  view.UserSelect(1);
  // The selected item "b" moves from index 1 to 0 and the selection follows it. No select event is
  // raised, since the same item stays selected.
  view.DeleteItem(0);
  EXPECT_EQ(view.ItemIndex(), 0);
  EXPECT_FALSE(view.UserCheck(0, true));
  view.Checkboxes = true;
  EXPECT_TRUE(view.UserCheck(0, true));
  EXPECT_TRUE(view.Item(0).Checked);
  // Selecting item 1 first reports that item 0 is deselected, then the new selection.
  EXPECT_EQ(events, (std::vector<std::string>{"0+", "0-", "1+"}));
}

TEST_F(GridsTest, PageControlShowsOnePageAndAsksBeforeChanging) {
  auto& pages = form.Create<TPageControl>("Pages");
  auto& first = pages.Create<TTabSheet>("First");
  auto& second = pages.Create<TTabSheet>("Second");
  auto& button = second.Create<TButton>("Button");
  // The first page created becomes the active one without being chosen.
  EXPECT_EQ(pages.ActivePage(), &first);
  // The button counts as not showing because its page is not the active one.
  EXPECT_FALSE(button.Showing());
  EXPECT_EQ(first.Height(), pages.Height() - TPageControl::kTabHeight);
  bool allow = false;
  int changes = 0;
  pages.OnChanging = [&](TComponent&, bool& a) { a = allow; };
  pages.OnChange = [&](TComponent&) { ++changes; };
  // A refused change leaves the page as it is and does not raise OnChange, so the count ends at 1.
  EXPECT_FALSE(pages.UserSelectPage(1));
  allow = true;
  EXPECT_TRUE(pages.UserSelectPage(1));
  EXPECT_TRUE(button.Showing());
  EXPECT_FALSE(first.Visible());
  first.SetTabVisible(false);
  // A page whose tab is hidden cannot be selected, even though the handler would now allow it.
  EXPECT_FALSE(pages.UserSelectPage(0));
  EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace ulmar
