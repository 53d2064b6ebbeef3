/*
 * Keeps posted and sent messages in two queues under one mutex and hands them out one at a time,
 * sent ones first. A sending thread sleeps on a state it shares with its item until Complete marks
 * it done, so a sent item that was taken must be completed or its sender waits for ever. Hooks are
 * copied under the lock and run after its release, so that they may use the queue themselves.
 */
#include "platform/application/message_queue.h"

#include <utility>
#include <vector>

namespace ulmar {

struct MessageQueue::Item::SendState {
  std::mutex mutex;
  std::condition_variable done_changed;
  bool done = false;
  bool handled = false;
};

MessageQueue::~MessageQueue() { Clear(); }

void MessageQueue::Post(const TAppMessage& message) { Post(message, nullptr); }

void MessageQueue::Post(const TAppMessage& message, void (*discard)(const TAppMessage&)) {
  using Function = void (*)(const TAppMessage&);
  WakeHook hook;
  {
    std::lock_guard lock(mutex_);
    if (discard) {
      // Null when the hook is empty or not a plain function of this type; it is then replaced.
      // Hook and message go in under one lock, so a Clear cannot see the message without its hook.
      const Function* current = discard_hook_.target<Function>();
      if (!current || *current != discard) discard_hook_ = discard;
    }
    posted_.push_back(message);
    count_.fetch_add(1);
    hook = CountWake();
  }
  Woken(hook);
}

bool MessageQueue::SendAndWait(const TAppMessage& message) {
  auto state = std::make_shared<Item::SendState>();
  {
    std::lock_guard lock(mutex_);
    sent_.push_back(Item{message, state});
    count_.fetch_add(1);
  }
  // Notify locks mutex_ itself, so the block above has to end first.
  Notify();
  std::unique_lock lock(state->mutex);
  // The flag also covers a Complete that ran before this wait began.
  state->done_changed.wait(lock, [&] { return state->done; });
  return state->handled;
}

std::optional<MessageQueue::Item> MessageQueue::Take() {
  // Spares an empty queue the lock; a message posted just after this check is found by the next
  // call.
  if (count_.load() == 0) return std::nullopt;
  std::lock_guard lock(mutex_);
  if (!sent_.empty()) {
    Item item = std::move(sent_.front());
    sent_.pop_front();
    count_.fetch_sub(1);
    return item;
  }
  if (!posted_.empty()) {
    Item item{posted_.front(), nullptr};
    posted_.pop_front();
    count_.fetch_sub(1);
    return item;
  }
  return std::nullopt;
}

void MessageQueue::Complete(const Item& item, bool handled) {
  if (!item.sent) return;
  {
    std::lock_guard lock(item.sent->mutex);
    item.sent->done = true;
    item.sent->handled = handled;
  }
  item.sent->done_changed.notify_all();
}

size_t MessageQueue::Pending() const {
  std::lock_guard lock(mutex_);
  return posted_.size() + sent_.size();
}

namespace {

// A message that cannot be freed is dropped all the same, and keeps no other alive.
void DropThrough(const MessageQueue::DiscardHook& discard, const TAppMessage& message) {
  if (!discard) return;
  try {
    discard(message);
  } catch (...) {
  }
}

}  // namespace

void MessageQueue::Clear() {
  std::deque<TAppMessage> posted;
  std::deque<Item> sent;
  DiscardHook discard;
  {
    std::lock_guard lock(mutex_);
    posted.swap(posted_);
    sent.swap(sent_);
    count_.store(0);
    discard = discard_hook_;
  }
  // Waiting senders are released first, with "not handled" as their answer.
  for (const Item& item : sent) Complete(item, false);
  for (const TAppMessage& message : posted) DropThrough(discard, message);
}

size_t MessageQueue::DropPosted(const std::function<bool(const TAppMessage&)>& drop) {
  std::vector<TAppMessage> dropped;
  DiscardHook discard;
  {
    std::lock_guard lock(mutex_);
    std::deque<TAppMessage> kept;
    // `drop` runs with the mutex held, so it must not call the queue. The kept messages stay in
    // order.
    for (const TAppMessage& message : posted_)
      (drop(message) ? dropped.push_back(message) : kept.push_back(message));
    posted_.swap(kept);
    count_.store(posted_.size() + sent_.size());
    discard = discard_hook_;
  }
  for (const TAppMessage& message : dropped) DropThrough(discard, message);
  return dropped.size();
}

void MessageQueue::Discard(const TAppMessage& message) {
  DiscardHook discard;
  {
    std::lock_guard lock(mutex_);
    discard = discard_hook_;
  }
  DropThrough(discard, message);
}

bool MessageQueue::Wait(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  // Compared in the wait below, so that a Wake without a message ends it early, with false as the
  // result.
  const uint64_t wakes = wakes_;
  changed_.wait_for(lock, timeout,
                    [&] { return !posted_.empty() || !sent_.empty() || wakes_ != wakes; });
  return !posted_.empty() || !sent_.empty();
}

void MessageQueue::Wake() { Notify(); }

void MessageQueue::SetWakeHook(WakeHook hook) {
  std::lock_guard lock(mutex_);
  wake_hook_ = std::move(hook);
}

void MessageQueue::SetDiscardHook(DiscardHook hook) {
  std::lock_guard lock(mutex_);
  discard_hook_ = std::move(hook);
}

// Call with mutex_ held; the returned copy is for Woken, after the release.
MessageQueue::WakeHook MessageQueue::CountWake() {
  ++wakes_;
  return wake_hook_;
}

void MessageQueue::Woken(const WakeHook& hook) {
  changed_.notify_all();
  if (hook) hook();
}

void MessageQueue::Notify() {
  WakeHook hook;
  {
    std::lock_guard lock(mutex_);
    hook = CountWake();
  }
  Woken(hook);
}

}  // namespace ulmar
