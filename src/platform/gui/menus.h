#pragma once
// Menus: items with a caption, a shortcut, enabling, checking and sub-items, or an action
// whose state they take; the main menu of a form and popup menus.
#include <string>
#include <vector>

#include "platform/gui/actions.h"
#include "platform/gui/component.h"

namespace ulmar {

class TMenuItem : public TComponent, public TActionClient {
public:
  // Made with a menu item as owner, the item is its last sub-item.
  explicit TMenuItem(TComponent* owner);
  ~TMenuItem() override;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  bool IsSeparator() const { return caption_ == "-"; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool Checked() const { return checked_; }
  // A checked radio item unchecks the others of its group among its siblings.
  void SetChecked(bool checked);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  TShortCut ShortCut() const { return shortcut_; }
  void SetShortCut(TShortCut shortcut);
  bool RadioItem = false;
  bool AutoCheck = false;
  int GroupIndex = 0;

  TMenuItem* Parent() const { return parent_; }
  const std::vector<TMenuItem*>& Items() const { return items_; }
  int Count() const { return int(items_.size()); }
  // A new sub-item, owned by this one.
  TMenuItem& Add(const std::string& name, const std::string& caption);
  TMenuItem* Find(const std::string& caption) const;  // by caption without "&"

  void ActionChanged(TAction& action) override;

  // Runs the action or OnClick.
  void Click();
  // The user chooses the item: only an enabled, visible item on an enabled path.
  bool UserClick();
  // The enabled, visible item of the shortcut here or below.
  TMenuItem* FindShortCut(TShortCut shortcut);

  TNotifyEvent OnClick;

private:
  // The item and the menu that shows it learn of the change.
  void Notify();
  std::string caption_;
  bool enabled_ = true;
  bool checked_ = false;
  bool visible_ = true;
  TShortCut shortcut_ = 0;
  TMenuItem* parent_ = nullptr;
  std::vector<TMenuItem*> items_;
};

class TMenu : public TComponent {
public:
  explicit TMenu(TComponent* owner);
  // The root item, whose sub-items the menu shows.
  TMenuItem& Items() { return *items_; }
  const TMenuItem& Items() const { return *items_; }
  // Runs the item of the shortcut; whether there was one.
  bool ExecuteShortCut(TShortCut shortcut);

private:
  TMenuItem* items_;
};

class TMainMenu : public TMenu {
public:
  explicit TMainMenu(TComponent* owner) : TMenu(owner) {}
};

class TPopupMenu : public TMenu {
public:
  explicit TPopupMenu(TComponent* owner) : TMenu(owner) {}
  // OnPopup, then the menu shows at the screen point; the item the user chooses runs.
  void Popup(int x, int y);
  TNotifyEvent OnPopup;
};

}  // namespace ulmar
