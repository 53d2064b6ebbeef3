// The selectors as tool actions of the map window: the action makes a selector of the class
// it names, choosing it makes the selector the link tool's active sub-tool, the user's clicks
// on the map select through it, and choosing another action takes its marks off.
#include <gtest/gtest.h>

#include "editing/selectors/selector_actions.h"
#include "model/core/class_registry.h"
#include "selector_fixture.h"
#include "shell/links/graphic_link_tool.h"
#include "shell/map_tools/view_tools.h"

namespace ulmar::test {

namespace {

// Puts a link tool with its own projection and an action list over the parcels, so selectors are
// made and activated by actions and not by the fixture's Make.
class SelectorActionTest : public SelectorTest {
protected:
  void SetUp() override {
    SelectorTest::SetUp();
    link.reset(New<TGraphicLinkTool>());
    link->SetGFrame(frame);
    link->SetInput(parcels);
    // One model unit a pixel, as the harness draws, so its gestures land where they say.
    link->GetProjection()->SetModelView(device->Projection()->GetModelView());
    link->DoIt();
    Pump();
    list = std::make_unique<TUlmarActionList>(nullptr);
    action = &list->Create<TSelectorAction>("TSelectorAction");
    action->SetHint("Výběr parcel");
    action->sel_LevelName = "WORLD.ObjectModel.R.parcely";
    action->sel_SelectLevelName = "WORLD.ObjectModel.R.vyber";
    action->sel_OnSelectScript = "vyber.kel";
    // A second action, there only so that choosing it ends the selector.
    viewer = &list->Create<TViewerAction>("lupa");
  }
  void TearDown() override {
    // The order matters: the link tools let go of the list before it is destroyed, and the link
    // goes before the base takes down the layers it shows.
    link->GetLinkTools()->SetActionList(nullptr);
    list.reset();
    link.reset();
    SelectorTest::TearDown();
  }
  void Choose(TAction* chosen) {
    chosen->Execute();
    // The checks that follow a choice need its messages delivered first.
    Pump();
  }

  ElementPtr<TGraphicLinkTool> link;
  std::unique_ptr<TUlmarActionList> list;
  TSelectorAction* action = nullptr;
  TViewerAction* viewer = nullptr;
};

TEST_F(SelectorActionTest, ChoosingTheActionSelectsOnTheMapUntilAnotherIsChosen) {
  link->GetLinkTools()->SetActionList(list.get());
  Pump();
  // The tool is there once the link tools have the list, before the action is chosen. The action,
  // created under another name, is by then named after the selector's class.
  auto* s = dynamic_cast<TGraphicSelectorNoFrame*>(action->Tool());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(action->Name(), "Action_TGraphicSelectorNoFrame");
  EXPECT_EQ(s->GetDevice(), link->GetDevice()) << "it draws on the map's device";
  EXPECT_NE(s->GetInterpret(), nullptr) << "it marks through the selection highlight";
  // The map with no selector active; the picture must return to this when the viewer is chosen.
  const uint64_t map = Picture();

  Choose(action);
  EXPECT_EQ(link->GetActiveTool(), s);
  EXPECT_TRUE(s->GetActive());
  EXPECT_EQ(s->GetLevel(), parcels);
  Click(30, 30);
  Click(150, 30, ssShift);
  EXPECT_EQ(Selected(), (Names{"A", "C"}));
  EXPECT_NE(Picture(), map);

  Choose(viewer);
  EXPECT_FALSE(s->GetActive());
  EXPECT_EQ(Picture(), map) << "its marks go with it";
  // The two clicks between add no script, because this selection goes into a level; a single
  // selection posts one at each change.
  EXPECT_EQ(main->scripts, (Names{"vyber.kel", "vyber.kel"}))
      << "once at activation, once at deactivation";
}

TEST_F(SelectorActionTest, TheActionMakesTheSelectorClassItNames) {
  struct Row {
    const char* class_name;
    // Null where no tool may result. Both such names must leave the action without a tool and
    // write the same protocol line, ending in the name asked for.
    const ClassInfo* made;
  } rows[] = {
      {"TAreaSelector", TAreaSelector::StaticClass()},
      {"TPolyLineSelectorNoFrame", TPolyLineSelectorNoFrame::StaticClass()},
      {"TStandardViewer", nullptr},
      {"TNeznama", nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.class_name);
    // A list for each row, so no tool made for an earlier class is found again.
    TUlmarActionList actions(nullptr);
    auto& a = actions.Create<TSelectorAction>("TSelectorAction");
    a.sel_ClassName = r.class_name;
    a.sel_PixelTolerance = 7;
    a.CreateTool();
    Pump();
    if (!r.made) {
      EXPECT_EQ(a.Tool(), nullptr);
      ASSERT_FALSE(main->Protocol.empty());
      EXPECT_EQ(main->Protocol.back(),
                std::string("Selector action - not a graphic selector: ") + r.class_name);
      continue;
    }
    auto* s = dynamic_cast<TGraphicSelector*>(a.Tool());
    ASSERT_NE(s, nullptr);
    // The exact class is compared, as the cast above would accept any graphic selector.
    EXPECT_EQ(s->ClassType(), r.made);
    EXPECT_EQ(s->PixelTolerance, 7);
    // The row never sets multi-selection, so this is the action's default.
    EXPECT_TRUE(s->MultiSelect);
  }
}

TEST_F(SelectorActionTest, ScriptsFindThePickingClassesByNameInTheirOrder) {
  const char* names[] = {
      "TPickUpGeometry",      "TPickUpPointElement",     "TPickUpPolyLineElement",
      "TPickUpAreaElement",   "TPickUpGeometryElement",  "TAllElementKiller",
      "TSelectElementKiller", "TGraphicSelectorNoFrame", "TPolyLineSelectorNoFrame",
      "TQTreeSelector",       "TDoubleQTreeSelector",    "TPolyLineSelector",
      "TAreaSelector",        "TPointSelector"};
  // Starts below zero so that an ID of 0 passes for the first name. The IDs must rise strictly
  // through the list but may have gaps; a class registered out of this order fails here.
  int32_t last = -1;
  for (const char* name : names) {
    SCOPED_TRACE(name);
    TUlmarClass* entry = UlmarClasses->GetUlmarClassByName(name);
    ASSERT_NE(entry, nullptr);
    EXPECT_GT(entry->ID, last);
    last = entry->ID;
  }
  EXPECT_EQ(UlmarClasses->GetUlmarClassByName("TGraphicSelector"), nullptr)
      << "the base is not registered";
}

}  // namespace

}  // namespace ulmar::test
