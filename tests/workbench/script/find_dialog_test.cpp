/*
 * Checks the find dialog without a screen: its initial state, which controls are enabled together,
 * its history of searched texts and its work on an editor buffer. A responder queued on the
 * headless gui plays the user: ShowModal or ExecuteOn hands it the form, and it sets the controls
 * and clicks a button or returns the modal result itself. Responders therefore have to be queued
 * before the dialog is opened. The questions asked before a replacement are answered from the
 * headless user's own queue.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/application/user_service.h"
#include "workbench/script/syntax_find_dialog.h"

namespace ulmar {
namespace {

// Members are built in this order and destroyed in reverse, so the dialog is made after the
// headless gui and user and goes before them.
class FindDialogTest : public ::testing::Test {
protected:
  ScopedHeadlessGui gui;
  ScopedHeadlessUser user;
  TSyntaxFindDialog dialog;
};

TEST_F(FindDialogTest, HasTheFormAndTheInitialStateOfTheDialog) {
  EXPECT_EQ(dialog.Caption(), "Find or replace text");
  EXPECT_EQ(dialog.Width(), 360);
  EXPECT_EQ(dialog.Height(), 400);
  // Both sizes are pushed past their limits at once: 200 is raised to the minimum of 360, and 600
  // falls back to the only height of 400.
  dialog.UserResize(200, 600);
  EXPECT_EQ(dialog.Width(), 360);   // the minimum width
  EXPECT_EQ(dialog.Height(), 400);  // the fixed height
  EXPECT_TRUE(dialog.ForwardRadioButton->Checked());
  EXPECT_TRUE(dialog.GlobalRadioButton->Checked());
  EXPECT_TRUE(dialog.HomeRadioButton->Checked());
  EXPECT_FALSE(dialog.RadioButton5->Checked());
  EXPECT_TRUE(dialog.SearchRadioButton->Checked());
  for (TCheckBox* box : {dialog.CaseCheckBox, dialog.WholeWordCheckBox, dialog.NonSpacingCheckBox,
                         dialog.CompressCheckBox, dialog.PromptCheckBox, dialog.RECheckBox})
    EXPECT_FALSE(box->Checked()) << box->Name();
  EXPECT_EQ(dialog.OKButton->ModalResult, mrOk);
  // A result other than mrOk lets the caller tell replacing all from a single step.
  EXPECT_EQ(dialog.AllButton->ModalResult, 10);
  EXPECT_EQ(dialog.CancelButton->ModalResult, mrCancel);
  EXPECT_EQ(dialog.CaseCheckBox->Parent(), dialog.OptionsGroupBox);
  EXPECT_EQ(dialog.StatusBar1->Panels().size(), 1u);
}

TEST_F(FindDialogTest, EnablingRulesOverOperationFindTextAndRegularExpression) {
  // Runs the eight combinations, each on a fresh dialog, because clicking the regular expression
  // box toggles it and would carry over to the next round.
  for (bool replace : {false, true})
    for (bool empty : {false, true})
      for (bool re : {false, true}) {
        SCOPED_TRACE(::testing::Message()
                     << "replace " << replace << ", empty " << empty << ", re " << re);
        TSyntaxFindDialog d;
        d.Show();
        d.FindTextComboBox->UserSetText(empty ? "" : "abc");
        (replace ? d.ReplaceRadioButton : d.SearchRadioButton)->UserClick();
        if (re) d.RECheckBox->UserClick();
        EXPECT_EQ(d.NewTextComboBox->Enabled(), replace);
        EXPECT_EQ(d.Label2->Enabled(), replace);
        EXPECT_EQ(d.PromptCheckBox->Enabled(), replace);
        EXPECT_EQ(d.OKButton->Enabled(), !empty);
        EXPECT_EQ(d.AllButton->Enabled(), replace && !empty);
        for (TControl* c : std::vector<TControl*>{d.CompressCheckBox, d.WholeWordCheckBox,
                                                  d.ForwardRadioButton, d.BackwardRadioButton})
          EXPECT_EQ(c->Enabled(), !re) << c->Name();
        // Clicking the non-spacing box applies the same rule from the state of RECheckBox.
        d.RECheckBox->OnClick = nullptr;
        // With its handler removed, the box changes without the rule being applied, so the
        // whole-word box still shows the old state. The click on the non-spacing box then applies
        // it: for re = true the box is now unchecked and whole words become enabled.
        d.RECheckBox->SetChecked(!re);
        EXPECT_EQ(d.WholeWordCheckBox->Enabled(), !re);
        d.NonSpacingCheckBox->UserClick();
        EXPECT_EQ(d.WholeWordCheckBox->Enabled(), re);
      }
}

TEST_F(FindDialogTest, OpeningWithAnEmptyFindTextLeavesOkAndReplaceAllDisabled) {
  // The disabled OK button takes no click, and the responder returns mrNone, so nothing has
  // accepted the dialog and it ends as cancelled.
  gui->QueueResponder([](TForm& f) {
    auto& d = static_cast<TSyntaxFindDialog&>(f);
    EXPECT_FALSE(d.OKButton->Enabled());
    EXPECT_FALSE(d.AllButton->Enabled());
    EXPECT_TRUE(d.FindTextComboBox->Focused());
    EXPECT_FALSE(d.OKButton->UserClick());
    return mrNone;
  });
  EXPECT_EQ(dialog.ShowModal(), mrCancel);
}

TEST_F(FindDialogTest, SearchingTheSameTextTwiceKeepsOneHistoryEntryInFirstPlace) {
  for (const char* text : {"alpha", "beta", "alpha"})
    gui->QueueResponder([text](TForm& f) {
      auto& d = static_cast<TSyntaxFindDialog&>(f);
      d.FindTextComboBox->UserSetText(text);
      d.OKButton->UserClick();
      return mrNone;
    });
  // The third search moves "alpha" back in front of "beta" instead of adding it again.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(dialog.ShowModal(), mrOk);
  EXPECT_EQ(dialog.FindTextComboBox->Items().Items(), (std::vector<std::string>{"alpha", "beta"}));
  EXPECT_EQ(dialog.FindTextComboBox->ItemIndex(), 0);
}

TEST_F(FindDialogTest, ExecuteOnSearchesAndReplacesTheBufferWithTheChosenOptions) {
  TEditorBuffer buffer;
  // The words start at 0, 5, 10 and 15. With case respected, only those at 5 and 15 match "line".
  buffer.SetText("Line line LINE line");
  gui->QueueResponder([](TForm& f) {
    auto& d = static_cast<TSyntaxFindDialog&>(f);
    d.FindTextComboBox->UserSetText("line");
    d.CaseCheckBox->UserClick();
    d.RadioButton5->UserClick();  // from the cursor
    d.BackwardRadioButton->UserClick();
    d.OKButton->UserClick();
    return mrNone;
  });
  // Searching backward from the end at 19, the first match is the word at 15.
  buffer.SetCaret(buffer.Text().size());
  EXPECT_EQ(dialog.ExecuteOn(buffer), 1);
  EXPECT_EQ(buffer.SelStart(), 15u);

  // The case box stays checked from the first run, as the dialog keeps its state between openings.
  gui->QueueResponder([](TForm& f) {
    auto& d = static_cast<TSyntaxFindDialog&>(f);
    d.HomeRadioButton->UserClick();
    d.ForwardRadioButton->UserClick();
    d.ReplaceRadioButton->UserClick();
    d.PromptCheckBox->UserClick();
    d.NewTextComboBox->UserSetText("row");
    EXPECT_TRUE(d.AllButton->UserClick());
    return mrNone;
  });
  // The matches at 5 and 15 are each asked about; Yes replaces the first and No leaves the second,
  // hence two questions and a count of 1.
  user->QueueAnswers({DialogAnswer::Yes, DialogAnswer::No});
  EXPECT_EQ(dialog.ExecuteOn(buffer), 1);
  EXPECT_EQ(buffer.Text(), "Line row LINE line");
  EXPECT_EQ(user->Records().size(), 2u);

  gui->QueueResponder([](TForm&) { return mrCancel; });
  EXPECT_EQ(dialog.ExecuteOn(buffer), 0);
}

// The boxes keep their checks while the regular expression disables them, so Options has to leave
// them out by itself.
TEST_F(FindDialogTest, DisabledOptionsDoNotApplyToARegularExpression) {
  dialog.WholeWordCheckBox->SetChecked(true);
  dialog.BackwardRadioButton->SetChecked(true);
  dialog.RECheckBox->SetChecked(true);
  const TSearchOptions o = dialog.Options();
  EXPECT_TRUE(o.RegularExpression);
  EXPECT_FALSE(o.WholeWord);
  EXPECT_FALSE(o.Backward);
}

}  // namespace
}  // namespace ulmar
