/*
 * Holds the state of the standard controls and the rules by which user input and program code
 * change it. UserSetText and the UserClick methods refuse input when CanReceiveInput does, then go
 * on through setters, Click or the control's action. SetDefault and the SetChecked methods ignore
 * an unchanged value and store a new one before calling Changed, so whoever is told reads the new
 * state.
 */
#include <algorithm>

#include "platform/gui/controls.h"
#include "platform/gui/forms.h"

namespace ulmar {

TLabel::TLabel(TComponent* owner) : TControl(owner) { SetBounds(0, 0, 65, 13); }

TButton::TButton(TComponent* owner) : TControl(owner) {
  SetBounds(0, 0, 75, 25);
  SetTabStop(true);
}

void TButton::SetDefault(bool value) {
  if (value == default_) return;
  default_ = value;
  Changed();
}

void TButton::Click() {
  // The form learns its result first, so that a handler may still take it back.
  if (ModalResult != mrNone)
    if (TForm* form = ParentForm()) form->SetModalResult(ModalResult);
  // A handler in OnClick takes precedence; the action runs itself only when there is none.
  if (Action() && !OnClick)
    Action()->Execute();
  else
    TControl::Click();
}

void TButton::ActionChanged(TAction& action) {
  SetCaption(action.Caption());
  SetEnabled(action.Enabled());
  SetVisible(action.Visible());
  SetHint(action.Hint());
}

TEdit::TEdit(TComponent* owner) : TControl(owner) {
  SetBounds(0, 0, 121, 21);
  SetColor(clWindow);
  SetTabStop(true);
}

bool TEdit::UserSetText(const std::string& text) {
  if (!CanReceiveInput() || ReadOnly) return false;
  // MaxLength counts bytes and 0 means no limit: with 3, abcd is stored as abc and the call still
  // returns true.
  SetText(MaxLength > 0 && text.size() > size_t(MaxLength) ? text.substr(0, MaxLength) : text);
  return true;
}

TMemo::TMemo(TComponent* owner) : TEdit(owner) { SetBounds(0, 0, 185, 89); }

// CR LF, a lone CR and a lone LF each end one line, and an end at the very end of the text adds no
// empty line. So a CR LF CR LF b gives a, an empty line and b, while a CR LF gives just a.
std::vector<std::string> TMemo::Lines() const {
  std::vector<std::string> lines;
  const std::string& text = Text();
  if (text.empty()) return lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// The last line gets its CR LF too; without it a trailing empty line would be lost when Lines
// splits the text again.
void TMemo::SetLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  SetText(text);
}

void TMemo::AddLine(const std::string& line) { SetText(Text() + line + "\r\n"); }

void TMemo::UserSetCaret(int line, int column) {
  line = std::max(line, 1);
  column = std::max(column, 1);
  // Reporting the same place again fires nothing; positions count from 1, and lower values are
  // raised to it before the comparison.
  if (line == caret_line_ && column == caret_column_) return;
  caret_line_ = line;
  caret_column_ = column;
  Fire(OnCaretChange, *this);
}

TCheckBox::TCheckBox(TComponent* owner) : TControl(owner) {
  SetBounds(0, 0, 97, 17);
  SetTabStop(true);
}

void TCheckBox::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  Changed();
  // A change made by program code counts as a click too.
  Click();
}

bool TCheckBox::UserClick() {
  if (!CanReceiveInput()) return false;
  if (Action() && !OnClick) {
    Action()->Execute();  // the action's state comes back through ActionChanged
  } else {
    SetChecked(!checked_);
  }
  return true;
}

void TCheckBox::ActionChanged(TAction& action) {
  SetCaption(action.Caption());
  SetEnabled(action.Enabled());
  SetVisible(action.Visible());
  // The field is set directly because SetChecked would also call Click, turning the action's
  // report of its state into a new click.
  if (checked_ != action.Checked()) {
    checked_ = action.Checked();
    Changed();
  }
}

void TRadioButton::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  // The other radio buttons of the same parent are cleared through their field, so they are
  // redrawn without a Click of their own. This happens before this button's Click, whose handler
  // thus finds one checked button in the group.
  if (checked && Parent())
    for (TControl* sibling : Parent()->Controls())
      if (auto* radio = dynamic_cast<TRadioButton*>(sibling); radio && radio != this) {
        if (!radio->checked_) continue;
        radio->checked_ = false;
        radio->Changed();
      }
  Changed();
  if (checked) Click();
}

bool TRadioButton::UserClick() {
  if (!CanReceiveInput()) return false;
  // SetChecked would return early on a button already on, so its click is passed on directly.
  if (checked_)
    Click();
  else
    SetChecked(true);
  return true;
}

TGroupBox::TGroupBox(TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, 185, 105); }

TPanel::TPanel(TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, 185, 41); }

}  // namespace ulmar
