#pragma once
// What the element core hands to the world, which does not exist at this level: protocol
// texts for the main tool, and the processing of the application's pending messages. The
// world installs both; until then protocol texts go to the user service (which records them
// when headless) and there are no messages to process.
#include <functional>
#include <string>

namespace ulmar {

using ProtocolHook = std::function<void(const std::string& text)>;
using ProcessMessagesHook = std::function<void()>;

// A protocol text (message kind 8 to the main tool).
void PostProtocolText(const std::string& text);
// An empty hook restores the default.
void SetProtocolHook(ProtocolHook hook);

// The application processes what is pending, as long element walks let it.
void ProcessPendingMessages();
void SetProcessMessagesHook(ProcessMessagesHook hook);

// While one lives, long walks do not process messages: what is being freed is never seen
// half-freed by a handler.
class ScopedNoPumping {
public:
  ScopedNoPumping();
  ~ScopedNoPumping();
  ScopedNoPumping(const ScopedNoPumping&) = delete;
  ScopedNoPumping& operator=(const ScopedNoPumping&) = delete;
};

}  // namespace ulmar
