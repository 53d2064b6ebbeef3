/*
 * Lets several clients share the state of one action and converts shortcuts to and from text. A
 * setter that changes something calls Notify, which passes the action to each attached client.
 * Action and client hold plain pointers to each other, and whichever is destroyed first clears the
 * link. TActionList finds its actions among its components and runs them by shortcut.
 */
#include "platform/gui/actions.h"

#include <algorithm>

#include "platform/text/text_case.h"

namespace ulmar {
namespace {

struct KeyName {
  uint16_t key;
  const char* name;
};

constexpr KeyName kKeyNames[] = {
    {VK_BACK, "BkSp"},   {VK_TAB, "Tab"},    {VK_RETURN, "Enter"}, {VK_ESCAPE, "Esc"},
    {VK_SPACE, "Space"}, {VK_PRIOR, "PgUp"}, {VK_NEXT, "PgDn"},    {VK_END, "End"},
    {VK_HOME, "Home"},   {VK_LEFT, "Left"},  {VK_UP, "Up"},        {VK_RIGHT, "Right"},
    {VK_DOWN, "Down"},   {VK_INSERT, "Ins"}, {VK_DELETE, "Del"},
};

// The order here is the order in the text, so all three give "Shift+Ctrl+Alt+" before the key.
constexpr struct {
  TShortCut bit;
  const char* name;
} kModifiers[] = {{scShift, "Shift+"}, {scCtrl, "Ctrl+"}, {scAlt, "Alt+"}};

// Letters and digits have key codes equal to their ASCII codes. An empty result means that the key
// has no name.
std::string KeyText(uint16_t key) {
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
    return std::string(1, static_cast<char>(key));
  if (key >= VK_F1 && key < VK_F1 + 12) return "F" + std::to_string(key - VK_F1 + 1);
  for (const KeyName& k : kKeyNames)
    if (k.key == key) return k.name;
  return {};
}

}  // namespace

// The mask keeps the low 13 bits, the same ones ShortCutToText reads back as the key.
TShortCut ShortCut(uint16_t key, TShiftState shift) {
  TShortCut result = key & 0x1FFF;
  if (shift & ssShift) result |= scShift;
  if (shift & ssCtrl) result |= scCtrl;
  if (shift & ssAlt) result |= scAlt;
  return result;
}

std::string ShortCutToText(TShortCut shortcut) {
  const std::string key = KeyText(shortcut & 0x1FFF);
  if (key.empty()) return {};
  std::string text;
  for (const auto& m : kModifiers)
    if (shortcut & m.bit) text += m.name;
  return text + key;
}

// Accepts modifiers in any order and case. For "ctrl+shift+s" the first pass strips "ctrl+", the
// second "shift+", and the third finds none, leaving "s" as the key.
TShortCut TextToShortCut(const std::string& text) {
  std::string rest = text;
  TShortCut modifiers = 0;
  for (bool found = true; found;) {
    found = false;
    for (const auto& m : kModifiers) {
      const std::string name = m.name;
      // The strict size test leaves at least one character for the key.
      if (rest.size() > name.size() && SameText(rest.substr(0, name.size()), name)) {
        modifiers |= m.bit;
        rest.erase(0, name.size());
        found = true;
      }
    }
  }
  // Searching through KeyText keeps both directions in agreement: a name added there is understood
  // here as well. Text that names no key gives 0.
  for (uint16_t key = 1; key < 256; ++key) {
    const std::string name = KeyText(key);
    if (!name.empty() && SameText(name, rest)) return modifiers | key;
  }
  return 0;
}

TAction::TAction(TComponent* owner) : TComponent(owner) {}

TAction::~TAction() {
  // Clears the pointers directly, because SetAction would call RemoveClient and change clients_
  // during the loop.
  for (TActionClient* client : clients_) client->action_ = nullptr;
}

TActionClient::~TActionClient() { SetAction(nullptr); }

// A newly attached client is told at once, so it takes on the action's current state. Detaching
// with null makes no such call.
void TActionClient::SetAction(TAction* action) {
  if (action == action_) return;
  if (action_) action_->RemoveClient(this);
  action_ = action;
  if (action_) {
    action_->AddClient(this);
    ActionChanged(*action_);
  }
}

void TAction::Notify() {
  Changed();
  // Iterates over a copy, since a client may attach or detach others while it handles the change.
  std::vector<TActionClient*> clients = clients_;
  for (TActionClient* client : clients) client->ActionChanged(*this);
}

void TAction::SetCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  Notify();
}

void TAction::SetHint(const std::string& hint) {
  if (hint == hint_) return;
  hint_ = hint;
  Notify();
}

void TAction::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Notify();
}

void TAction::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  // Checking one action unchecks the others with its GroupIndex in the same list; 0 means no
  // group. Their calls pass false, so they do not come back into this branch, and their clients
  // are notified before this action's own.
  if (checked && GroupIndex != 0)
    if (auto* list = dynamic_cast<TActionList*>(Owner()))
      for (TAction* other : list->Actions())
        if (other != this && other->GroupIndex == GroupIndex) other->SetChecked(false);
  Notify();
}

void TAction::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  Notify();
}

void TAction::SetShortCut(TShortCut shortcut) {
  if (shortcut == shortcut_) return;
  shortcut_ = shortcut;
  Notify();
}

// Update runs first so that an OnUpdate handler can still enable or disable the action. AutoCheck
// flips the state before OnExecute, which therefore sees the new one.
bool TAction::Execute() {
  Update();
  if (!enabled_) return false;
  if (AutoCheck) SetChecked(!checked_);
  Fire(OnExecute, *this);
  return true;
}

void TAction::Update() { Fire(OnUpdate, *this); }

// A client is stored once, so it hears of each change once.
void TAction::AddClient(TActionClient* client) {
  if (std::find(clients_.begin(), clients_.end(), client) == clients_.end())
    clients_.push_back(client);
}

void TAction::RemoveClient(TActionClient* client) {
  clients_.erase(std::remove(clients_.begin(), clients_.end(), client), clients_.end());
}

TAction& TActionList::Add(const std::string& name, const std::string& caption) {
  TAction& action = Create<TAction>(name);
  action.SetCaption(caption);
  return action;
}

std::vector<TAction*> TActionList::Actions() const {
  std::vector<TAction*> actions;
  for (TComponent* component : Components())
    if (auto* action = dynamic_cast<TAction*>(component)) actions.push_back(action);
  return actions;
}

// A component of that name that is not an action also gives null.
TAction* TActionList::Find(const std::string& name) const {
  return dynamic_cast<TAction*>(FindComponent(name));
}

bool TActionList::ExecuteShortCut(TShortCut shortcut) {
  // Without this test, 0 would match actions whose shortcut is 0.
  if (shortcut == 0) return false;
  for (TAction* action : Actions()) {
    if (action->ShortCut() != shortcut || !action->Visible()) continue;
    action->Update();
    // A disabled match does not end the search; a later action with the same shortcut may still
    // take it. Execute updates the action again, so OnUpdate fires twice here.
    if (action->Enabled()) return action->Execute();
  }
  return false;
}

void TActionList::UpdateActions() {
  for (TAction* action : Actions()) action->Update();
}

}  // namespace ulmar
