#pragma once
// A tool bar: a row of buttons along the top of its container, each showing an action. A
// button takes its action's caption, hint, enabling and checking (it stays down while its
// action is checked) and runs the action when clicked.
#include <string>

#include "platform/gui/controls.h"

namespace ulmar {

class TMenuItem;

class TToolButton : public TControl, public TActionClient {
public:
  explicit TToolButton(TComponent* owner);

  bool Down() const { return down_; }
  void SetDown(bool down);

  // The action, else OnClick.
  void Click() override;
  // The menu whose items the button drops down, none for a plain button.
  virtual TMenuItem* DropdownMenu() const { return nullptr; }
  void ActionChanged(TAction& action) override;

private:
  bool down_ = false;
};

class TToolBar : public TWinControl {
public:
  explicit TToolBar(TComponent* owner);

  // A new button after the last, showing the action.
  TToolButton& AddButton(const std::string& name, TAction& action);
  // A button of every visible action of the list, in the list's order.
  void AddButtons(const TActionList& list);
  // The button whose caption is that (letter case ignored), none when there is none.
  TToolButton* FindButton(const std::string& caption) const;
  int ButtonWidth = 75;

private:
  // Puts the buttons side by side from the left.
  void Arrange();
};

}  // namespace ulmar
