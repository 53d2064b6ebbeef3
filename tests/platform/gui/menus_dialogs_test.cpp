/*
 * Drives menus, common dialogs and timers through their models, with no real window system behind
 * them. The menu and dialog tests take a scoped headless GUI, which records the popups and dialogs
 * asked for and answers the dialogs from queued responders. The timer test needs no GUI but a
 * hand-moved clock and an application whose queue it pumps. Those scoped objects are declared
 * before the forms, so that they outlive them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/application/application.h"
#include "platform/application/tick_count.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/forms.h"
#include "platform/gui/menus.h"
#include "platform/gui/timer_component.h"

namespace ulmar {
namespace {

TEST(Menus, ShortcutsRunEnabledItemsAndRadioItemsExcludeEachOther) {
  ScopedHeadlessGui gui;
  TForm form;
  auto& menu = form.Create<TMainMenu>("Menu");
  form.SetMenu(&menu);
  TMenuItem& file = menu.Items().Add("File", "&File");
  TMenuItem& open = file.Add("Open", "&Open...");
  open.SetShortCut(TextToShortCut("Ctrl+O"));
  int opened = 0;
  open.OnClick = [&](TComponent&) { ++opened; };
  TMenuItem& a = file.Add("A", "A");
  TMenuItem& b = file.Add("B", "B");
  a.RadioItem = b.RadioItem = true;
  form.Show();
  // The shortcut and the click each run the handler once, which makes the 2 checked below; the two
  // attempts under the disabled parent add nothing.
  EXPECT_TRUE(form.UserKeyDown('O', ssCtrl));
  EXPECT_TRUE(open.UserClick());
  file.SetEnabled(false);  // a disabled parent closes the path
  EXPECT_FALSE(open.UserClick());
  EXPECT_FALSE(form.UserKeyDown('O', ssCtrl));
  EXPECT_EQ(opened, 2);
  a.SetChecked(true);
  // Both are radio items under one parent, so checking B clears A.
  b.SetChecked(true);
  EXPECT_FALSE(a.Checked());
  // Find takes the caption as the user reads it, without the ampersand of "&Open...".
  EXPECT_EQ(file.Find("Open..."), &open);
  EXPECT_FALSE(file.UserClick());  // an item with sub-items only opens
}

TEST(Menus, PopupMenusGoToTheServiceAfterOnPopup) {
  ScopedHeadlessGui gui;
  TForm form;
  form.Show();
  auto& popup = form.Create<TPopupMenu>("Context");
  auto& edit = form.Create<TEdit>("Edit");
  int before = 0;
  popup.OnPopup = [&](TComponent&) { ++before; };
  // Without a menu on the control the request is refused and OnPopup stays silent.
  EXPECT_FALSE(edit.UserContextMenu(1, 1));
  edit.PopupMenu = &popup;
  EXPECT_TRUE(edit.UserContextMenu(1, 1));
  EXPECT_EQ(before, 1);
  EXPECT_EQ(gui->Popups(), (std::vector<std::string>{"Context"}));
}

TEST(Dialogs, TheResponderFillsAnAcceptedDialogAndTheDefaultCancels) {
  ScopedHeadlessGui gui;
  TForm form;
  auto& open = form.Create<TOpenDialog>("Open");
  auto& color = form.Create<TColorDialog>("Color");
  // One responder answers one dialog. The first Execute below must be the open dialog's, since the
  // cast relies on it; the colour dialog then finds the queue empty and is cancelled.
  gui->QueueDialogResponder([](TCommonDialog& d) {
    static_cast<TOpenDialog&>(d).FileName = "C:\\data\\model.kel";
    return true;
  });
  EXPECT_TRUE(open.Execute());
  EXPECT_EQ(open.FileName, "C:\\data\\model.kel");
  EXPECT_FALSE(color.Execute());
  EXPECT_EQ(gui->Dialogs(), (std::vector<std::string>{"open", "color"}));
}

TEST(Dialogs, FileFiltersSplitIntoDescriptionsAndMasks) {
  // The text splits at each bar into pairs of description and masks: five parts give two pairs,
  // and "Odd", which has no masks, is dropped.
  const auto filters = ParseFileFilter("Scripts|*.kel;*.kls|All files|*.*|Odd");
  ASSERT_EQ(filters.size(), 2u);
  EXPECT_EQ(filters[0].Description, "Scripts");
  EXPECT_EQ(filters[0].Masks, (std::vector<std::string>{"*.kel", "*.kls"}));
  EXPECT_EQ(filters[1].Masks, (std::vector<std::string>{"*.*"}));
  EXPECT_TRUE(ParseFileFilter("").empty());
}

TEST(Timers, ATimerOfAFormFiresFromTheQueueUntilTheFormIsFreed) {
  // The clock starts at 1000, so with an interval of 100 the timer is due at 1100: nothing fires
  // at 1050, and one event does at 1110.
  ScopedManualTickClock clock{1000};
  ScopedApplication app;
  int fired = 0;
  {
    TForm form;
    auto& timer = form.Create<TTimerComponent>("Timer");
    timer.SetInterval(100);
    timer.OnTimer = [&](TComponent&) { ++fired; };
    clock->Advance(50);
    Application().ProcessMessages();
    EXPECT_EQ(fired, 0);
    clock->Advance(60);
    Application().ProcessMessages();
    EXPECT_EQ(fired, 1);
    timer.SetEnabled(false);
    // Two whole intervals pass while the timer is off, and none of them is made up for.
    clock->Advance(200);
    Application().ProcessMessages();
    EXPECT_EQ(fired, 1);
    // Switched on again so that the timer is running when the form goes; otherwise the silence
    // after the 500 ticks would prove nothing.
    timer.SetEnabled(true);
  }
  clock->Advance(500);
  Application().ProcessMessages();
  EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace ulmar
