/*
 * Builds a tool bar from a list of actions and checks the link both ways: a click on a button runs
 * its action, and a change of the action's checked or enabled state shows in the button.
 * Visibility is read when the buttons are added, so the hidden action is switched off before that.
 */
#include <gtest/gtest.h>

#include "platform/gui/forms.h"
#include "platform/gui/tool_bars.h"

namespace ulmar {
namespace {

TEST(ToolBars, ButtonsShowTheirActionsSideBySideAndRunThem) {
  ScopedHeadlessGui gui;
  TForm form;
  auto& list = form.Create<TActionList>("Actions");
  TAction& zoom = list.Add("Zoom", "Lupa");
  TAction& shift = list.Add("Shift", "Posun");
  TAction& hidden = list.Add("Hidden", "Skryto");
  hidden.SetVisible(false);
  int zoomed = 0;
  zoom.OnExecute = [&](TComponent&) { ++zoomed; };
  auto& bar = form.Create<TToolBar>("Bar");
  bar.AddButtons(list);
  form.Show();
  form.UserResize(300, 200);

  ASSERT_EQ(bar.ControlCount(), 2) << "an action that is not visible gets no button";
  EXPECT_EQ(bar.Top(), 0);
  EXPECT_EQ(bar.Width(), 300) << "the bar lies along the top";
  TToolButton* lupa = bar.FindButton("lupa");
  TToolButton* posun = bar.FindButton("Posun");
  ASSERT_TRUE(lupa && posun);
  // The added one turns the comparison into "at most": the buttons may touch but not overlap.
  EXPECT_LT(lupa->Left() + lupa->Width(), posun->Left() + 1) << "side by side, in order";

  EXPECT_TRUE(lupa->UserClick());
  EXPECT_EQ(zoomed, 1);
  shift.SetChecked(true);
  EXPECT_TRUE(posun->Down()) << "a button stays down while its action is checked";
  shift.SetChecked(false);
  EXPECT_FALSE(posun->Down());
  zoom.SetEnabled(false);
  // A disabled action refuses the click, so the count stays at one.
  EXPECT_FALSE(lupa->UserClick());
  EXPECT_EQ(zoomed, 1);
}

}  // namespace
}  // namespace ulmar
