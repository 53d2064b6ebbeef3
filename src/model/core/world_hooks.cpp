#include "model/core/world_hooks.h"

#include <memory>
#include <vector>

#include "platform/application/user_service.h"

namespace ulmar {
namespace {
ProtocolHook& Protocol() {
  static ProtocolHook hook;
  return hook;
}
// Walks call the pump for every element: it is called where it lies rather than copied
// first. A hook replaced while it runs (by itself or by what it delivers) is kept until the
// outermost call has returned.
struct PumpState {
  std::unique_ptr<ProcessMessagesHook> hook;
  std::vector<std::unique_ptr<ProcessMessagesHook>> replaced;
  int depth = 0;
  int held = 0;  // ScopedNoPumping alive
};
PumpState& Pump() {
  static PumpState state;
  return state;
}
}  // namespace

void PostProtocolText(const std::string& text) {
  if (ProtocolHook hook = Protocol()) {  // a copy: the hook may replace itself
    hook(text);
  } else {
    User().MessageBox(text, MessageKind::Information, MessageButtons::Ok, "Protokol");
  }
}

void SetProtocolHook(ProtocolHook hook) { Protocol() = std::move(hook); }

void ProcessPendingMessages() {
  PumpState& pump = Pump();
  ProcessMessagesHook* hook = pump.hook.get();
  if (!hook || pump.held > 0) return;
  struct Depth {
    PumpState& pump;
    explicit Depth(PumpState& p) : pump(p) { ++pump.depth; }
    ~Depth() {
      if (--pump.depth == 0) pump.replaced.clear();
    }
  } depth(pump);
  (*hook)();
}

void SetProcessMessagesHook(ProcessMessagesHook hook) {
  PumpState& pump = Pump();
  if (pump.depth > 0 && pump.hook) pump.replaced.push_back(std::move(pump.hook));
  pump.hook = hook ? std::make_unique<ProcessMessagesHook>(std::move(hook)) : nullptr;
}

ScopedNoPumping::ScopedNoPumping() { ++Pump().held; }
ScopedNoPumping::~ScopedNoPumping() { --Pump().held; }

}  // namespace ulmar
