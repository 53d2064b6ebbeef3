#pragma once
// The base of the GUI model: components with a name, an owner that frees them, and one
// peer that a backend attaches to show the component and to hear of every change of its
// state. The model itself shows nothing; without a backend it is the headless GUI that
// tests drive by injecting events.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ulmar {

class TComponent;

// What a backend keeps beside a component. The model tells it of every change and frees it
// with the component; a peer never calls back into a component that is being destroyed.
class TPeer {
public:
  virtual ~TPeer() = default;
  virtual void Changed() = 0;
};

// Keys and mouse buttons as the platform numbers them.
using TShiftState = uint8_t;
constexpr TShiftState ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32,
                      ssDouble = 64;
enum class TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };

constexpr uint16_t VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_ESCAPE = 27, VK_SPACE = 32,
                   VK_PRIOR = 33, VK_NEXT = 34, VK_END = 35, VK_HOME = 36, VK_LEFT = 37, VK_UP = 38,
                   VK_RIGHT = 39, VK_DOWN = 40, VK_INSERT = 45, VK_DELETE = 46, VK_F1 = 112;

// Modal results of forms and buttons.
constexpr int mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6,
              mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10;

using TNotifyEvent = std::function<void(TComponent& sender)>;
using TMouseEvent =
    std::function<void(TComponent& sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TComponent& sender, TShiftState shift, int x, int y)>;
// The wheel turned by `delta` (120 a notch, positive away from the user) over x, y.
using TMouseWheelEvent =
    std::function<void(TComponent& sender, TShiftState shift, int delta, int x, int y)>;
using TKeyEvent = std::function<void(TComponent& sender, uint16_t& key, TShiftState shift)>;
using TKeyPressEvent = std::function<void(TComponent& sender, char& key)>;

// Calls a handler when there is one.
template <class Handler, class... Args>
void Fire(const Handler& handler, Args&&... args) {
  if (handler) handler(std::forward<Args>(args)...);
}

class TComponent {
public:
  explicit TComponent(TComponent* owner = nullptr, std::string name = {});
  virtual ~TComponent();
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int32_t Tag = 0;

  TComponent* Owner() const { return owner_; }
  // Moves the component into another owner's list (none: nobody frees it).
  void SetOwner(TComponent* owner);
  // The components this one frees, in creation order.
  const std::vector<TComponent*>& Components() const { return components_; }
  // The owned component of the name (letter case ignored), searched in this owner only.
  TComponent* FindComponent(const std::string& name) const;

  // A new component of the class, owned (and freed) by this one.
  template <class T, class... Args>
  T& Create(std::string name, Args&&... args) {
    auto* made = new T(this, std::forward<Args>(args)...);
    made->SetName(std::move(name));
    return *made;
  }

  TPeer* Peer() const { return peer_.get(); }
  void SetPeer(std::unique_ptr<TPeer> peer) { peer_ = std::move(peer); }
  // Tells the peer that the state changed; between BeginUpdate and EndUpdate once, at the
  // end, so a control filled with many items is shown anew once.
  void Changed();
  void BeginUpdate() { ++updates_; }
  void EndUpdate();
  bool UpdateLocked() const { return updates_ > 0; }
  bool Destroying() const { return destroying_; }
  // Lives as long as the component, up to the start of its destruction (TComponentRef).
  std::weak_ptr<const void> LifeToken();
  // Called when the component's destruction begins, for those that hold what it holds (a
  // drawing device its bitmap). A watcher must check that it still lives itself.
  void WatchDestruction(std::function<void()> watcher) { watchers_.push_back(std::move(watcher)); }

protected:
  // The start of destruction: the peer goes first, then what this component owns. A class
  // whose members its owned components use calls it at the start of its destructor.
  void BeginDestroy();

private:
  TComponent* owner_ = nullptr;
  std::string name_;
  std::vector<TComponent*> components_;
  std::unique_ptr<TPeer> peer_;
  std::shared_ptr<const int> life_;
  std::vector<std::function<void()>> watchers_;
  bool destroying_ = false;
  int updates_ = 0;
  bool changed_in_update_ = false;
};

// A reference to a component kept by something that the component's owner may outlive or
// not: it reads none once the component's destruction has begun.
template <class T>
class TComponentRef {
public:
  TComponentRef() = default;
  TComponentRef(T* target) { *this = target; }  // NOLINT: a reference converts freely
  TComponentRef& operator=(T* target) {
    target_ = target;
    token_ = target ? target->LifeToken() : std::weak_ptr<const void>();
    return *this;
  }
  T* Get() const { return token_.expired() ? nullptr : target_; }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }

private:
  T* target_ = nullptr;
  std::weak_ptr<const void> token_;
};

}  // namespace ulmar
