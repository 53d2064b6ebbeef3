#include "model/core/world_hooks.h"

#include "platform/user_service.h"

namespace ulmar {
namespace {
ProtocolHook& Protocol() {
  static ProtocolHook hook;
  return hook;
}
ProcessMessagesHook& Pump() {
  static ProcessMessagesHook hook;
  return hook;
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
  if (ProcessMessagesHook hook = Pump()) hook();
}

void SetProcessMessagesHook(ProcessMessagesHook hook) { Pump() = std::move(hook); }

}  // namespace ulmar
