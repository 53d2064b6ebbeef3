/*
 * Lays out action buttons in a row and keeps each in step with its action. AddButton creates the
 * button, binds the action and rearranges the row; ActionChanged copies the action's state into
 * the button.
 */
#include "platform/gui/tool_bars.h"

#include "platform/text/text_case.h"

namespace ulmar {

TToolButton::TToolButton(TComponent* owner) : TControl(owner) { SetBounds(0, 0, 75, 22); }

void TToolButton::SetDown(bool down) {
  if (down == down_) return;
  down_ = down;
  Changed();
}

// Executes the action directly only while OnClick is unset; otherwise TControl::Click handles it.
void TToolButton::Click() {
  if (Action() && !OnClick)
    Action()->Execute();
  else
    TControl::Click();
}

void TToolButton::ActionChanged(TAction& action) {
  SetCaption(action.Caption());
  SetHint(action.Hint());
  SetEnabled(action.Enabled());
  SetVisible(action.Visible());
  SetDown(action.Checked());
}

TToolBar::TToolBar(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 200, 26);
  SetAlign(TAlign::alTop);
}

TToolButton& TToolBar::AddButton(const std::string& name, TAction& action) {
  auto& button = Create<TToolButton>(name);
  button.SetAction(&action);
  Arrange();
  return button;
}

void TToolBar::AddButtons(const TActionList& list) {
  for (TAction* action : list.Actions())
    if (action->Visible()) AddButton("tb_" + action->Name(), *action);
}

TToolButton* TToolBar::FindButton(const std::string& caption) const {
  for (TControl* control : Controls())
    if (auto* button = dynamic_cast<TToolButton*>(control);
        button && AnsiSameText(button->Caption(), caption))
      return button;
  return nullptr;
}

// At a width of 75 the buttons start at 2, 78 and 154. Other controls are skipped, and a changed
// ButtonWidth shows only after the next AddButton.
void TToolBar::Arrange() {
  int x = 2;
  for (TControl* control : Controls()) {
    if (!dynamic_cast<TToolButton*>(control)) continue;
    control->SetBounds(x, 2, ButtonWidth, Height() - 4);
    x += ButtonWidth + 1;
  }
}

}  // namespace ulmar
