/*
 * Drives the controls as a user would, through calls such as UserClick, UserSelect and MouseDown,
 * and checks their state and the events they raise. Calls made by code, such as Click or
 * SetItemIndex, are set against these because they follow other rules about refusal and events.
 * Each test builds its controls on a form that is already shown on a headless GUI, and its
 * handlers record what they see in local variables. The later tests turn to layout, shortcut texts
 * and the conversion between control and screen coordinates.
 */
#include "platform/gui/controls.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/gui/forms.h"
#include "platform/gui/paint_box.h"

namespace ulmar {
namespace {

// Members are made in the order written and destroyed in reverse, so the headless GUI is there
// before the form and goes after it.
class ControlsTest : public ::testing::Test {
protected:
  ScopedHeadlessGui gui;
  TForm form;
  void SetUp() override { form.Show(); }
};

// One way to keep input from a control, with a name for the failure message. The block may act on
// the control, on its parent or on the form.
struct InputCase {
  const char* name;
  std::function<void(TControl&)> block;  // what keeps the input away
};

TEST_F(ControlsTest, InputReachesOnlyAControlThatShowsAndIsEnabled) {
  const std::vector<InputCase> cases = {
      {"disabled", [](TControl& c) { c.SetEnabled(false); }},
      {"hidden", [](TControl& c) { c.SetVisible(false); }},
      {"disabled container", [](TControl& c) { c.Parent()->SetEnabled(false); }},
      {"hidden form", [this](TControl&) { form.Hide(); }},
  };
  for (const InputCase& k : cases) {
    SCOPED_TRACE(k.name);
    TForm& f = form;
    f.Show();
    // The panel and its button are made anew in each round, and the form is shown again, so one
    // case's block does not carry over to the next.
    auto& panel = f.Create<TPanel>("Panel");
    auto& button = panel.Create<TButton>("Button");
    int clicks = 0;
    button.OnClick = [&](TComponent&) { ++clicks; };
    EXPECT_TRUE(button.UserClick());
    k.block(button);
    EXPECT_FALSE(button.UserClick());
    EXPECT_FALSE(button.MouseDown(TMouseButton::mbLeft, 0, 1, 1));
    button.Click();  // code clicks whatever the state
    // One click comes from UserClick before the block and one from Click in code; the two refused
    // inputs add nothing.
    EXPECT_EQ(clicks, 2);
    delete &panel;
  }
}

TEST_F(ControlsTest, ButtonTakesItsActionsStateAndRunsIt) {
  auto& list = form.Create<TActionList>("Actions");
  TAction& action = list.Add("RunAction", "Run");
  auto& button = form.Create<TButton>("Button");
  button.SetAction(&action);
  int runs = 0;
  bool allowed = true;
  // OnUpdate passes the current value of allowed to the action. It is called with the action as
  // its sender, hence the cast.
  action.OnUpdate = [&](TComponent& a) { static_cast<TAction&>(a).SetEnabled(allowed); };
  action.OnExecute = [&](TComponent&) { ++runs; };
  EXPECT_EQ(button.Caption(), "Run");
  EXPECT_TRUE(button.UserClick());
  allowed = false;
  // UpdateActions runs OnUpdate, and the action's new state goes on to the button, which then
  // refuses the click.
  list.UpdateActions();
  EXPECT_FALSE(button.Enabled());
  EXPECT_FALSE(button.UserClick());
  EXPECT_FALSE(action.Execute());
  // The caption follows the action for as long as the two are linked, not only when the action is
  // set.
  action.SetCaption("Stop");
  EXPECT_EQ(button.Caption(), "Stop");
  delete &list;  // the button forgets the freed action
  EXPECT_EQ(button.Action(), nullptr);
  // Only the first click ran the action; both the refused click and the refused Execute must leave
  // the count alone.
  EXPECT_EQ(runs, 1);
}

TEST_F(ControlsTest, CheckedActionsOfAGroupExcludeEachOther) {
  auto& list = form.Create<TActionList>("Actions");
  TAction& a = list.Add("A");
  TAction& b = list.Add("B");
  TAction& c = list.Add("C");
  // A shared GroupIndex other than 0 makes the actions exclude each other, and AutoCheck lets
  // Execute set the check mark.
  a.GroupIndex = b.GroupIndex = 1;
  a.AutoCheck = b.AutoCheck = true;
  auto& box = form.Create<TCheckBox>("Box");
  box.SetAction(&b);
  a.Execute();
  // C keeps GroupIndex 0, so checking it must not take the mark from A, nor does B's turn below
  // take it from C.
  c.SetChecked(true);
  EXPECT_TRUE(a.Checked());
  b.Execute();
  EXPECT_FALSE(a.Checked());
  EXPECT_TRUE(b.Checked());
  // The box was given action B and never clicked; its check mark comes from the action.
  EXPECT_TRUE(box.Checked());
  EXPECT_TRUE(c.Checked());  // group 0 is no group
}

TEST_F(ControlsTest, CheckBoxesToggleAndRadioButtonsExcludeTheirSiblings) {
  auto& box = form.Create<TCheckBox>("Box");
  int box_clicks = 0;
  box.OnClick = [&](TComponent&) { ++box_clicks; };
  box.UserClick();
  box.UserClick();
  box.SetChecked(false);  // no change, no click
  EXPECT_FALSE(box.Checked());
  // The two user clicks switch the box on and off again and count one each. SetChecked(false) then
  // finds it already off.
  EXPECT_EQ(box_clicks, 2);

  auto& group = form.Create<TGroupBox>("Group");
  auto& r1 = group.Create<TRadioButton>("R1");
  auto& r2 = group.Create<TRadioButton>("R2");
  auto& outside = form.Create<TRadioButton>("Outside");
  // Outside sits on the form and the other two inside Group. Radio buttons exclude only those with
  // the same parent, so it stays checked throughout.
  outside.SetChecked(true);
  r1.UserClick();
  EXPECT_TRUE(r1.Checked());
  r2.UserClick();
  EXPECT_FALSE(r1.Checked());
  EXPECT_TRUE(r2.Checked());
  EXPECT_TRUE(outside.Checked());  // another container
}

TEST_F(ControlsTest, EditsTakeTypedTextUnlessReadOnlyAndCutAtMaxLength) {
  auto& edit = form.Create<TEdit>("Edit");
  std::vector<std::string> changes;
  edit.OnChange = [&](TComponent& e) { changes.push_back(static_cast<TControl&>(e).Text()); };
  edit.MaxLength = 3;
  EXPECT_TRUE(edit.UserSetText("abcdef"));
  edit.ReadOnly = true;
  EXPECT_FALSE(edit.UserSetText("x"));
  // The change is told once, after the cut, so the handler sees "abc" and never the full text. The
  // refused typing tells nothing.
  EXPECT_EQ(changes, (std::vector<std::string>{"abc"}));

  auto& memo = form.Create<TMemo>("Memo");
  // CR LF, a bare LF and a bare CR each end a line, and the pair counts as one end, so no empty
  // line appears between "one" and "two".
  memo.SetText("one\r\ntwo\nthree\rfour");
  EXPECT_EQ(memo.Lines(), (std::vector<std::string>{"one", "two", "three", "four"}));
  // the caret moves from 1 : 1, each move told once, nothing below 1
  std::vector<std::pair<int, int>> moves;
  memo.OnCaretChange = [&](TComponent&) {
    moves.emplace_back(memo.CaretLine(), memo.CaretColumn());
  };
  memo.UserSetCaret(1, 1);
  memo.UserSetCaret(3, 4);
  memo.UserSetCaret(3, 4);
  memo.UserSetCaret(0, -2);
  // Setting 1 : 1 at the start is no move, and neither is the second 3 : 4. The last call gives 0
  // and -2, which are raised to 1 : 1, and that is a move.
  EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{3, 4}, {1, 1}}));
}

TEST_F(ControlsTest, ComboHistoryIsMostRecentFirstAndUnique) {
  auto& combo = form.Create<TComboBox>("Combo");
  // A repeated text moves to the front instead of being added. After the second "alpha" the list
  // is alpha, beta; "gamma" goes before them; "Beta" then takes out "beta", since letter case is
  // ignored, and goes first in its new spelling.
  for (const char* text : {"alpha", "beta", "alpha", "gamma", "Beta"}) combo.AddHistory(text);
  EXPECT_EQ(combo.Items().Items(), (std::vector<std::string>{"Beta", "gamma", "alpha"}));
  EXPECT_EQ(combo.ItemIndex(), 0);
  EXPECT_EQ(combo.Text(), "Beta");
  int changes = 0;
  combo.OnChange = [&](TComponent&) { ++changes; };
  combo.UserSelect(2);
  EXPECT_EQ(combo.Text(), "alpha");
  combo.UserSetText("delta");
  // "delta" is not among the items, so no item counts as chosen.
  EXPECT_EQ(combo.ItemIndex(), -1);
  combo.SetItemIndex(1);  // chosen in code: no change event
  EXPECT_EQ(combo.Text(), "gamma");
  // One change came from UserSelect and one from UserSetText.
  EXPECT_EQ(changes, 2);
  // In this style the text can only come from the list, so typing is refused.
  combo.Style = TComboBoxStyle::csDropDownList;
  EXPECT_FALSE(combo.UserSetText("typed"));
}

TEST_F(ControlsTest, ListBoxSelectsOneOrManyAndChecksItems) {
  auto& list = form.Create<TListBox>("List");
  list.SetItems({"a", "b", "c"});
  list.UserSelect(1);
  // Without MultiSelect a new choice replaces the old one, so item 1 is no longer selected.
  list.UserSelect(2);
  EXPECT_FALSE(list.Selected(1));
  EXPECT_TRUE(list.Selected(2));
  list.MultiSelect = true;
  // Ctrl adds item 0 to the selection and keeps item 2, which was selected before MultiSelect was
  // turned on.
  list.UserSelect(0, ssCtrl);
  EXPECT_TRUE(list.Selected(0));
  EXPECT_TRUE(list.Selected(2));
  EXPECT_FALSE(list.UserClickCheck(0));  // no check boxes
  list.CheckBoxes = true;
  EXPECT_TRUE(list.UserClickCheck(0));
  EXPECT_TRUE(list.Checked(0));
  list.SetSorted(true);
  list.AddItem("B");
  // Sorting ignores letter case, so "B" stands beside "b" and after it; by bytes it would come
  // first.
  EXPECT_EQ(list.Items().Items(), (std::vector<std::string>{"a", "b", "B", "c"}));
}

TEST_F(ControlsTest, AlignedControlsShareTheClientAreaAndAnchoredOnesFollowTheEdges) {
  form.SetBounds(0, 0, 400, 300);
  auto& top = form.Create<TPanel>("Top");
  top.SetHeight(30);
  top.SetAlign(TAlign::alTop);
  auto& status = form.Create<TStatusBar>("Status");  // bottom
  auto& left = form.Create<TPanel>("Left");
  left.SetWidth(100);
  left.SetAlign(TAlign::alLeft);
  auto& splitter = form.Create<TSplitter>("Splitter");
  auto& client = form.Create<TPanel>("Client");
  client.SetAlign(TAlign::alClient);
  auto& corner = form.Create<TButton>("Corner");
  corner.SetBounds(300, 250, 75, 25);
  corner.SetAnchors(akRight | akBottom);

  // The status bar takes 19 from the bottom and Top takes 30 from above, so Left gets 300 - 30 -
  // 19 = 251 in height. Left fills 0 to 100, the splitter the next 3, and Client starts at 103
  // with the remaining 297.
  EXPECT_EQ(status.Top(), 300 - 19);
  EXPECT_EQ(left.Top(), 30);
  EXPECT_EQ(left.Height(), 300 - 30 - 19);
  EXPECT_EQ(splitter.Left(), 100);
  EXPECT_EQ(client.Left(), 103);
  EXPECT_EQ(client.Width(), 400 - 103);

  form.UserResize(500, 400);
  EXPECT_EQ(client.Width(), 500 - 103);
  EXPECT_EQ(client.Height(), 400 - 30 - 19);
  // Corner is anchored to the right and bottom edges only, so it keeps its size and moves by the
  // growth of the form: 300 + 100 and 250 + 100.
  EXPECT_EQ(corner.Left(), 400);
  EXPECT_EQ(corner.Top(), 350);

  EXPECT_EQ(splitter.Neighbour(), &left);
  // Dragging changes the width of the neighbour, 100 + 50, and the client panel gives way: 150 + 3
  // = 153.
  EXPECT_TRUE(splitter.DragBy(50));
  EXPECT_EQ(left.Width(), 150);
  EXPECT_EQ(client.Left(), 153);
  // 150 - 500 would be negative, so the width stops at MinSize; the drag still counts as done.
  EXPECT_TRUE(splitter.DragBy(-500));
  EXPECT_EQ(left.Width(), splitter.MinSize);
  // A hidden control gives up its room, so Left moves up to the top edge.
  top.SetVisible(false);
  EXPECT_EQ(left.Top(), 0);
}

TEST_F(ControlsTest, AResizeHandlerMayFreeAndAddControlsOfTheContainer) {
  form.SetBounds(0, 0, 300, 200);
  auto& top = form.Create<TPanel>("Top");
  top.SetAlign(TAlign::alTop);
  TPanel* doomed = &form.Create<TPanel>("Doomed");
  doomed->SetAlign(TAlign::alBottom);
  auto& client = form.Create<TPanel>("Client");
  client.SetAlign(TAlign::alClient);
  // The handler runs while the form is laying out its children, and it changes that very set of
  // children. The layout must go on without touching the freed panel and must give the added one
  // its place.
  top.OnResize = [&](TComponent&) {
    if (!doomed) return;
    // The pointer is cleared before the delete, so if the new layout calls the handler again it
    // returns at the test above.
    delete std::exchange(doomed, nullptr);
    form.Create<TPanel>("Added").SetAlign(TAlign::alLeft);
  };
  // Top spans the width of the form, so widening the form resizes it and calls its OnResize.
  form.UserResize(400, 300);
  EXPECT_EQ(doomed, nullptr);
  EXPECT_EQ(client.Top() + client.Height(), 300);  // the freed bottom panel left its room
  EXPECT_EQ(client.Left(), form.FindControl("Added")->Width());
}

TEST_F(ControlsTest, ScrollBoxKeepsItsPositionInsideTheContent) {
  auto& box = form.Create<TScrollBox>("Box");
  box.SetBounds(0, 0, 100, 100);
  box.Create<TPanel>("Inner").SetBounds(0, 0, 300, 150);
  EXPECT_EQ(box.ContentWidth(), 300);
  // The position is held between 0 and the content size less the box size: 300 - 100 = 200 across,
  // while -5 becomes 0.
  box.ScrollTo(1000, -5);
  EXPECT_EQ(box.ScrollX(), 200);
  EXPECT_EQ(box.ScrollY(), 0);
}

TEST_F(ControlsTest, MouseAndKeyInputReachTheHandlersWithTheirDetails) {
  auto& box = form.Create<TPaintBox>("Box");
  std::vector<std::string> events;
  box.OnMouseDown = [&](TComponent&, TMouseButton b, TShiftState s, int x, int y) {
    events.push_back("down " + std::to_string(int(b)) + " " + std::to_string(s) + " " +
                     std::to_string(x) + "," + std::to_string(y));
  };
  box.OnMouseMove = [&](TComponent&, TShiftState s, int x, int y) {
    events.push_back("move " + std::to_string(s) + " " + std::to_string(x) + "," +
                     std::to_string(y));
  };
  box.OnMouseUp = [&](TComponent&, TMouseButton b, TShiftState, int x, int y) {
    events.push_back("up " + std::to_string(int(b)) + " " + std::to_string(x) + "," +
                     std::to_string(y));
  };
  box.OnKeyPress = [&](TComponent&, char& key) {
    events.push_back(std::string("press ") + key);
    // The key is passed by reference, so setting it to 0 tells the caller that it has been used;
    // the test reads it back below.
    key = 0;
  };
  EXPECT_TRUE(box.MouseDown(TMouseButton::mbRight, ssShift, 3, 4));
  EXPECT_TRUE(box.MouseMove(ssShift | ssRight, 5, 6));
  EXPECT_TRUE(box.MouseUp(TMouseButton::mbRight, 0, 7, 8));
  char key = 'q';
  EXPECT_TRUE(box.KeyPress(key));
  EXPECT_EQ(key, 0);
  // The numbers are the raw values: the right button is 1, and the shift state 17 is ssShift, 1,
  // with ssRight, 16.
  EXPECT_EQ(events,
            (std::vector<std::string>{"down 1 1 3,4", "move 17 5,6", "up 1 7,8", "press q"}));
  int resized = 0;
  box.OnResize = [&](TComponent&) { ++resized; };
  int painted = 0;
  box.OnPaint = [&](TComponent&) { ++painted; };
  // The handlers are attached before the first SetBounds. That call changes the size and so raises
  // both events once; the second changes only the position and raises neither.
  box.SetBounds(0, 0, 30, 20);
  box.SetBounds(5, 5, 30, 20);  // a move is no resize
  EXPECT_EQ(resized, 1);
  EXPECT_EQ(painted, 1);
  EXPECT_EQ(box.SurfaceWidth(), 30);
}

TEST_F(ControlsTest, ShortcutTextsGoBothWays) {
  // Each pair is checked in both directions, so the text must have the modifiers in the order that
  // ShortCutToText writes, Shift before Ctrl. VK_F1 + 2 is the F3 key.
  const std::vector<std::pair<std::string, TShortCut>> cases = {
      {"Ctrl+F", TShortCut(scCtrl | 'F')},
      {"Shift+Ctrl+F3", TShortCut(scShift | scCtrl | (VK_F1 + 2))},
      {"Del", VK_DELETE},
      {"Alt+Enter", TShortCut(scAlt | VK_RETURN)},
  };
  for (const auto& [text, shortcut] : cases) {
    EXPECT_EQ(TextToShortCut(text), shortcut) << text;
    EXPECT_EQ(ShortCutToText(shortcut), text);
  }
  // A modifier without a key and an unknown modifier both give 0, which means no shortcut.
  EXPECT_EQ(TextToShortCut("Ctrl+"), 0);
  EXPECT_EQ(TextToShortCut("Hyper+X"), 0);
}

TEST_F(ControlsTest, TheMouseIsWhereTheLastMouseEventAControlTookHappened) {
  form.SetBounds(500, 200, 400, 300);
  auto& panel = form.Create<TPanel>("Panel");
  panel.SetBounds(30, 40, 200, 200);
  auto& image = panel.Create<TImage>("Image");
  image.SetBounds(5, 6, 100, 100);
  // The offsets of all the containers add up: 500 + 30 + 5 + 10 = 545 and 200 + 40 + 6 + 20 = 266.
  // The form adds no border of its own.
  EXPECT_EQ(image.ClientToScreen({10, 20}), (TPoint{545, 266}));
  EXPECT_EQ(image.ScreenToClient({545, 266}), (TPoint{10, 20}));
  EXPECT_EQ(panel.ScreenToClient({545, 266}), (TPoint{15, 26}));
  struct Case {
    const char* name;
    std::function<void()> event;
    TPoint at;
  };
  // The image starts at 535, 246 on the screen and the panel at 530, 240; each event adds its own
  // point, so the press at 1, 2 gives 536, 248. The order matters, because the last case expects
  // the place the wheel event left behind.
  const Case cases[] = {
      {"move", [&] { image.MouseMove(0, 10, 20); }, {545, 266}},
      {"press", [&] { image.MouseDown(TMouseButton::mbLeft, ssLeft, 1, 2); }, {536, 248}},
      {"release", [&] { image.MouseUp(TMouseButton::mbLeft, 0, 3, 4); }, {538, 250}},
      {"wheel", [&] { panel.MouseWheel(0, 120, 7, 8); }, {537, 248}},
      {"a move the hidden control cannot take",
       [&] {
         // A hidden control does not take the move, so the recorded place must stay. The image is
         // shown again afterwards.
         image.SetVisible(false);
         image.MouseMove(0, 90, 90);
         image.SetVisible(true);
       },
       {537, 248}},
  };
  for (const Case& c : cases) {
    c.event();
    EXPECT_EQ(MouseCursorPos(), c.at) << c.name;
  }
}

}  // namespace
}  // namespace ulmar
