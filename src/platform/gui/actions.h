#pragma once
// Actions: a named command with a caption, a shortcut, enabling and checking, whose clients
// (buttons, check boxes, menu items) take its state and run it when clicked; action lists
// update their actions and run the one of a shortcut.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gui/component.h"

namespace ulmar {

class TAction;

// A control or a menu item that shows an action: it takes the action's state whenever it
// changes and runs it when clicked. The link goes when either end is freed.
class TActionClient {
public:
  TActionClient() = default;
  TActionClient(const TActionClient&) = delete;
  TActionClient& operator=(const TActionClient&) = delete;
  virtual ~TActionClient();
  TAction* Action() const { return action_; }
  // Takes the new action's state at once.
  void SetAction(TAction* action);
  virtual void ActionChanged(TAction& action) = 0;

private:
  friend class TAction;
  TAction* action_ = nullptr;
};

// A shortcut is a virtual key with the modifier bits above it.
using TShortCut = uint16_t;
constexpr TShortCut scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000;
TShortCut ShortCut(uint16_t key, TShiftState shift);
// "Ctrl+Shift+F", "F5", "Del", ...; an empty text for 0.
std::string ShortCutToText(TShortCut shortcut);
// 0 for a text that names no shortcut.
TShortCut TextToShortCut(const std::string& text);

class TAction : public TComponent {
public:
  explicit TAction(TComponent* owner);
  ~TAction() override;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& hint);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  TShortCut ShortCut() const { return shortcut_; }
  void SetShortCut(TShortCut shortcut);
  int ImageIndex = -1;
  // A checked action of a group other than 0 unchecks the others of its list's group.
  int GroupIndex = 0;
  // Execute toggles Checked first.
  bool AutoCheck = false;

  // Runs OnExecute when the action is enabled; whether it ran. Clients call it, so an
  // action class can add to it.
  virtual bool Execute();
  // Lets OnUpdate set the state.
  void Update();

  TNotifyEvent OnExecute;
  TNotifyEvent OnUpdate;

  void AddClient(TActionClient* client);
  void RemoveClient(TActionClient* client);

private:
  void Notify();

  std::string caption_;
  std::string hint_;
  bool enabled_ = true;
  bool checked_ = false;
  bool visible_ = true;
  TShortCut shortcut_ = 0;
  std::vector<TActionClient*> clients_;
};

// The actions it owns, found by name or shortcut.
class TActionList : public TComponent {
public:
  explicit TActionList(TComponent* owner) : TComponent(owner) {}
  TAction& Add(const std::string& name, const std::string& caption = {});
  std::vector<TAction*> Actions() const;
  TAction* Find(const std::string& name) const;
  // Runs the enabled, visible action of the shortcut; whether there was one.
  bool ExecuteShortCut(TShortCut shortcut);
  void UpdateActions();
};

}  // namespace ulmar
