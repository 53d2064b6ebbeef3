#include "platform/gui/menus.h"

#include <algorithm>

#include "platform/gui/forms.h"

namespace ulmar {
namespace {

std::string WithoutAccelerator(const std::string& caption) {
  std::string text;
  for (size_t i = 0; i < caption.size(); ++i) {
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
  SetAction(nullptr);
  BeginDestroy();
  if (parent_) {
    auto& list = parent_->items_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
}

void TMenuItem::SetCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  Changed();
}

void TMenuItem::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Changed();
}

void TMenuItem::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  if (checked && RadioItem && parent_)
    for (TMenuItem* other : parent_->items_)
      if (other != this && other->RadioItem && other->GroupIndex == GroupIndex)
        other->SetChecked(false);
  Changed();
}

void TMenuItem::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  Changed();
}

void TMenuItem::SetShortCut(TShortCut shortcut) {
  if (shortcut == shortcut_) return;
  shortcut_ = shortcut;
  Changed();
}

TMenuItem& TMenuItem::Add(const std::string& name, const std::string& caption) {
  TMenuItem& item = Create<TMenuItem>(name);
  item.SetCaption(caption);
  return item;
}

TMenuItem* TMenuItem::Find(const std::string& caption) const {
  const std::string wanted = WithoutAccelerator(caption);
  for (TMenuItem* item : items_)
    if (WithoutAccelerator(item->caption_) == wanted) return item;
  return nullptr;
}

void TMenuItem::SetAction(TAction* action) {
  if (action == action_) return;
  if (action_) action_->RemoveClient(this);
  action_ = action;
  if (action_) {
    action_->AddClient(this);
    ActionChanged(*action_);
  }
}

void TMenuItem::ActionChanged(TAction& action) {
  SetCaption(action.Caption());
  SetEnabled(action.Enabled());
  SetChecked(action.Checked());
  SetVisible(action.Visible());
  SetShortCut(action.ShortCut());
}

void TMenuItem::ActionFreed(TAction& action) {
  if (&action == action_) action_ = nullptr;
}

void TMenuItem::Click() {
  if (action_ && !OnClick) {
    action_->Execute();
    return;
  }
  if (AutoCheck) SetChecked(!checked_);
  Fire(OnClick, *this);
}

bool TMenuItem::UserClick() {
  if (action_) action_->Update();
  for (const TMenuItem* i = this; i; i = i->parent_)
    if (!i->enabled_ || !i->visible_) return false;
  if (IsSeparator() || !items_.empty()) return false;
  Click();
  return true;
}

TMenuItem* TMenuItem::FindShortCut(TShortCut shortcut) {
  if (!enabled_ || !visible_) return nullptr;
  if (action_) action_->Update();
  if (shortcut != 0 && shortcut_ == shortcut && enabled_) return this;
  for (TMenuItem* item : items_)
    if (TMenuItem* found = item->FindShortCut(shortcut)) return found;
  return nullptr;
}

TMenu::TMenu(TComponent* owner) : TComponent(owner), items_(&Create<TMenuItem>("")) {}

bool TMenu::ExecuteShortCut(TShortCut shortcut) {
  TMenuItem* item = items_->FindShortCut(shortcut);
  if (!item || item == items_) return false;
  item->Click();
  return true;
}

void TPopupMenu::Popup(int x, int y) {
  Fire(OnPopup, *this);
  Gui().Popup(*this, x, y);
}

}  // namespace ulmar
