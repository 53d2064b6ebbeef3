// The combo box's pictures and drop-down event, and the tab stops that Tab moves the focus
// along.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/controls.h"
#include "platform/gui/forms.h"
#include "platform/gui/grids.h"
#include "platform/gui/image_list.h"
#include "platform/gui/paint_box.h"
#include "platform/gui/views.h"

namespace ulmar {
namespace {

// Counts the changes the model reports to its backend.
class CountingPeer : public TPeer {
public:
  // The control takes ownership of the peer through a unique_ptr, so the count lives in the test
  // and the peer holds only a reference, which must outlive it.
  explicit CountingPeer(int& changes) : changes_(changes) {}
  void Changed() override { ++changes_; }

private:
  int& changes_;
};

// The form is shown before each test because a control on a hidden form takes no user input.
class ComboTabTest : public ::testing::Test {
protected:
  ScopedHeadlessGui gui;
  TForm form;
  void SetUp() override { form.Show(); }
};

TEST_F(ComboTabTest, AComboBoxDrawsNoPicturesUntilItIsGivenAnImageList) {
  auto& box = form.Create<TComboBox>("Box");
  EXPECT_EQ(box.Images(), nullptr);
  int changes = 0;
  box.SetPeer(std::make_unique<CountingPeer>(changes));
  TImageList images;
  images.SetSize(30, 20);
  box.SetImages(&images);
  EXPECT_EQ(box.Images(), &images);
  EXPECT_EQ(changes, 1) << "the backend shows the pictures";
  // Setting the list it already has must not reach the backend, so the count stays at 1.
  box.SetImages(&images);
  EXPECT_EQ(changes, 1) << "the same list is no change";
  box.SetImages(nullptr);
  EXPECT_EQ(box.Images(), nullptr);
  EXPECT_EQ(changes, 2);
}

TEST_F(ComboTabTest, TheDropDownEventFillsTheListBeforeItShowsAndOnlyWhenTheUserOpensIt) {
  auto& box = form.Create<TComboBox>("Box");
  box.SetText("b");
  int drops = 0;
  // The handler replaces the items while the list is being opened, as a program does that fills
  // its list on demand.
  box.OnDropDown = [&](TComponent&) {
    ++drops;
    box.SetItems({"a", "b", "c"});
  };
  // These three calls change the items, the index and the text without opening the list, so the
  // handler must not run.
  box.SetItems({});
  box.SetItemIndex(-1);
  box.UserSetText("b");
  EXPECT_EQ(drops, 0) << "typing or setting items does not open the list";
  EXPECT_TRUE(box.UserDropDown());
  EXPECT_EQ(drops, 1);
  EXPECT_EQ(box.Items().Count(), 3);
  EXPECT_EQ(box.Text(), "b") << "filling the list leaves the text";
  // Index 2 exists only because the handler has filled the list; before that it was empty.
  EXPECT_TRUE(box.UserSelect(2));
  EXPECT_EQ(box.Text(), "c");

  const std::vector<std::pair<const char*, std::function<void()>>> blocks = {
      {"disabled", [&] { box.SetEnabled(false); }},
      {"hidden", [&] { box.SetVisible(false); }},
      {"hidden form", [&] { form.Hide(); }}};
  // Each round first undoes the earlier blocks, so that one cause alone keeps the list shut. The
  // count stays at 1 because a refused opening does not call the handler.
  for (const auto& [name, block] : blocks) {
    SCOPED_TRACE(name);
    form.Show();
    box.SetEnabled(true);
    box.SetVisible(true);
    block();
    EXPECT_FALSE(box.UserDropDown());
    EXPECT_EQ(drops, 1);
  }
}

TEST_F(ComboTabTest, TheKindsThatTakeInputAreTabStopsAndThoseThatOnlyShowAreNot) {
  // The second value is the TabStop that a newly made control of that kind must have, before any
  // code sets it.
  const std::vector<std::pair<TControl*, bool>> kinds = {
      {&form.Create<TEdit>("Edit"), true},         {&form.Create<TMemo>("Memo"), true},
      {&form.Create<TButton>("Button"), true},     {&form.Create<TCheckBox>("Check"), true},
      {&form.Create<TRadioButton>("Radio"), true}, {&form.Create<TRadioGroup>("Radios"), true},
      {&form.Create<TComboBox>("Combo"), true},    {&form.Create<TListBox>("List"), true},
      {&form.Create<TStringGrid>("Grid"), true},   {&form.Create<TTreeView>("Tree"), true},
      {&form.Create<TListView>("Items"), true},    {&form.Create<TLabel>("Label"), false},
      {&form.Create<TPanel>("Panel"), false},      {&form.Create<TGroupBox>("Group"), false},
      {&form.Create<TImage>("Image"), false},      {&form.Create<TPaintBox>("Paint"), false},
      {&form.Create<TStatusBar>("Status"), false},
  };
  for (auto [control, stop] : kinds) EXPECT_EQ(control->TabStop(), stop) << control->Name();
  EXPECT_FALSE(form.TabStop());
}

// Builds the form First, Caption, Panel, Last, with Skipped, Inner, Hidden and Disabled inside
// Panel. Only First, Inner and Last can be reached by Tab at the start; each of the others is left
// out for a different reason.
class TabOrderTest : public ComboTabTest {
protected:
  void SetUp() override {
    // The base SetUp shows the form first. The controls are then made in the order in which the
    // walks expect to meet them.
    ComboTabTest::SetUp();
    first = &form.Create<TEdit>("First");
    form.Create<TLabel>("Caption");
    panel = &form.Create<TPanel>("Panel");
    skipped = &panel->Create<TComboBox>("Skipped");
    skipped->SetTabStop(false);
    inner = &panel->Create<TComboBox>("Inner");
    hidden = &panel->Create<TEdit>("Hidden");
    hidden->SetVisible(false);
    disabled = &panel->Create<TButton>("Disabled");
    disabled->SetEnabled(false);
    last = &form.Create<TCheckBox>("Last");
  }
  // Where each Tab (or shift+Tab) takes the focus, from the first control.
  std::vector<std::string> Walk(TShiftState shift, int presses) {
    // Each walk starts from First, so its result does not depend on the walk before it.
    first->SetFocus();
    std::vector<std::string> seen;
    for (int i = 0; i < presses; ++i) {
      EXPECT_TRUE(form.UserKeyDown(VK_TAB, shift));
      // An empty name would stand for a press after which no control has the focus.
      seen.push_back(form.ActiveControl() ? form.ActiveControl()->Name() : "");
    }
    return seen;
  }
  TEdit* first = nullptr;
  TPanel* panel = nullptr;
  TComboBox* skipped = nullptr;
  TComboBox* inner = nullptr;
  TEdit* hidden = nullptr;
  TButton* disabled = nullptr;
  TCheckBox* last = nullptr;
};

TEST_F(TabOrderTest, TabGoesRoundTheStopsThatCanTakeInputDepthFirst) {
  // From First the focus enters the panel at Inner, leaves it for Last and wraps round to First,
  // so the fourth press is at Inner again.
  EXPECT_EQ(Walk(0, 4), (std::vector<std::string>{"Inner", "Last", "First", "Inner"}));
  // Backwards from First the walk wraps at once to Last.
  EXPECT_EQ(Walk(ssShift, 3), (std::vector<std::string>{"Last", "Inner", "First"}));
  // A stop that becomes able to take input joins the order.
  disabled->SetEnabled(true);
  EXPECT_EQ(Walk(0, 3), (std::vector<std::string>{"Inner", "Disabled", "Last"}));
}

TEST_F(TabOrderTest, AControlWithoutATabStopTakesTheFocusInCodeAndTabGoesOnFromItsPlace) {
  skipped->SetFocus();
  EXPECT_TRUE(skipped->Focused());
  // Skipped is no stop, but it still has a place in the order, between First and Inner, and the
  // search goes on from there in both directions.
  EXPECT_EQ(form.FindNextControl(skipped, true), inner);
  EXPECT_EQ(form.FindNextControl(skipped, false), first);
  skipped->SetTabStop(true);
  EXPECT_EQ(Walk(0, 2), (std::vector<std::string>{"Skipped", "Inner"}));
}

TEST_F(TabOrderTest, WithoutAFocusTabStartsAtTheEndsAndWithoutStopsNothingMoves) {
  // Without a starting control the search begins outside the order, at the front going forward and
  // at the back going backward.
  EXPECT_EQ(form.FindNextControl(nullptr, true), first);
  EXPECT_EQ(form.FindNextControl(nullptr, false), last);
  panel->SetVisible(false);
  EXPECT_EQ(form.FindNextControl(first, true), last) << "a hidden container hides its stops";
  // The element type is spelled out because the three pointers have different types and no common
  // one could be deduced. The remaining controls are no stops or cannot take input, so nothing is
  // left to find.
  for (TControl* c : std::initializer_list<TControl*>{first, inner, last}) c->SetTabStop(false);
  EXPECT_EQ(form.FindNextControl(first, true), nullptr);
  first->SetFocus();
  // Tab is still taken when there is nowhere to go, and the focus stays where it was.
  EXPECT_TRUE(form.UserKeyDown(VK_TAB, 0));
  EXPECT_TRUE(first->Focused());
}

TEST_F(TabOrderTest, AControlThatTakesTabItselfKeepsTheFocus) {
  // Setting the key to 0 uses it up, so the form has no Tab left to act on. The test for shift ==
  // 0 lets Ctrl+Tab through, and the form does not take that key either, hence the false below.
  first->OnKeyDown = [](TComponent&, uint16_t& key, TShiftState shift) {
    if (key == VK_TAB && shift == 0) key = 0;
  };
  first->SetFocus();
  EXPECT_TRUE(form.UserKeyDown(VK_TAB, 0));
  EXPECT_TRUE(first->Focused());
  EXPECT_FALSE(form.UserKeyDown(VK_TAB, ssCtrl)) << "only Tab and shift+Tab move the focus";
  EXPECT_TRUE(first->Focused());
}

}  // namespace
}  // namespace ulmar
