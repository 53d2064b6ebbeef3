/*
 * Drives forms through a headless GUI in which responders play the user of a modal dialog.
 * ShowModal hands the form to the queued responders in turn, then to the default one, until a
 * modal result is set and the close query agrees. The tests also send keys, sizes and close
 * requests straight to the form and check which events follow. A headless GUI has to exist before
 * the form is built, so each test creates it first.
 */
#include "platform/gui/forms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/paint_box.h"

namespace ulmar {
namespace {

// A dialog with OK (default), Cancel (cancel) and an edit.
struct Dialog {
  // The form comes first because the references below are initialized from controls it creates and
  // owns.
  TForm form;
  TEdit& edit = form.Create<TEdit>("Edit");
  TButton& ok = form.Create<TButton>("OK");
  TButton& cancel = form.Create<TButton>("Cancel");
  Dialog() {
    form.SetName("Dialog");
    ok.ModalResult = mrOk;
    ok.SetDefault(true);
    cancel.ModalResult = mrCancel;
    cancel.Cancel = true;
  }
};

TEST(ModalForm, QueuedRespondersAnswerInOrderThenTheDefaultPressesEnter) {
  ScopedHeadlessGui gui;
  Dialog d;
  std::string seen;
  gui->QueueResponder([&](TForm& form) {
    EXPECT_TRUE(form.Visible());
    EXPECT_TRUE(form.Modal());
    d.edit.UserSetText("typed");
    // The click itself sets the modal result, so the responder returns mrNone to leave it alone.
    // mrAbort would show up as the result if the click were not accepted.
    return d.cancel.UserClick() ? mrNone : mrAbort;
  });
  // A responder can also end the run directly by returning a result, without touching a control.
  gui->QueueResponder([](TForm&) { return mrRetry; });
  EXPECT_EQ(d.form.ShowModal(), mrCancel);
  EXPECT_FALSE(d.form.Visible());
  EXPECT_EQ(d.edit.Text(), "typed");
  EXPECT_EQ(d.form.ShowModal(), mrRetry);
  EXPECT_EQ(d.form.ShowModal(), mrOk);  // no responder left: Enter clicks OK
  d.ok.SetEnabled(false);
  EXPECT_EQ(d.form.ShowModal(), mrCancel);  // Enter does nothing, the window is closed
  // Each of the four runs above is recorded under the form's name.
  EXPECT_EQ(gui->ModalForms(), (std::vector<std::string>(4, "Dialog")));
}

TEST(ModalForm, CloseQueryThatRefusesKeepsTheRunGoing) {
  ScopedHeadlessGui gui;
  Dialog d;
  int queries = 0;
  // The first query counts to 1 and refuses, the second counts to 2 and agrees.
  d.form.OnCloseQuery = [&](TComponent&, bool& can) { can = ++queries > 1; };
  // This must be the default responder, not a queued one, because it has to answer again after the
  // refusal.
  gui->SetDefaultResponder([&](TForm&) {
    d.ok.UserClick();
    return mrNone;
  });
  EXPECT_EQ(d.form.ShowModal(), mrOk);
  EXPECT_EQ(queries, 2);
}

TEST(ModalForm, ClosingTheWindowAsksTheCloseQueryOnceWhenTheRunEnds) {
  ScopedHeadlessGui gui;
  Dialog d;
  int queries = 0, closes = 0;
  d.form.OnCloseQuery = [&](TComponent&, bool&) { ++queries; };
  d.form.OnClose = [&](TComponent&, TCloseAction&) { ++closes; };
  gui->QueueResponder([](TForm& form) {
    // Closing a modal form by its window only sets mrCancel; the form is hidden when the run ends.
    // The query has then been asked already and must not be asked twice.
    EXPECT_TRUE(form.UserClose());
    EXPECT_EQ(form.ModalResult(), mrCancel);
    EXPECT_TRUE(form.Visible());  // until the run ends
    return mrNone;
  });
  EXPECT_EQ(d.form.ShowModal(), mrCancel);
  EXPECT_EQ(queries, 1);
  EXPECT_EQ(closes, 1);
}

TEST(ModalForm, AVisibleFormCannotBeMadeModal) {
  ScopedHeadlessGui gui;
  Dialog d;
  d.form.Show();
  EXPECT_THROW(d.form.ShowModal(), EInvalidOperation);
}

TEST(ModalForm, AResponderThatNeverClosesEndsTheRunWithAnError) {
  ScopedHeadlessGui gui;
  Dialog d;
  d.form.OnCloseQuery = [](TComponent&, bool& can) { can = false; };
  // With a query that refuses each time the run could go on forever, so it gives up with an
  // exception. The form must still come out hidden and no longer modal.
  EXPECT_THROW(d.form.ShowModal(), EInvalidOperation);
  EXPECT_FALSE(d.form.Visible());
  EXPECT_FALSE(d.form.Modal());
}

TEST(FormKeys, EnterAndEscapeClickTheDefaultAndTheCancelButton) {
  ScopedHeadlessGui gui;
  Dialog d;
  std::vector<std::string> clicks;
  d.ok.OnClick = [&](TComponent&) { clicks.push_back("ok"); };
  d.cancel.OnClick = [&](TComponent&) { clicks.push_back("cancel"); };
  EXPECT_FALSE(d.form.UserKeyDown(VK_RETURN, 0));  // a hidden form takes no keys
  d.form.Show();
  d.edit.SetFocus();
  uint16_t swallowed = 0;
  d.edit.OnKeyDown = [&](TComponent&, uint16_t& key, TShiftState) {
    // Setting the key to 0 marks it as handled, which is why UserKeyDown('X') returns true
    // although no button reacts to it.
    if (key == 'X') key = 0, ++swallowed;
  };
  EXPECT_TRUE(d.form.UserKeyDown(VK_RETURN, 0));
  EXPECT_TRUE(d.form.UserKeyDown(VK_ESCAPE, 0));
  EXPECT_TRUE(d.form.UserKeyDown('X', 0));
  EXPECT_EQ(clicks, (std::vector<std::string>{"ok", "cancel"}));
  EXPECT_EQ(swallowed, 1);
}

TEST(FormKeys, ActionShortcutsComeFirst) {
  ScopedHeadlessGui gui;
  TForm form;
  auto& list = form.Create<TActionList>("Actions");
  TAction& find = list.Add("FindAction", "Find");
  find.SetShortCut(TextToShortCut("Ctrl+F"));
  int runs = 0;
  find.OnExecute = [&](TComponent&) { ++runs; };
  form.AddActionList(&list);
  form.Show();
  EXPECT_TRUE(form.UserKeyDown('F', ssCtrl));
  EXPECT_FALSE(form.UserKeyDown('F', 0));
  find.SetEnabled(false);
  // A disabled action does not claim its shortcut, so the key counts as not handled and the run
  // count stays at 1.
  EXPECT_FALSE(form.UserKeyDown('F', ssCtrl));
  EXPECT_EQ(runs, 1);
}

TEST(FormSize, ConstraintsHoldTheSizeAndTheSurfaceFollowsTheClientArea) {
  ScopedHeadlessGui gui;
  TForm form;
  // The order is smallest width and height, then largest width and height. A 0 sets no limit, so a
  // width of 600 is accepted later, while the height is pinned to 400 from both sides.
  form.SetConstraints({360, 400, 0, 400});
  EXPECT_EQ(form.Width(), 360);
  EXPECT_EQ(form.Height(), 400);
  form.UserResize(500, 100);
  EXPECT_EQ(form.Width(), 500);
  EXPECT_EQ(form.Height(), 400);
  // The reference is taken once and stays valid through the resize below.
  TPaintBox& surface = form.Surface();
  EXPECT_EQ(surface.SurfaceWidth(), 500);
  EXPECT_EQ(surface.SurfaceHeight(), 400);
  form.UserResize(600, 400);
  EXPECT_EQ(surface.SurfaceWidth(), 600);
  EXPECT_EQ(&form.Canvas(), &surface.Canvas());
}

TEST(FormShow, ShowAndHideReachTheServiceAndTheEvents) {
  ScopedHeadlessGui gui;
  TForm form;
  std::vector<std::string> events;
  form.OnShow = [&](TComponent&) { events.push_back("show"); };
  form.OnActivate = [&](TComponent&) { events.push_back("activate"); };
  form.OnHide = [&](TComponent&) { events.push_back("hide"); };
  form.OnClose = [&](TComponent&, TCloseAction& a) {
    events.push_back("close");
    // The log already holds "show" and "activate", so the first "close" makes three entries and is
    // refused. The second makes four and goes through.
    if (events.size() == 3) a = TCloseAction::caNone;
  };
  form.Show();
  EXPECT_FALSE(form.UserClose());  // the first close is refused by OnClose
  EXPECT_TRUE(form.Visible());
  EXPECT_TRUE(form.UserClose());
  EXPECT_FALSE(form.Visible());
  EXPECT_EQ(events, (std::vector<std::string>{"show", "activate", "close", "close", "hide"}));
  EXPECT_EQ(gui->ShownCount(), 1);
}

}  // namespace
}  // namespace ulmar
