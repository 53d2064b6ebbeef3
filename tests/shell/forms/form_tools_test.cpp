// The form, dialog, frame, control and control-group tools: their script hooks, the modal
// result, dropped files, the routing of a group, what a tool without its window reads, and
// that a freed dialog gets none of its queued messages.
#include <gtest/gtest.h>

#include "shell/controls/script_controls.h"
#include "shell/forms/confirm_dialog.h"
#include "shell/forms/form_tools.h"
#include "shell_test_support.h"

namespace ulmar::test {
namespace {

// Tests form, dialog, frame and control tools by acting on their windows as a user would or by
// posting messages, and then comparing the scripts and messages that were recorded. Some hooks run
// inside the call that causes them, while others wait in the application's queue until Pump, so
// the place of a Pump is part of what a test checks. Recording tools note what reaches them, which
// makes the routing and the order of messages visible.
class FormToolsTest : public ShellTest {};

TEST_F(FormToolsTest, EachHookRunsItsScriptOnceAndResizeAndShowRunItAtOnce) {
  ElementPtr<TFormTool> tool(New<TFormTool>());
  tool->OnShowScript = "show.kel";
  tool->OnResizeScript = "resize.kel";
  tool->OnConstrainedResizeScript = "constrained.kel";
  tool->OnCloseScript = "close.kel";
  tool->SetVisible(true);
  EXPECT_EQ(scripts, std::vector<std::string>{"show.kel"}) << "run before SetVisible returns";
  // The script is told who raised it through the handle of the tool.
  EXPECT_EQ(script_senders[0], tool->Handle());
  scripts.clear();
  tool->SetWidth(500);
  // One change of width runs both hooks, the constrained one first, and no Pump is needed in
  // between.
  EXPECT_EQ(scripts, (std::vector<std::string>{"constrained.kel", "resize.kel"}));
  scripts.clear();
  EXPECT_TRUE(tool->Form()->UserClose()) << "the close query always lets the form close";
  EXPECT_FALSE(tool->GetVisible()) << "the close box hides the form";
  // The close script is looked for after the queue has been pumped, unlike the show and resize
  // scripts above.
  Pump();
  EXPECT_EQ(scripts, std::vector<std::string>{"close.kel"});
  // Without hooks nothing is posted.
  ElementPtr<TFormTool> quiet(New<TFormTool>());
  quiet->SetVisible(true);
  quiet->SetHeight(100);
  quiet->Form()->UserClose();
  Pump();
  // The list was not cleared, so the one entry is still close.kel from the first tool; the quiet
  // tool added nothing.
  EXPECT_EQ(scripts.size(), 1u);
}

TEST_F(FormToolsTest, PropertiesForwardToTheForm) {
  ElementPtr<TFormTool> tool(New<TFormTool>());
  // These are the sizes a new form tool starts with, read before anything is written.
  EXPECT_EQ(tool->GetWidth(), 383);
  EXPECT_EQ(tool->GetHeight(), 263);
  EXPECT_TRUE(tool->Form()->KeyPreview);
  tool->SetPropertyStringByName("Caption", "Mapa");
  tool->SetPropertyStringByName("Left", "40");
  tool->SetPropertyStringByName("StayOnTop", "TRUE");
  EXPECT_EQ(tool->Form()->Caption(), "Mapa");
  EXPECT_EQ(tool->Form()->Left(), 40);
  EXPECT_EQ(tool->Form()->FormStyle, TFormStyle::fsStayOnTop);
  // The property was written as TRUE and reads back as True: the text is parsed and kept as the
  // form's style, not stored as it was given.
  EXPECT_EQ(tool->GetPropertyStringByName("StayOnTop"), "True");
  tool->SetStayOnTop(false);
  EXPECT_FALSE(tool->GetStayOnTop());
  EXPECT_EQ(tool->GetCursor(), 0);
}

TEST_F(FormToolsTest, ThreeFilesDroppedOnAToolFormGiveFourMessages) {
  ElementPtr<TRecordingTool> tool(New<TRecordingTool>());
  // Declared after the tool, so it is destroyed first, while the tool it was given through SetTool
  // still exists.
  TULMARForm form;
  form.SetTool(tool.get());
  form.SetAcceptDropFiles(true);
  form.Show();
  EXPECT_TRUE(form.UserDropFiles({"a.ulm", "b.ulm", "c.ulm"}));
  Pump();
  // There is one message per file in the order of the drop, followed by one with an empty text
  // that ends the batch, so three files give four entries.
  const std::vector<std::pair<int, std::string>> expected{
      {76, "a.ulm"}, {76, "b.ulm"}, {76, "c.ulm"}, {76, ""}};
  EXPECT_EQ(tool->others, expected);
}

TEST_F(FormToolsTest, TheDialogsResultIsItsButtonsAndClosingAnswersStorno) {
  ElementPtr<TUlmarDialog> dialog(New<TUlmarDialog>());
  TUlmarDialog_Form* form = dialog->DialogForm();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->b_OK->ModalResult, 1);
  EXPECT_EQ(form->b_Storno->ModalResult, 2);
  EXPECT_EQ(dialog->GetOKText(), "&OK");
  dialog->SetPropertyStringByName("StornoText", "&Zpět");
  EXPECT_EQ(form->b_Storno->Caption(), "&Zpět");
  // Each case pairs a way of closing the dialog with the result it must give. The cases share one
  // dialog, so DoIt has to set Result again at every showing, for example from 1 after OK to 2
  // after Storno.
  struct Case {
    const char* name;
    HeadlessGui::Responder responder;
    int result;
  };
  const Case cases[] = {
      {"OK", [](TForm& f) { return HeadlessGui::PressEnter(f); }, 1},
      {"Storno", [form](TForm&) { return form->b_Storno->UserClick(), mrNone; }, 2},
      {"close box", [](TForm& f) { return f.UserClose(), mrNone; }, 2},
  };
  for (const Case& c : cases) {
    gui->QueueResponder(c.responder);
    dialog->DoIt();
    EXPECT_EQ(dialog->Result, c.result) << c.name;
    EXPECT_FALSE(form->Visible()) << c.name;
  }
  // The three cases above have already shown the form, so the count is taken here and must not
  // grow during the next DoIt.
  const size_t shown = gui->ModalForms().size();
  // No responder is queued for this call: with the form suppressed, DoIt answers 1, the same as
  // the OK button.
  dialog->DontShowForm = true;
  dialog->DoIt();
  EXPECT_EQ(dialog->Result, 1);
  EXPECT_EQ(gui->ModalForms().size(), shown) << "no window";
}

TEST_F(FormToolsTest, AStatusScriptIsSentOnlyWhenSet) {
  ElementPtr<TUlmarDialog> dialog(New<TUlmarDialog>());
  // Sent while StatusScript is still empty, so two calls leave a single script run.
  dialog->SendStatus();
  dialog->StatusScript = "stav.kel";
  dialog->SendStatus();
  Pump();
  EXPECT_EQ(scripts, std::vector<std::string>{"stav.kel"});
}

TEST_F(FormToolsTest, AFreedDialogGetsNoneOfItsQueuedMessages) {
  // Held as a plain pointer because the test frees the dialog itself, with messages still queued.
  auto* dialog = New<TUlmarDialog>();
  ElementPtr<TRecordingTool> other(New<TRecordingTool>());
  dialog->PostMsg(tm_Show, dialog, nullptr, false);
  dialog->PostMsg(tm_Hide, dialog, nullptr, false);
  TUlmarTextMessage::Create(tm_DropFile, nullptr, dialog, "x.ulm")->Post();
  // Here the dialog is neither of the first two tools named but an additional argument, and the
  // message is dropped all the same. Four of the five messages mention the dialog, so 5 - 4 = 1
  // remains.
  TUlmarMessage::Create(tm_Review, other.get(), other.get(), dialog, false)->Post();
  other->PostMsg(tm_Resize, other.get(), nullptr, false);
  EXPECT_EQ(app->Queue().Pending(), 5u);
  dialog->Free();
  EXPECT_EQ(app->Queue().Pending(), 1u) << "what names the dialog is dropped";
  Pump();
  // The surviving message is the tm_Resize that `other` posted to itself, and it is still
  // delivered after the dialog is gone.
  EXPECT_EQ(other->Kinds(), std::vector<int>{50});
}

TEST_F(FormToolsTest, AControlGroupOffersMessagesToItsToolsButNotBackToTheSender) {
  ElementPtr<TControlGroup> group(New<TControlGroup>());
  auto* first = New<TRecordingTool>();
  auto* second = New<TRecordingTool>();
  group->AddTool(first);
  group->AddTool(second);
  // Sent by `first`, so the group passes over it and offers the message to `second`, which records
  // x = 1.
  TUlmarMouseEvent::Create(tm_MouseDown, first, group.get(), 0, TMouseButton::mbLeft, 1, 1, false)
      ->Post();
  // This one has no sender, so `first` is offered it, handles it and ends the round before
  // `second`; x = 2 appears in `first` alone.
  TUlmarMouseEvent::Create(tm_MouseDown, nullptr, group.get(), 0, TMouseButton::mbLeft, 2, 2, false)
      ->Post();
  Pump();
  EXPECT_EQ(first->seen.size(), 1u) << "never its own message";
  EXPECT_EQ(first->seen[0].x, 2);
  EXPECT_EQ(second->seen.size(), 1u) << "the first sub-tool that handles it ends the round";
  EXPECT_EQ(second->seen[0].x, 1);
  // Showing the group shows its tools, not its form.
  group->SetVisible(true);
  // The group passes the show on by message, so its tools learn of it when the queue is pumped.
  Pump();
  EXPECT_FALSE(group->GetVisible());
  EXPECT_EQ(first->others.back().first, tm_Show);
  // "Konec" asks the group to quit.
  auto* form = static_cast<TControlGroupForm*>(group->Form());
  EXPECT_EQ(form->MainMenu->Items().Items().size(), 2u);
  EXPECT_TRUE(form->QuitAction->Execute());
  // The queue was empty after the last Pump, so the one pending message comes from the quit
  // action, which posts its request and does not act at once.
  EXPECT_EQ(app->Queue().Pending(), 1u);
  Pump();
}

// A sub-tool whose handler fails.
class TFailingTool : public TInterfaceTool {
  ULMAR_CLASS(TFailingTool, TInterfaceTool)
  void On_tm_MouseDown(TUlmarMessage*&, bool&) override { throw Exception("rozbito"); }
};

}  // namespace
// The unnamed namespace is closed before this line and reopened after it, so the macro expands
// directly in ulmar::test, where TFailingTool can still be named.
ULMAR_DEFINE_CLASS(TFailingTool, "test")
namespace {

TEST_F(FormToolsTest, ASubToolsFailureIsContainedButWrittenToTheProtocol) {
  ElementPtr<TControlGroup> group(New<TControlGroup>());
  auto* failing = New<TFailingTool>();
  failing->SetName("Editor");
  auto* next = New<TRecordingTool>();
  // The failing tool is added first so that it is offered the message before `next`. In the other
  // order `next` would handle it and end the round, and the exception would never be thrown.
  group->AddTool(failing);
  group->AddTool(next);
  TUlmarMouseEvent::Create(tm_MouseDown, nullptr, group.get(), 0, TMouseButton::mbLeft, 1, 1, false)
      ->Post();
  Pump();
  EXPECT_EQ(next->Kinds(), std::vector<int>{67}) << "the others are still offered it";
  // An ASSERT, because calling back() on an empty protocol would be undefined behaviour.
  ASSERT_FALSE(Protocol().empty());
  EXPECT_EQ(Protocol().back(), "Chyba nástroje Editor: rozbito");
}

TEST_F(FormToolsTest, ControlsAndFramesGoOntoTheFormTheyAreAddedTo) {
  ElementPtr<TFormTool> tool(New<TFormTool>());
  auto* edit = New<TUlmar_Edit>();
  auto* frame = New<TUlmarFrame>();
  ASSERT_EQ(edit->Control()->Owner(), nullptr) << "the tool's own until placed";
  // ToolToAdd takes the tool's handle as decimal text, which gives the property route to the same
  // placement that AddTool performs for the frame.
  tool->SetPropertyStringByName("ToolToAdd", std::to_string(edit->Handle()));
  tool->AddTool(frame);
  EXPECT_EQ(edit->Control()->Parent(), tool->Form());
  // Placing the control makes the form its owner as well as its parent; before that it had no
  // owner.
  EXPECT_EQ(edit->Control()->Owner(), tool->Form());
  EXPECT_EQ(frame->Frame()->Parent(), tool->Form());
  frame->SetPropertyStringByName("Align", "alClient");
  // With alClient the frame fills the form, so the tool reports the form's width without a width
  // having been written.
  EXPECT_EQ(frame->GetWidth(), tool->Form()->Width());
  edit->SetPropertyStringByName("AnchorRight", "TRUE");
  // Setting AnchorRight adds to the left and top anchors already there and does not replace them.
  EXPECT_EQ(edit->Control()->Anchors(), akLeft | akTop | akRight);
  edit->SetPropertyStringByName("Font_Name", "Courier New");
  EXPECT_EQ(edit->Control()->Font().Name, "Courier New");
}

TEST_F(FormToolsTest, ToolsWithoutTheirWindowReadNothingAndIgnoreWrites) {
  ElementPtr<TControlTool> bare(New<TControlTool>());
  ElementPtr<TUlmarFrame> frame(New<TUlmarFrame>());
  // Deletes the window from under its tool. The loop then covers both situations, a frame tool
  // that lost its window and a bare control tool that has none.
  delete frame->Frame();
  for (TElement* e : {static_cast<TElement*>(bare.get()), static_cast<TElement*>(frame.get())}) {
    e->SetPropertyStringByName("Width", "120");
    e->SetPropertyStringByName("Visible", "TRUE");
    // The 120 written just before is discarded, and reading gives 0 and False, not the written
    // values or an exception.
    EXPECT_EQ(e->GetPropertyStringByName("Width"), "0") << e->GetName();
    EXPECT_EQ(e->GetPropertyStringByName("Visible"), "False") << e->GetName();
  }
  bare->SetPropertyStringByName("Font_Name", "Arial");
  EXPECT_EQ(bare->GetPropertyStringByName("Font_Name"), "");
  EXPECT_EQ(bare->GetPropertyStringByName("Caption"), "");
}

TEST_F(FormToolsTest, ConfirmAsksYesOrNo) {
  // The policy answers in the user's place and decides by the text, so the two different results
  // also show that Confirm passes its question on unchanged.
  user->SetPolicy([](const HeadlessUserService::Record& r) {
    return r.text == "Smazat?" ? DialogAnswer::Yes : DialogAnswer::No;
  });
  EXPECT_TRUE(t_ConfirmDialog::Confirm("Smazat?"));
  EXPECT_FALSE(t_ConfirmDialog::Confirm("Uložit?"));
  EXPECT_EQ(user->Records().back().buttons, MessageButtons::YesNo);
}

}  // namespace
}  // namespace ulmar::test
