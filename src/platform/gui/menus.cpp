/*
 * Builds menus as trees of items and runs the item chosen. The setters store a changed value and
 * end in Notify, which reports the item and the owner of the tree's root; setting the same value
 * again reports nothing. A user's choice comes in through UserClick and a key through
 * ExecuteShortCut, and both refuse an item that is disabled or hidden anywhere up its path before
 * they reach Click.
 */
#include "platform/gui/menus.h"

#include <algorithm>

#include "platform/gui/forms.h"

namespace ulmar {
namespace {

std::string WithoutAccelerator(const std::string& caption) {
  std::string text;
  for (size_t i = 0; i < caption.size(); ++i) {
    // The character after an ampersand is kept as it stands: "&File" gives "File" and "A&&B" gives
    // "A&B". A trailing ampersand stays.
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    text += caption[i];
  }
  return text;
}

}  // namespace

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {
  if (auto* item = dynamic_cast<TMenuItem*>(owner)) {
    parent_ = item;
    item->items_.push_back(this);
  }
}

TMenuItem::~TMenuItem() {
  BeginDestroy();
  if (parent_) {
    auto& list = parent_->items_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // The item has left the list by now, so code reacting to the notice no longer finds it.
    if (!parent_->Destroying()) parent_->Notify();
  }
}

void TMenuItem::Notify() {
  Changed();
  const TMenuItem* root = this;
  while (root->parent_) root = root->parent_;
  if (root->Owner() && !root->Owner()->Destroying()) root->Owner()->Changed();
}

void TMenuItem::SetCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  Notify();
}

void TMenuItem::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Notify();
}

void TMenuItem::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  // SetChecked(false) skips this branch, so the recursion goes one level deep.
  if (checked && RadioItem && parent_)
    for (TMenuItem* other : parent_->items_)
      if (other != this && other->RadioItem && other->GroupIndex == GroupIndex)
        other->SetChecked(false);
  Notify();
}

void TMenuItem::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  Notify();
}

void TMenuItem::SetShortCut(TShortCut shortcut) {
  if (shortcut == shortcut_) return;
  shortcut_ = shortcut;
  Notify();
}

TMenuItem& TMenuItem::Add(const std::string& name, const std::string& caption) {
  TMenuItem& item = Create<TMenuItem>(name);
  item.SetCaption(caption);
  Notify();
  return item;
}

TMenuItem* TMenuItem::Find(const std::string& caption) const {
  const std::string wanted = WithoutAccelerator(caption);
  for (TMenuItem* item : items_)
    if (WithoutAccelerator(item->caption_) == wanted) return item;
  return nullptr;
}

void TMenuItem::ActionChanged(TAction& action) {
  SetCaption(action.Caption());
  SetEnabled(action.Enabled());
  SetChecked(action.Checked());
  SetVisible(action.Visible());
  SetShortCut(action.ShortCut());
}

void TMenuItem::Click() {
  // An OnClick handler takes precedence over the action; when the action runs, AutoCheck is not
  // applied.
  if (Action() && !OnClick) {
    Action()->Execute();
    return;
  }
  if (AutoCheck) SetChecked(!checked_);
  Fire(OnClick, *this);
}

bool TMenuItem::UserClick() {
  // Comes first, so that a state the update changes counts in the tests below.
  if (Action()) Action()->Update();
  for (const TMenuItem* i = this; i; i = i->parent_)
    if (!i->enabled_ || !i->visible_) return false;
  if (IsSeparator() || !items_.empty()) return false;
  Click();
  return true;
}

TMenuItem* TMenuItem::FindShortCut(TShortCut shortcut) {
  if (!enabled_ || !visible_) return nullptr;
  if (Action()) Action()->Update();
  // Zero means no shortcut and must not match; enabled_ is read again because the update may have
  // changed it.
  if (shortcut != 0 && shortcut_ == shortcut && enabled_) return this;
  for (TMenuItem* item : items_)
    if (TMenuItem* found = item->FindShortCut(shortcut)) return found;
  return nullptr;
}

TMenu::TMenu(TComponent* owner) : TComponent(owner), items_(&Create<TMenuItem>("")) {}

bool TMenu::ExecuteShortCut(TShortCut shortcut) {
  TMenuItem* item = items_->FindShortCut(shortcut);
  // The root only holds the items and is not one to run.
  if (!item || item == items_) return false;
  item->Click();
  return true;
}

void TPopupMenu::Popup(int x, int y) {
  // Fires before the menu shows, so a handler can still change the items.
  Fire(OnPopup, *this);
  Gui().Popup(*this, x, y);
}

}  // namespace ulmar
