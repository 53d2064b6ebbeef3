#pragma once
// The find and replace dialog of the script window. It collects the text to find, the
// replacement and the options and keeps the history of searched texts; the script window
// reads its controls when it closes and lets the editor buffer search or replace.
#include "platform/gui/editor_buffer.h"
#include "platform/gui/forms.h"

namespace ulmar {

class TSyntaxFindDialog : public TForm {
public:
  explicit TSyntaxFindDialog(TComponent* owner = nullptr);

  // In declaration order.
  TComboBox* FindTextComboBox = nullptr;
  TButton* CancelButton = nullptr;
  TButton* AllButton = nullptr;
  TCheckBox* CaseCheckBox = nullptr;
  TCheckBox* WholeWordCheckBox = nullptr;
  TCheckBox* NonSpacingCheckBox = nullptr;
  TRadioButton* ForwardRadioButton = nullptr;
  TRadioButton* BackwardRadioButton = nullptr;
  TRadioButton* GlobalRadioButton = nullptr;
  TRadioButton* SelectedRadioButton = nullptr;
  TRadioButton* RadioButton5 = nullptr;
  TRadioButton* HomeRadioButton = nullptr;
  TComboBox* NewTextComboBox = nullptr;
  TLabel* Label2 = nullptr;
  TButton* OKButton = nullptr;
  TCheckBox* CompressCheckBox = nullptr;
  TRadioButton* SearchRadioButton = nullptr;
  TRadioButton* ReplaceRadioButton = nullptr;
  TCheckBox* PromptCheckBox = nullptr;
  TCheckBox* RECheckBox = nullptr;
  TLabel* Label1 = nullptr;
  TGroupBox* OptionsGroupBox = nullptr;
  TGroupBox* DirectionGroupBox = nullptr;
  TGroupBox* ScopeGroupBox = nullptr;
  TGroupBox* OriginGroupBox = nullptr;
  TGroupBox* OperationGroupBox = nullptr;
  TStatusBar* StatusBar1 = nullptr;

  // The event handlers.
  void FormActivate(TComponent& sender);
  void OperationClick(TComponent& sender);
  void FindTextChange(TComponent& sender);
  void RegularExpressionClick(TComponent& sender);
  void HistoryClick(TComponent& sender);

  // The options as the controls give them; a disabled option does not apply.
  TSearchOptions Options() const;
  bool Replacing() const { return ReplaceRadioButton->Checked(); }

  // Shows the dialog and does what the user asked on the buffer: the next occurrence found
  // (OK, search only), the next replaced (OK, search and replace), or all of them (Replace
  // all); with "Prompt on replace" each replacement is confirmed in a box. The number found
  // or replaced, 0 when cancelled.
  int ExecuteOn(TEditorBuffer& buffer);

private:
  void ApplyOperationRule();
  void ApplyFindTextRule();
  void ApplyRegularExpressionRule();
};

}  // namespace ulmar
