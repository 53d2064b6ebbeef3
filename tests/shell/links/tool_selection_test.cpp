// The map's sub-tools from an action list: binding makes one tool per tool action and a
// freed tool is made anew; selecting switches tools (flash tools run over an editor and
// give control back); every message reaches the monitors and the active tool, and a
// failing sub-tool is written to the protocol while the map goes on; the viewer, the shift
// and the measuring tools work through the frame's mouse.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "map_fixture.h"
#include "shell/actions/ulmar_actions.h"
#include "shell/map_tools/view_tools.h"

namespace ulmar::test {
namespace {

// An editor that lets flash tools run over it and counts its activations.
class TFlashEditor : public TInterfaceTool {
  ULMAR_CLASS(TFlashEditor, TInterfaceTool)
  int activations = 0;
  // Counted by the override of EndFlashTool, so the flash test can tell that the editor was told
  // once that the tool over it had ended.
  int flash_ends = 0;
  // Read by IsPossibleToDeactivate. A test sets it after the editor has become active, so it
  // blocks leaving the editor and not entering it.
  bool refuse = false;
  bool fail = false;
  // Message kinds in order of arrival. Tests clear it after choosing the editor, because
  // activation may have left entries that would spoil a check of front().
  std::vector<int> kinds;
  void AfterConstruction() override {
    inherited::AfterConstruction();
    AllowFlash = true;
    SetNextCursorName("crCross");
  }
  // Counts before the inherited work. A flash tool that ends must leave the count at 1, which is
  // how a resumed editor is told from one activated a second time.
  void On_Activate() override {
    ++activations;
    inherited::On_Activate();
  }
  // Replaces the inherited reaction and just counts, so the test sees the call itself and none of
  // its effects.
  void EndFlashTool() override { ++flash_ends; }
  bool IsPossibleToDeactivate() override { return !refuse; }
  // The kind is recorded before the throw, so a failing message still shows in kinds. With fail
  // set, tm_Keydown alone throws; other kinds go on to the inherited handler.
  void HandleMessage(TUlmarMessage*& message, bool& handled) override {
    kinds.push_back(message->Message);
    if (fail && message->Message == tm_Keydown) throw std::runtime_error("editor broke");
    inherited::HandleMessage(message, handled);
  }
};
ULMAR_DEFINE_CLASS(TFlashEditor, "test")

// A monitor that marks every mouse message handled.
class TGreedyMonitor : public TTool {
  ULMAR_CLASS(TGreedyMonitor, TTool)
  std::vector<int> kinds;
  // The range test relies on the numeric order of the message constants: a kind numbered between
  // tm_MouseDown and tm_DragEnd is claimed as handled, one outside is merely recorded. The
  // inherited handler is not called.
  void HandleMessage(TUlmarMessage*& message, bool& handled) override {
    kinds.push_back(message->Message);
    if (message->Message >= tm_MouseDown && message->Message <= tm_DragEnd) handled = true;
  }
};
ULMAR_DEFINE_CLASS(TGreedyMonitor, "test")

// A command: runs once when chosen.
class TCountingCommand : public TTool {
  ULMAR_CLASS(TCountingCommand, TTool)
  int runs = 0;
  // Taken inside DoIt because the check is gone again by the time the test can look: after the run
  // command->Checked() is false.
  bool checked_during_run = false;
  // Set by TCommandAction::CreateTool and not owned. While it is null, DoIt records false.
  TAction* action = nullptr;
  void DoIt() override {
    ++runs;
    checked_during_run = action && action->Checked();
  }
};
ULMAR_DEFINE_CLASS(TCountingCommand, "test")

class TEditorAction : public TToolAction {
public:
  using TToolAction::TToolAction;
  // Binding the list to the map calls for this tool. The empty callback means the editor needs no
  // setting up beyond its own AfterConstruction.
  void CreateTool() override {
    MakeTool<TFlashEditor>([](TFlashEditor&) {});
  }
};

class TCommandAction : public TToolAction {
public:
  using TToolAction::TToolAction;
  // The callback hands the tool a raw pointer to this action, so the action has to outlive any run
  // of the tool.
  void CreateTool() override {
    MakeTool<TCountingCommand>([this](TCountingCommand& c) { c.action = this; });
  }
};

class ToolSelectionTest : public MapFixture {
protected:
  // The list is filled completely before SetActionList binds it, since binding makes the tools.
  // Five of the six actions are tool actions, hence the count of 5 in the tests below.
  void SetUp() override {
    MapFixture::SetUp();
    list = std::make_unique<TUlmarActionList>(nullptr);
    // Given its own class name, the action counts as unnamed: binding is expected to rename it to
    // "Action_TStandardViewer", while "posun" keeps its name.
    viewer = &list->Create<TViewerAction>("TViewerAction");
    viewer->SetHint("Lupa");
    shift = &list->Create<TShiftImageAction>("posun");
    editor = &list->Create<TEditorAction>("editor");
    editor->SetHint("Editor");
    length = &list->Create<TMeasureLengthAction>("delka");
    // Set before binding, so that the tool made for this action also lands among the map's
    // monitors. It is still counted in the group's five tools.
    length->UlmarMonitor = true;
    command = &list->Create<TCommandAction>("prikaz");
    list->Add("obycejna");  // a plain action makes no tool
    tool->GetLinkTools()->SetActionList(list.get());
  }
  // The group holds the list by a raw pointer, so the list is unbound before it is destroyed, and
  // both happen while the map still exists.
  void TearDown() override {
    tool->GetLinkTools()->SetActionList(nullptr);
    list.reset();
    MapFixture::TearDown();
  }
  // Pumps after executing, so that the checks which follow see the state once the queued messages
  // have been delivered.
  void Choose(TAction* action) {
    action->Execute();
    Pump();
  }
  // Asks the action each time instead of keeping a pointer, because emptying the group and binding
  // again can replace the tool. The cast is unchecked and needs the action's tool to be a
  // TFlashEditor.
  TFlashEditor* Editor() { return static_cast<TFlashEditor*>(editor->Tool()); }

  // Owns the actions that the raw pointers below point to; they are valid from SetUp until
  // TearDown resets the list.
  std::unique_ptr<TUlmarActionList> list;
  TViewerAction* viewer = nullptr;
  TShiftImageAction* shift = nullptr;
  TEditorAction* editor = nullptr;
  TMeasureLengthAction* length = nullptr;
  TCommandAction* command = nullptr;
};

TEST_F(ToolSelectionTest, BindingMakesOneToolPerToolActionOnTheMapsDevice) {
  TExtendedLinkToolGroup* group = tool->GetLinkTools();
  ASSERT_EQ(group->GetTools()->ElementsCount(), 5);
  for (TToolAction* a : {static_cast<TToolAction*>(viewer), static_cast<TToolAction*>(shift)}) {
    auto* made = dynamic_cast<TDeviceTool*>(a->Tool());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetDevice(), tool->GetDevice());
    // The link has to work both ways: the action knows its tool and the group finds the action
    // from the tool.
    EXPECT_EQ(group->FindActionByTool(made), a);
  }
  EXPECT_EQ(viewer->Name(), "Action_TStandardViewer") << "an unnamed action takes its tool's";
  EXPECT_EQ(shift->Name(), "posun");
  EXPECT_TRUE(static_cast<TInterfaceTool*>(shift->Tool())->ShareInput);
  EXPECT_EQ(tool->GetMonitors()->GetTools()->IndexOf(length->Tool()), 0);
  viewer->CreateTool();
  EXPECT_EQ(group->GetTools()->ElementsCount(), 5) << "a second CreateTool makes none";
  // The search ignores case: "POSUN" finds the action named "posun". SetUp gave that action no
  // hint, and the caption expected is its name.
  group->SetFindActionName("POSUN");
  EXPECT_EQ(group->ActualAction(), shift);
  EXPECT_EQ(group->GetActualCaption(), "posun");
}

TEST_F(ToolSelectionTest, AToolFreedByEmptyingTheGroupIsForgottenAndMadeAnew) {
  // Weak references, taken before the group is emptied, read as null once the tool is freed, where
  // a plain pointer would dangle.
  TWeakRef<TTool> first_viewer = viewer->Tool();
  TWeakRef<TTool> first_length = length->Tool();
  tool->GetLinkTools()->SetEmpty(true);
  EXPECT_EQ(first_viewer.Get(), nullptr);
  EXPECT_EQ(viewer->Tool(), nullptr) << "the action forgets the freed tool";
  EXPECT_EQ(length->Tool(), first_length.Get()) << "a monitor keeps its tool";
  tool->GetLinkTools()->SetActionList(nullptr);
  // Binding the same list again fills the gaps: the viewer gets a new tool, while the measuring
  // tool that survived is used again. So the counts return to 5 tools and 1 monitor instead of
  // growing.
  tool->GetLinkTools()->SetActionList(list.get());
  ASSERT_NE(viewer->Tool(), nullptr);
  EXPECT_EQ(tool->GetLinkTools()->GetTools()->ElementsCount(), 5);
  EXPECT_EQ(tool->GetMonitors()->GetTools()->ElementsCount(), 1) << "no monitor twice";
  Choose(viewer);
  EXPECT_EQ(tool->GetActiveTool(), viewer->Tool());
}

TEST_F(ToolSelectionTest, ChoosingAnActionSwitchesTheActiveToolAndItsCheck) {
  Choose(viewer);
  EXPECT_EQ(tool->GetActiveToolName(), "TStandardViewer");
  EXPECT_TRUE(viewer->Checked());
  EXPECT_TRUE(static_cast<TInterfaceTool*>(viewer->Tool())->GetActive());
  Choose(shift);
  EXPECT_EQ(tool->GetActiveToolClassName(), "TShiftImage");
  EXPECT_FALSE(viewer->Checked());
  EXPECT_TRUE(shift->Checked());
  EXPECT_FALSE(static_cast<TInterfaceTool*>(viewer->Tool())->GetActive());
  // Choosing the active tool's action a second time must not toggle its button off.
  Choose(shift);
  EXPECT_TRUE(shift->Checked()) << "the active tool again only re-checks";
  // A command borrows the selection for the length of its run: its action is checked inside DoIt,
  // then unchecked, and the shift tool's check and active state are as before.
  Choose(command);
  EXPECT_EQ(static_cast<TCountingCommand*>(command->Tool())->runs, 1);
  EXPECT_TRUE(static_cast<TCountingCommand*>(command->Tool())->checked_during_run);
  EXPECT_FALSE(command->Checked());
  EXPECT_TRUE(shift->Checked());
  EXPECT_EQ(tool->GetActiveTool(), shift->Tool()) << "a command leaves the active tool";
  // Selecting by tool name takes effect without a Pump, and the name is matched without regard to
  // case.
  tool->SetActiveToolName("tstandardviewer");
  EXPECT_EQ(tool->GetActiveTool(), viewer->Tool());
}

TEST_F(ToolSelectionTest, AFlashToolRunsOverTheEditorAndGivesControlBack) {
  Choose(editor);
  ASSERT_EQ(Editor()->activations, 1);
  auto* zoom = static_cast<TInterfaceTool*>(viewer->Tool());
  // The editor allows flash tools and the viewer has to be willing to be one; this sets the
  // viewer's half.
  zoom->CanBeFlash = true;
  Choose(viewer);
  EXPECT_EQ(tool->GetActiveTool(), zoom);
  EXPECT_TRUE(Editor()->GetActive()) << "the editor stays active underneath";
  // While the flash tool runs, the two point at each other: the editor names the tool above it,
  // the viewer the editor to return to.
  EXPECT_EQ(Editor()->GetFlashTool(), zoom);
  EXPECT_EQ(zoom->GetFlashTool(), Editor());
  // Choosing the editor's own action ends the flash tool. The editor gets one EndFlashTool and no
  // second On_Activate, and its link to the viewer is cleared.
  Choose(editor);
  EXPECT_EQ(tool->GetActiveTool(), Editor());
  EXPECT_EQ(Editor()->flash_ends, 1);
  EXPECT_EQ(Editor()->activations, 1) << "resumed, not activated again";
  EXPECT_EQ(Editor()->GetFlashTool(), nullptr);
}

TEST_F(ToolSelectionTest, AnEditorThatRefusesKeepsControl) {
  Choose(editor);
  // Set after the editor took control, so the next choice fails at the point of leaving it.
  // Neither the active tool nor the shift action's check may change.
  Editor()->refuse = true;
  Choose(shift);
  EXPECT_EQ(tool->GetActiveTool(), Editor());
  EXPECT_FALSE(shift->Checked()) << "its button springs back";
}

TEST_F(ToolSelectionTest, EveryMessageReachesTheMonitorsAndTheActiveTool) {
  Choose(editor);
  auto* greedy = New<TGreedyMonitor>();
  // Placed at index 0, ahead of the measuring tool's monitor, so the mouse message is already
  // marked handled before the rest see it.
  tool->GetMonitors()->InsertTool(0, greedy);
  Editor()->kinds.clear();
  greedy->kinds.clear();
  tool->PostMouseEvent(tm_MouseMove, tool.get(), 0, 0, 5, 5, true);
  tool->DoIt();
  Pump();
  // Asserts and not expectations, because front() on an empty vector is undefined.
  ASSERT_FALSE(greedy->kinds.empty());
  ASSERT_FALSE(Editor()->kinds.empty());
  EXPECT_EQ(greedy->kinds.front(), tm_MouseMove);
  EXPECT_EQ(Editor()->kinds.front(), tm_MouseMove) << "though the first monitor handled it";
  // Counted, not just searched for: if redraws also came by the route that passes on other
  // messages, the editor would show 2 here.
  EXPECT_EQ(std::count(Editor()->kinds.begin(), Editor()->kinds.end(), int(tm_Review)), 1)
      << "redraws reach the active tool only from the map, once per pass";
}

TEST_F(ToolSelectionTest, AFailingSubToolIsWrittenToTheProtocolAndTheMapGoesOn) {
  Choose(editor);
  Editor()->fail = true;
  // Read before the key is sent, so the check of the doubled width does not depend on the starting
  // view.
  const double width = View().MaxX - View().MinX;
  tool->PostKeyEvent(tm_Keydown, tool.get(), 117, 0);  // F6
  Pump();
  EXPECT_NEAR(View().MaxX - View().MinX, 2 * width, 1e-6) << "the key still reached the map";
  ASSERT_FALSE(Protocol().empty());
  // The last protocol entry has to carry both the exception's text and the class of the tool that
  // threw, so that a reader can tell which sub-tool failed.
  EXPECT_NE(Protocol().back().find("editor broke"), std::string::npos) << Protocol().back();
  EXPECT_NE(Protocol().back().find("TFlashEditor"), std::string::npos);
}

TEST_F(ToolSelectionTest, TheViewerZoomsByClickAndByRectangle) {
  Choose(viewer);
  TImage& image = *frame->Image;
  // Converted before the click, because the zoom changes the projection and the same pixel then
  // means another place. The pixel lies off the window's centre, so the move of the centre shows.
  const TDoubleCoord at = tool->GetProjection()->GetModelPoint(300, 100);
  image.MouseDown(TMouseButton::mbLeft, ssLeft, 300, 100);
  image.MouseUp(TMouseButton::mbLeft, 0, 300, 100);
  Pump();
  TDoubleRect v = View();
  EXPECT_NEAR((v.MinX + v.MaxX) / 2, at.X, 1e-6);
  EXPECT_NEAR((v.MinY + v.MaxY) / 2, at.Y, 1e-6);
  // A left click halves the width, 160 to 80. Press and release together may announce the new view
  // once.
  EXPECT_NEAR(v.MaxX - v.MinX, 80, 1e-6);
  EXPECT_EQ(announcements, 1);

  ResetView();
  // The model rectangle must be read before the drag changes the view. It spans 200 pixels of a
  // window 400 wide, so 160 units shrink to 80.
  const TDoubleRect wanted = tool->GetProjection()->GetModelRect(100, 75, 300, 225);
  image.MouseDown(TMouseButton::mbLeft, ssLeft, 100, 75);
  // The drag comes as a move of one pixel and then the rest; the corners of press and release
  // decide the result.
  image.MouseMove(ssLeft, 101, 76);
  image.MouseMove(ssLeft, 300, 225);
  image.MouseUp(TMouseButton::mbLeft, 0, 300, 225);
  Pump();
  v = View();
  EXPECT_NEAR(v.MinX, wanted.MinX, 1e-6);
  EXPECT_NEAR(v.MaxY, wanted.MaxY, 1e-6);
  EXPECT_NEAR(v.MaxX - v.MinX, 80, 1e-6) << "half the window wide: twice the detail";

  ResetView();
  image.MouseDown(TMouseButton::mbRight, ssRight, 200, 150);
  image.MouseUp(TMouseButton::mbRight, 0, 200, 150);
  Pump();
  EXPECT_NEAR(View().MaxX - View().MinX, 320, 1e-6) << "right zooms out";
}

TEST_F(ToolSelectionTest, TheShiftToolDragsTheMap) {
  Choose(shift);
  TImage& image = *frame->Image;
  // The model point under the cursor at the press. After the drag the same point must lie under
  // the release pixel (150, 120), which checks direction and distance without working out the
  // scale.
  const TDoubleCoord grabbed = tool->GetProjection()->GetModelPoint(100, 100);
  image.MouseDown(TMouseButton::mbLeft, ssLeft, 100, 100);
  image.MouseMove(ssLeft, 101, 100);
  image.MouseMove(ssLeft, 150, 120);
  image.MouseUp(TMouseButton::mbLeft, 0, 150, 120);
  Pump();
  const TDoubleCoord now = tool->GetProjection()->GetModelPoint(150, 120);
  EXPECT_NEAR(now.X, grabbed.X, 1e-6) << "the grabbed point follows the cursor";
  EXPECT_NEAR(now.Y, grabbed.Y, 1e-6);
  // Dragging keeps the scale, and two moves with a release still give one announcement.
  EXPECT_NEAR(View().MaxX - View().MinX, 160, 1e-6);
  EXPECT_EQ(announcements, 1);
}

TEST_F(ToolSelectionTest, TheMeasuringToolsReportMetresAndHectares) {
  // A length cannot be negative, so -1 left here would show that the callback did not run.
  double metres = -1;
  tool->OnLengthChanged = [&](double total, double) { metres = total; };
  Choose(length);
  TImage& image = *frame->Image;
  TPageProjection* p = tool->GetProjection();
  // The points are 30 and 40 pixels apart, so 50 along the line. At 160 units over 400 pixels that
  // makes 20.
  const TDoubleCoord a = p->GetModelPoint(100, 100), b = p->GetModelPoint(130, 140);
  // The first pair is spelled out so that the type of the list can be deduced; the second then
  // converts to it.
  for (auto [x, y] : {std::pair{100, 100}, {130, 140}}) {
    image.MouseDown(TMouseButton::mbLeft, ssLeft, x, y);
    image.MouseUp(TMouseButton::mbLeft, 0, x, y);
  }
  Pump();
  EXPECT_NEAR(metres, std::hypot(b.X - a.X, b.Y - a.Y), 0.01);

  // This action belongs to no list, so no binding makes its tool and the test calls CreateTool
  // itself.
  auto area = std::make_unique<TMeasureAreaAction>(nullptr);
  // Set before the tool exists, the pattern flag has to be carried over when it is made. The
  // script name further down is set afterwards and has to be passed to the tool already there.
  area->SetUsePattern(true);
  area->CreateTool();
  auto* measure = static_cast<TMeasureAreaTool*>(area->Tool());
  EXPECT_TRUE(measure->UsePattern);
  area->SetUserScript("plocha.kel");
  EXPECT_EQ(measure->UserScript, "plocha.kel") << "reaches the existing tool";
}

}  // namespace
}  // namespace ulmar::test
