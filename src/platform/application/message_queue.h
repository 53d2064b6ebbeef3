#pragma once
// The application's message queue. Any thread may post; the GUI thread takes the messages out
// and delivers them (see application.h). The queue knows nothing of what a message means: the
// parameters are plain integers, and whatever a long parameter names is resolved by whoever
// handles the message.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace ulmar {

// First identifier free for an application's own messages.
constexpr uint32_t WM_APP = 0x8000;

struct TAppMessage {
  uint32_t Msg = 0;
  uintptr_t WParam = 0;
  intptr_t LParam = 0;
};

class MessageQueue {
public:
  using WakeHook = std::function<void()>;
  using DiscardHook = std::function<void(const TAppMessage&)>;

  // A message taken out for delivery. A message sent from another thread carries the
  // sender's waiting state; Complete() releases the sender.
  struct Item {
    struct SendState;
    TAppMessage message;
    std::shared_ptr<SendState> sent;
  };

  MessageQueue() = default;
  ~MessageQueue();  // discards what is still pending
  MessageQueue(const MessageQueue&) = delete;
  MessageQueue& operator=(const MessageQueue&) = delete;

  // Appends a message and wakes the GUI thread. Any thread.
  void Post(const TAppMessage& message);
  // The same, for a message that `discard` frees when it is dropped undelivered: `discard`
  // becomes the discard hook, unless it is that already (none leaves the hook). One lock for both,
  // as a tool posts a message for every step of its progress.
  void Post(const TAppMessage& message, void (*discard)(const TAppMessage&));
  // Queues a message ahead of the posted ones and blocks until the GUI thread has delivered
  // it; returns whether it was handled (false when it was discarded). For threads other than
  // the GUI thread, which delivers its own sent messages directly.
  bool SendAndWait(const TAppMessage& message);

  // The next message to deliver: sent messages first, then posted ones in posting order.
  std::optional<Item> Take();
  // Reports the delivery of a taken item to its sender, if it has one.
  static void Complete(const Item& item, bool handled);

  size_t Pending() const;
  // Whether nothing is pending, without taking the lock.
  bool Empty() const { return count_.load() == 0; }
  // Drops every pending message: posted ones go to the discard hook, senders get false.
  void Clear();
  // Drops the posted messages that `drop` picks, through the discard hook; how many. `drop`
  // runs under the queue's lock: it must not post.
  size_t DropPosted(const std::function<bool(const TAppMessage&)>& drop);
  // Drops one posted message that was taken out and not delivered, through the discard hook.
  void Discard(const TAppMessage& message);

  // Blocks until a message is pending, Wake() is called, or the timeout passes.
  // Returns whether a message is pending.
  bool Wait(std::chrono::milliseconds timeout);
  void Wake();

  // Called on the posting thread after every post and wake, for an event loop to schedule
  // a delivery round. It must be safe to call from any thread.
  void SetWakeHook(WakeHook hook);
  // Called for each posted message that is dropped undelivered, so that its owner can free
  // what the long parameter names.
  void SetDiscardHook(DiscardHook hook);

private:
  void Notify();
  // Under the lock: counts a wake and gives the hook to call once the lock is let go.
  WakeHook CountWake();
  // After the lock: wakes a waiter and calls the hook.
  void Woken(const WakeHook& hook);

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<TAppMessage> posted_;
  std::deque<Item> sent_;
  // How many messages both lists hold, readable without the lock: an interpreter looks
  // after every line, and mostly finds none.
  std::atomic<size_t> count_{0};
  uint64_t wakes_ = 0;
  WakeHook wake_hook_;
  DiscardHook discard_hook_;
};

}  // namespace ulmar
