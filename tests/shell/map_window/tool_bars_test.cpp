// The map window's bars: the menu bar mirrors a main menu's first-level items (a new menu
// rebuilds it, the same one leaves it), a tool bar per group of the map's sub-tools whose
// down button follows the active sub-tool, the menu shown or not, and the docking of the bars.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "shell/actions/ulmar_actions.h"
#include "shell/map_tools/view_tools.h"
#include "shell/map_window/graphic_form.h"
#include "shell_test_support.h"

namespace ulmar::test {
namespace {

// Checks the bars of the map window at two levels: a menu bar alone with two small menus, and a
// whole window whose tool bar is filled from an action list. Captions() reads a bar's buttons in
// control order and skips other controls, so one comparison covers the number, order and text of
// the buttons. The window tests share a fixture that must attach the list and update the group
// bars before it can find the bar. A change to the list reaches the bar only in tests that call
// UpdateGroupBars again.
std::vector<std::string> Captions(const TToolBar& bar) {
  std::vector<std::string> captions;
  for (TControl* control : bar.Controls())
    if (dynamic_cast<TToolButton*>(control)) captions.push_back(control->Caption());
  return captions;
}

// ---- the menu bar ----

class MenuBarTest : public ::testing::Test {
protected:
  void SetUp() override {
    // "Konec" sits one level down, so it must not turn up among the bar's captions.
    first.Items().Add("soubor", "Soubor").Add("konec", "Konec");
    first.Items().Add("pohled", "Pohled");
    second.Items().Add("a", "Úpravy");
    second.Items().Add("b", "Nástroje");
    second.Items().Add("c", "Nápověda");
  }
  TMainMenu first{nullptr}, second{nullptr};
  // Declared after the menus, so it is destroyed before them and does not outlive a menu it shows.
  TMenuBar bar{nullptr};
};

TEST_F(MenuBarTest, SetMenuRebuildsForANewMenuAndLeavesTheSameOne) {
  struct Step {
    TMainMenu* menu;
    std::vector<std::string> captions;
    bool same_buttons;  // the buttons of the step before survive
  };
  const Step steps[] = {
      {&first, {"Soubor", "Pohled"}, false},
      {&first, {"Soubor", "Pohled"}, true},
      {&second, {"Úpravy", "Nástroje", "Nápověda"}, false},
      {&second, {"Úpravy", "Nástroje", "Nápověda"}, true},
      {nullptr, {}, false},
      {&first, {"Soubor", "Pohled"}, false},
  };
  // Weak references: Get() gives null once a button is destroyed, which tells a kept button from a
  // new one with the same caption.
  std::vector<TComponentRef<TToolButton>> before;
  for (size_t s = 0; s < std::size(steps); ++s) {
    const Step& step = steps[s];
    bar.SetMenu(step.menu);
    EXPECT_EQ(bar.Menu(), step.menu) << s;
    EXPECT_EQ(Captions(bar), step.captions) << s;
    // An empty list counts as not survived. That covers the first step and the last one, which
    // follows the null menu; elsewhere a single lost button makes it false.
    bool survived = !before.empty();
    for (auto& button : before) survived = survived && button.Get();
    EXPECT_EQ(survived, step.same_buttons) << s;
    before.clear();
    int i = 0;
    for (TControl* control : bar.Controls()) {
      auto* button = dynamic_cast<TMenuButton*>(control);
      ASSERT_NE(button, nullptr) << s;
      EXPECT_TRUE(button->Grouped && button->AutoSize);
      // Button i must stand for first-level item i. For the null menu the bar has no controls, so
      // step.menu is not dereferenced.
      EXPECT_EQ(button->MenuItem(), step.menu->Items().Items()[size_t(i++)]) << s;
      before.emplace_back(button);
    }
  }
}

TEST_F(MenuBarTest, AButtonRunsItsItemAndAFreedMenuLeavesNoButtons) {
  int runs = 0;
  // Item 1 is "Pohled", and control 1 of the bar is its button, so the click below must run this
  // handler once.
  first.Items().Items()[1]->OnClick = [&](TComponent&) { ++runs; };
  bar.SetMenu(&first);
  dynamic_cast<TToolButton*>(bar.Controls()[1])->Click();
  EXPECT_EQ(runs, 1);
  auto menu = std::make_unique<TMainMenu>(nullptr);
  menu->Items().Add("x", "X");
  bar.SetMenu(menu.get());
  // The menu is destroyed while the bar still shows it, so the next SetMenu has to clear the
  // buttons without the old menu's help.
  menu.reset();
  bar.SetMenu(nullptr);
  EXPECT_TRUE(Captions(bar).empty());
}

// ---- the window's bars ----

class TRefusingTool : public TInterfaceTool {
  ULMAR_CLASS(TRefusingTool, TInterfaceTool)
  bool refuse = false;
  // With refuse set the tool holds on to its active state, which lets a test see a click on
  // another button being turned down.
  bool IsPossibleToDeactivate() override { return !refuse; }
};
ULMAR_DEFINE_CLASS(TRefusingTool, "test")

class TRefusingAction : public TToolAction {
public:
  using TToolAction::TToolAction;
  void CreateTool() override {
    MakeTool<TRefusingTool>([](TRefusingTool&) {});
  }
};

class FormBarsTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    window.reset(New<TGraphicForm>());
    form = window->GraphicForm();
    ASSERT_NE(form, nullptr);
    form->Show();
    form->UserResize(500, 400);
    list = std::make_unique<TUlmarActionList>(nullptr);
    viewer = &list->Create<TViewerAction>("lupa");
    viewer->SetCaption("Lupa");
    shift = &list->Create<TShiftImageAction>("posun");
    shift->SetCaption("Posun");
    editor = &list->Create<TRefusingAction>("editor");
    editor->SetCaption("Editor");
    // The order matters: the group gets its list, UpdateGroupBars builds the bar from it, and only
    // then can FindBar return it.
    window->LinkTool()->GetLinkTools()->SetActionList(list.get());
    window->UpdateGroupBars();
    bar = form->TopBar->FindBar(TExtendedFormTool::GroupBarName("LINKTOOLS"));
    ASSERT_NE(bar, nullptr);
  }
  void TearDown() override {
    // The group lets go of the list before the list is destroyed, and the window goes before the
    // base fixture is torn down.
    window->LinkTool()->GetLinkTools()->SetActionList(nullptr);
    list.reset();
    window.reset();
    ShellTest::TearDown();
  }
  // Returns all pressed buttons, not just the first, so a second button left down fails the
  // comparison.
  std::vector<std::string> Down() const {
    std::vector<std::string> down;
    for (TControl* control : bar->Controls())
      if (auto* button = dynamic_cast<TToolButton*>(control); button && button->Down())
        down.push_back(button->Caption());
    return down;
  }
  void Click(const std::string& caption) {
    TToolButton* button = bar->FindButton(caption);
    // A fatal assertion leaves only this helper, not the calling test; it keeps the null button
    // from being clicked.
    ASSERT_NE(button, nullptr) << caption;
    button->Click();
    Pump();
  }

  ElementPtr<TGraphicForm> window;
  // This and the raw pointers below are borrowed from the window and the list, and are valid only
  // while those stand.
  TGraphic_Form* form = nullptr;
  std::unique_ptr<TUlmarActionList> list;
  TAction* viewer = nullptr;
  TAction* shift = nullptr;
  TRefusingAction* editor = nullptr;
  TToolBar* bar = nullptr;
};

TEST_F(FormBarsTest, TheGroupBarsButtonDownFollowsTheActiveSubTool) {
  EXPECT_EQ(Captions(*bar), (std::vector<std::string>{"Lupa", "Posun", "Editor"}));
  EXPECT_GT(form->TopBar->Height(), 0) << "the top bar takes the room of its tool bars";
  EXPECT_EQ(form->LeftBar->Width(), 0) << "an empty bar takes none";
  struct Step {
    std::string click;
    bool refuse;  // the editor refuses to be deactivated
    std::vector<std::string> down;
    std::string active;
  };
  const Step steps[] = {
      {"Lupa", false, {"Lupa"}, "TStandardViewer"},
      {"Lupa", false, {"Lupa"}, "TStandardViewer"},  // the active one only stays down
      {"Posun", false, {"Posun"}, "TShiftImage"},
      {"Editor", true, {"Editor"}, "TRefusingTool"},
      {"Lupa", true, {"Editor"}, "TRefusingTool"},  // refused: the state comes back
      {"Lupa", false, {"Lupa"}, "TStandardViewer"},
  };
  for (size_t s = 0; s < std::size(steps); ++s) {
    // The flag is set before the click, since the click asks the tool. If the editor has no tool
    // yet, the cast gives null and the flag is skipped; it first matters in the fifth step, where
    // "Lupa" is refused and "Editor" stays down.
    if (auto* tool = dynamic_cast<TRefusingTool*>(editor->Tool())) tool->refuse = steps[s].refuse;
    Click(steps[s].click);
    EXPECT_EQ(Down(), steps[s].down) << s;
    TTool* active = window->LinkTool()->GetActiveTool();
    ASSERT_NE(active, nullptr) << s;
    EXPECT_EQ(active->ClassName(), steps[s].active) << s;
  }
}

TEST_F(FormBarsTest, AGroupBarFollowsItsListAndADockedBarStaysWhereItIs) {
  TExtendedLinkToolGroup* group = window->LinkTool()->GetLinkTools();
  // Docking is off by default, so without this the Dock call below would be refused.
  form->SetAutoDock(true);
  ASSERT_TRUE(form->LeftBar->Dock(*bar));
  EXPECT_EQ(form->TopBar->FindBar(bar->Name()), nullptr);
  EXPECT_EQ(bar->Height(), form->LeftBar->Height());
  // Hiding an action shows in the bar only after the update. The same bar object must be found at
  // the left edge, refilled in place and not made again at the top.
  editor->SetVisible(false);
  window->UpdateGroupBars();
  EXPECT_EQ(form->LeftBar->FindBar(bar->Name()), bar);
  EXPECT_EQ(Captions(*bar), (std::vector<std::string>{"Lupa", "Posun"}));
  // Without a list the group's bar goes away, so the checks that follow ask the edge and no longer
  // touch bar.
  group->SetActionList(nullptr);
  window->UpdateGroupBars();
  EXPECT_EQ(form->LeftBar->ControlCount(), 0);
  EXPECT_EQ(form->LeftBar->Width(), 0);
}

TEST_F(FormBarsTest, AutoDockSetsTheDockingOfAllFourBars) {
  struct Case {
    const char* script;  // the property as a script sets it, empty for the default
    bool dock;
  };
  // The default row has to come first, before a script changes the property; "False" follows
  // "True" to show that docking can be switched off again.
  const Case cases[] = {{"", false}, {"True", true}, {"False", false}};
  for (const Case& c : cases) {
    if (*c.script) window->SetPropertyStringByName("AutoDock", c.script);
    EXPECT_EQ(window->GetAutoDock(), c.dock) << c.script;
    for (TBarContainer* edge : {form->LeftBar, form->RightBar, form->BottomBar}) {
      EXPECT_EQ(edge->DockSite, c.dock) << edge->Name() << " " << c.script;
      // The top bar supplies a fresh bar for each of the three other edges. It is deleted whether
      // it was docked or refused, so the next round starts without it.
      TToolBar& other = form->TopBar->AddBar("dalsi");
      EXPECT_EQ(edge->Dock(other), c.dock) << edge->Name() << " " << c.script;
      delete &other;
    }
  }
}

TEST_F(FormBarsTest, TheMenuPropertyShowsAndHidesTheMainMenu) {
  EXPECT_TRUE(window->GetMenu());
  EXPECT_EQ(form->Menu(), form->MainMenu);
  // Hiding unchecks the action and takes the menu off the form, but MainMenu itself stays, so
  // showing it again gives back the same object.
  window->SetMenu(false);
  EXPECT_FALSE(form->MenuVisible->Checked());
  EXPECT_EQ(form->Menu(), nullptr);
  form->MenuVisible->Execute();  // the "Zobrazení" item checks it again
  EXPECT_TRUE(window->GetMenu());
  EXPECT_EQ(form->Menu(), form->MainMenu);
  // The status bar starts visible, so one Execute hides it.
  form->StatusbarVisible->Execute();
  EXPECT_FALSE(form->StatusBar->Visible());
}

}  // namespace
}  // namespace ulmar::test
