#pragma once
// The application object: the GUI thread's message queue and its delivery, the hooks that the
// world installs, timers, and the properties of the running program.
//
// Delivery happens only on the main thread. ProcessMessages delivers everything pending,
// including what handlers post while it runs, and may be called again from inside a handler.
// Each message goes first to the message hook; what the hook leaves unhandled is dropped, as
// an application window without a handler of its own would. An error that escapes a handler
// ends that delivery only: it goes to the exception hook, or without one to an error box.
#include <atomic>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

#include "platform/application/message_queue.h"
#include "platform/exception.h"

namespace ulmar {

class TTimer;

// The message that wakes the GUI thread for a queued call (QueueCall).
constexpr uint32_t QueuedCallMessageId = WM_APP + 101;

class TApplication {
public:
  using MessageHook = std::function<void(TAppMessage& message, bool& handled)>;
  using ExceptionHook = std::function<void(const Exception& error)>;

  TApplication();
  ~TApplication();  // discards pending messages; its timers stop
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // Appends a message to the queue. Any thread; wakes the GUI thread.
  void PostMessage(uint32_t msg, uintptr_t wparam, intptr_t lparam);
  // Delivers a message at once through the message hook and returns whether it was handled.
  // From another thread it waits until the GUI thread has delivered it.
  bool SendMessage(uint32_t msg, uintptr_t wparam, intptr_t lparam);

  // Runs `call` on the GUI thread at its next message delivery, calls in queueing order.
  // Any thread; never waits, so a thread that the GUI thread joins cannot block it. A call
  // still queued when the application goes is dropped.
  void QueueCall(std::function<void()> call);

  // Delivers the next pending message; false when there was none. GUI thread only.
  bool ProcessMessage();
  // Delivers pending messages and fires due timers until nothing is left, at most `limit`
  // of them (tests bound handlers that keep posting). Returns how many were delivered or
  // fired. Off the GUI thread it does nothing.
  size_t ProcessMessages(size_t limit = std::numeric_limits<size_t>::max());
  // One step of an event loop: a message, else a due timer, else waits briefly for either.
  void HandleMessage();
  // Runs the loop until Terminate.
  void Run();

  void Terminate();  // any thread
  bool Terminated() const { return terminated_.load(); }

  size_t PendingMessages() const { return queue_.Pending(); }
  // Drops every pending message through the queue's discard hook.
  void ClearMessages() { queue_.Clear(); }
  MessageQueue& Queue() { return queue_; }

  // Hooks and properties belong to the GUI thread.
  const MessageHook& OnMessage() const { return on_message_; }
  void SetOnMessage(MessageHook hook) { on_message_ = std::move(hook); }
  const ExceptionHook& OnException() const { return on_exception_; }
  void SetOnException(ExceptionHook hook) { on_exception_ = std::move(hook); }

  // Reports an error that nothing else caught: to the exception hook, or to an error box
  // with the error's message. The overload without an argument takes the exception being
  // handled; call it from a catch block. It never raises.
  void HandleException(std::exception_ptr error);
  void HandleException();
  void ShowException(const Exception& error);

  // Full path of the executable, in the system's path form.
  const std::string& ExeName() const { return exe_name_; }
  const std::string& Title() const { return title_; }
  void SetTitle(std::string title) { title_ = std::move(title); }
  const std::string& HelpFile() const { return help_file_; }
  void SetHelpFile(std::string file) { help_file_ = std::move(file); }
  const std::string& Hint() const { return hint_; }
  void SetHint(std::string hint) { hint_ = std::move(hint); }
  bool ShowHint() const { return show_hint_; }
  void SetShowHint(bool show) { show_hint_ = show; }
  int32_t HintColor() const { return hint_color_; }
  void SetHintColor(int32_t color) { hint_color_ = color; }
  int32_t HintPause() const { return hint_pause_; }  // milliseconds
  void SetHintPause(int32_t ms) { hint_pause_ = ms; }

private:
  friend class TTimer;
  void AddTimer(TTimer* timer);
  void RemoveTimer(TTimer* timer);
  // Fires the timer that is due longest at `now`, if any.
  bool FireDueTimer(uint64_t now);
  // Milliseconds until the next timer is due, or `cap` when none is due sooner.
  uint64_t MsToNextTimer(uint64_t cap) const;
  bool Deliver(TAppMessage& message);
  void RunQueuedCall();

  MessageQueue queue_;
  MessageHook on_message_;
  ExceptionHook on_exception_;
  std::vector<TTimer*> timers_;
  std::atomic<bool> terminated_{false};
  std::mutex calls_mutex_;
  std::deque<std::function<void()>> calls_;

  std::string exe_name_;
  std::string title_;
  std::string help_file_;
  std::string hint_;
  bool show_hint_ = true;
  int32_t hint_color_ = static_cast<int32_t>(0x80000018u);  // the tooltip background colour
  int32_t hint_pause_ = 500;
};

// The application in use: the process's own, or one that a test installed.
TApplication& Application();

// Installs a fresh application as Application() for its lifetime (tests), restoring the
// previous one.
class ScopedApplication {
public:
  ScopedApplication();
  ~ScopedApplication();
  TApplication& operator*() { return application_; }
  TApplication* operator->() { return &application_; }
  ScopedApplication(const ScopedApplication&) = delete;
  ScopedApplication& operator=(const ScopedApplication&) = delete;

private:
  TApplication application_;
  TApplication* previous_;
};

}  // namespace ulmar
