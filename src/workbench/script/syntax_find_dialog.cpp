/*
 * Builds the find and replace dialog in code, keeps its controls consistent and turns their state
 * into one call on the editor buffer. The event handlers only delegate to three rules, which
 * enable or disable controls and leave their check marks alone. Options() then counts a mark on a
 * control that a rule can disable only while that control is enabled. ExecuteOn ties this
 * together: it shows the dialog modally, reads the controls after it closes and searches or
 * replaces according to the button pressed.
 */
#include "workbench/script/syntax_find_dialog.h"

#include "platform/application/user_service.h"

namespace ulmar {
namespace {

// The owner creates the control, so the returned pointer is only for access and must not be
// deleted. Positions count from the owner: a check box at 8, 18 in the group box at 8, 64 lies
// near 16, 82 in the form.
template <class T>
T* Make(TComponent& owner, const char* name, const char* caption, int left, int top, int width,
        int height) {
  T& control = owner.Create<T>(name);
  control.SetCaption(caption);
  control.SetBounds(left, top, width, height);
  return &control;
}

}  // namespace

TSyntaxFindDialog::TSyntaxFindDialog(TComponent* owner) : TForm(owner) {
  SetName("SyntaxFindDialog");
  SetCaption("Find or replace text");
  BorderStyle = TFormBorderStyle::bsSizeToolWin;
  SetBounds(0, 0, 360, 400);
  SetConstraints({360, 400, 0, 400});

  Label1 = Make<TLabel>(*this, "Label1", "Text to find:", 8, 12, 80, 13);
  FindTextComboBox = Make<TComboBox>(*this, "FindTextComboBox", "", 96, 8, 256, 21);
  // Anchored on both sides, the box widens with the form.
  FindTextComboBox->SetAnchors(akLeft | akTop | akRight);
  Label2 = Make<TLabel>(*this, "Label2", "Text to insert:", 8, 40, 80, 13);
  NewTextComboBox = Make<TComboBox>(*this, "NewTextComboBox", "", 96, 36, 256, 21);
  NewTextComboBox->SetAnchors(akLeft | akTop | akRight);

  OptionsGroupBox = Make<TGroupBox>(*this, "OptionsGroupBox", " Options: ", 8, 64, 176, 148);
  CaseCheckBox =
      Make<TCheckBox>(*OptionsGroupBox, "CaseCheckBox", "&Case sensitive", 8, 18, 160, 17);
  WholeWordCheckBox =
      Make<TCheckBox>(*OptionsGroupBox, "WholeWordCheckBox", "&Whole words only", 8, 38, 160, 17);
  NonSpacingCheckBox = Make<TCheckBox>(*OptionsGroupBox, "NonSpacingCheckBox",
                                       "&Ignore non-spacing characters", 8, 58, 160, 17);
  CompressCheckBox =
      Make<TCheckBox>(*OptionsGroupBox, "CompressCheckBox", "Space c&ompression", 8, 78, 160, 17);
  PromptCheckBox =
      Make<TCheckBox>(*OptionsGroupBox, "PromptCheckBox", "&Prompt on replace", 8, 98, 160, 17);
  RECheckBox =
      Make<TCheckBox>(*OptionsGroupBox, "RECheckBox", "&Regular expression", 8, 118, 160, 17);

  DirectionGroupBox = Make<TGroupBox>(*this, "DirectionGroupBox", " Direction: ", 192, 64, 160, 64);
  ForwardRadioButton =
      Make<TRadioButton>(*DirectionGroupBox, "ForwardRadioButton", "Forwar&d", 8, 18, 140, 17);
  BackwardRadioButton =
      Make<TRadioButton>(*DirectionGroupBox, "BackwardRadioButton", "&Backward", 8, 38, 140, 17);
  ScopeGroupBox = Make<TGroupBox>(*this, "ScopeGroupBox", " Scope: ", 192, 132, 160, 64);
  GlobalRadioButton =
      Make<TRadioButton>(*ScopeGroupBox, "GlobalRadioButton", "&Global", 8, 18, 140, 17);
  SelectedRadioButton =
      Make<TRadioButton>(*ScopeGroupBox, "SelectedRadioButton", "&Selected text", 8, 38, 140, 17);
  OriginGroupBox = Make<TGroupBox>(*this, "OriginGroupBox", "Origin: ", 8, 220, 176, 64);
  RadioButton5 =
      Make<TRadioButton>(*OriginGroupBox, "RadioButton5", "&From cursor", 8, 18, 160, 17);
  HomeRadioButton =
      Make<TRadioButton>(*OriginGroupBox, "HomeRadioButton", "From &home position", 8, 38, 160, 17);
  OperationGroupBox =
      Make<TGroupBox>(*this, "OperationGroupBox", " Operation: ", 192, 220, 160, 64);
  SearchRadioButton =
      Make<TRadioButton>(*OperationGroupBox, "SearchRadioButton", "Search only", 8, 18, 140, 17);
  ReplaceRadioButton = Make<TRadioButton>(*OperationGroupBox, "ReplaceRadioButton",
                                          "Search and replace", 8, 38, 140, 17);

  OKButton = Make<TButton>(*this, "OKButton", "OK", 112, 300, 75, 25);
  // A button's ModalResult closes the dialog and becomes what ShowModal returns; ExecuteOn acts
  // only on mrOk and mrYesToAll.
  OKButton->ModalResult = mrOk;
  OKButton->SetDefault(true);
  AllButton = Make<TButton>(*this, "AllButton", "Replace &all", 192, 300, 75, 25);
  AllButton->ModalResult = mrYesToAll;
  CancelButton = Make<TButton>(*this, "CancelButton", "Cancel", 272, 300, 75, 25);
  CancelButton->ModalResult = mrCancel;
  CancelButton->Cancel = true;
  StatusBar1 = &Create<TStatusBar>("StatusBar1");
  StatusBar1->AddPanel("", 50);

  // One choice per group is set before the handlers are attached, so none of them runs on a
  // half-built form. Together they mean a forward search of the whole text from its start, without
  // replacing.
  ForwardRadioButton->SetChecked(true);
  GlobalRadioButton->SetChecked(true);
  HomeRadioButton->SetChecked(true);
  SearchRadioButton->SetChecked(true);

  OnActivate = [this](TComponent& s) { FormActivate(s); };
  SearchRadioButton->OnClick = [this](TComponent& s) { OperationClick(s); };
  ReplaceRadioButton->OnClick = [this](TComponent& s) { OperationClick(s); };
  FindTextComboBox->OnChange = [this](TComponent& s) { FindTextChange(s); };
  RECheckBox->OnClick = [this](TComponent& s) { RegularExpressionClick(s); };
  NonSpacingCheckBox->OnClick = [this](TComponent& s) { RegularExpressionClick(s); };
  // OK and "Replace all" both record the searched text; Cancel has no such handler, so a cancelled
  // text stays out of the history.
  OKButton->OnClick = [this](TComponent& s) { HistoryClick(s); };
  AllButton->OnClick = [this](TComponent& s) { HistoryClick(s); };
}

// This looks only at the operation, so it can enable "Replace all" while the find text is empty.
// ApplyFindTextRule has to run after it to correct that.
void TSyntaxFindDialog::ApplyOperationRule() {
  const bool replace = Replacing();
  NewTextComboBox->SetEnabled(replace);
  Label2->SetEnabled(replace);
  AllButton->SetEnabled(replace);
  PromptCheckBox->SetEnabled(replace);
}

// OK needs a text; "Replace all" needs a text and the replace operation. With "abc" and "Search
// only", OK is enabled and "Replace all" is not.
void TSyntaxFindDialog::ApplyFindTextRule() {
  OKButton->SetEnabled(!FindTextComboBox->Text().empty());
  AllButton->SetEnabled(OKButton->Enabled() && Replacing());
}

// A regular expression rules out space compression, whole words and the choice of direction. Their
// marks survive, so clearing the box brings the earlier choices back.
void TSyntaxFindDialog::ApplyRegularExpressionRule() {
  const bool plain = !RECheckBox->Checked();
  CompressCheckBox->SetEnabled(plain);
  WholeWordCheckBox->SetEnabled(plain);
  ForwardRadioButton->SetEnabled(plain);
  BackwardRadioButton->SetEnabled(plain);
}

// The find text may have been preset before the dialog is shown, so the button states are worked
// out again on activation.
void TSyntaxFindDialog::FormActivate(TComponent&) {
  ApplyOperationRule();
  ApplyFindTextRule();
  FindTextComboBox->SetFocus();
}

void TSyntaxFindDialog::OperationClick(TComponent&) {
  ApplyOperationRule();
  // "Replace all" with nothing to find would replace nothing; it stays off until there is
  // a text, as on activation.
  ApplyFindTextRule();
}

void TSyntaxFindDialog::FindTextChange(TComponent&) { ApplyFindTextRule(); }

void TSyntaxFindDialog::RegularExpressionClick(TComponent&) { ApplyRegularExpressionRule(); }

void TSyntaxFindDialog::HistoryClick(TComponent&) {
  FindTextComboBox->AddHistory(FindTextComboBox->Text());
}

// With "Regular expression" and "Backward" both marked, Backward comes out false, because the
// radio button is disabled by then. The options read without an Enabled test are those that no
// rule here disables.
TSearchOptions TSyntaxFindDialog::Options() const {
  TSearchOptions o;
  o.MatchCase = CaseCheckBox->Checked();
  o.RegularExpression = RECheckBox->Checked();
  o.WholeWord = WholeWordCheckBox->Enabled() && WholeWordCheckBox->Checked();
  o.SpaceCompression = CompressCheckBox->Enabled() && CompressCheckBox->Checked();
  o.Backward = BackwardRadioButton->Enabled() && BackwardRadioButton->Checked();
  o.IgnoreNonSpacing = NonSpacingCheckBox->Checked();
  o.SelectedOnly = SelectedRadioButton->Checked();
  o.FromCursor = RadioButton5->Checked();
  return o;
}

int TSyntaxFindDialog::ExecuteOn(TEditorBuffer& buffer) {
  const int result = ShowModal();
  // Cancel or any other way of closing leaves the buffer untouched.
  if (result != mrOk && result != mrYesToAll) return 0;
  const std::string& pattern = FindTextComboBox->Text();
  const TSearchOptions options = Options();
  // A plain search counts as 1 or 0. OK with "Search and replace" falls through to Replace with
  // the "all" argument false.
  if (result == mrOk && !Replacing()) return buffer.Find(pattern, options) ? 1 : 0;
  TEditorBuffer::Prompt prompt;
  // Without the mark, prompt stays empty and no question is set up.
  if (PromptCheckBox->Checked())
    prompt = [](size_t, const std::string& found) {
      // Whatever is neither Yes nor No becomes Cancel, so an unexpected answer never replaces
      // text.
      switch (Ask("Replace this occurrence of \"" + found + "\"?", MessageButtons::YesNoCancel)) {
        case DialogAnswer::Yes: return TReplaceAnswer::Yes;
        case DialogAnswer::No: return TReplaceAnswer::No;
        default: return TReplaceAnswer::Cancel;
      }
    };
  return buffer.Replace(pattern, NewTextComboBox->Text(), options, result == mrYesToAll, prompt);
}

}  // namespace ulmar
