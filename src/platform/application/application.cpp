#include "platform/application/application.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/application/main_thread.h"
#include "platform/application/tick_count.h"
#include "platform/application/timers.h"
#include "platform/application/user_service.h"
#include "platform/files/paths.h"

namespace ulmar {
namespace {

// How long an idle loop step sleeps at most; short, so that Terminate and a hand-driven
// clock are noticed soon even when nothing wakes the queue.
constexpr uint64_t kIdleWaitMs = 50;

std::string HostExecutable() {
  std::vector<char> buf(4096);
  const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  return n > 0 ? std::string(buf.data(), static_cast<size_t>(n)) : std::string();
}

// The title defaults to the executable's name without its extension.
std::string DefaultTitle(const std::string& exe_name) {
  const size_t slash = exe_name.find_last_of("\\/");
  std::string name = slash == std::string::npos ? exe_name : exe_name.substr(slash + 1);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

std::atomic<TApplication*> installed{nullptr};

}  // namespace

TApplication::TApplication() {
  const std::string host = HostExecutable();
  if (!host.empty()) exe_name_ = FromHostPath(host);
  title_ = DefaultTitle(exe_name_);
}

TApplication::~TApplication() {
  for (TTimer* timer : timers_) timer->application_ = nullptr;
  queue_.Clear();
}

void TApplication::PostMessage(uint32_t msg, uintptr_t wparam, intptr_t lparam) {
  queue_.Post(TAppMessage{msg, wparam, lparam});
}

bool TApplication::SendMessage(uint32_t msg, uintptr_t wparam, intptr_t lparam) {
  TAppMessage message{msg, wparam, lparam};
  if (!IsMainThread()) return queue_.SendAndWait(message);
  return Deliver(message);
}

void TApplication::QueueCall(std::function<void()> call) {
  {
    std::lock_guard lock(calls_mutex_);
    calls_.push_back(std::move(call));
  }
  queue_.Post(TAppMessage{QueuedCallMessageId, 0, 0});
}

// One wake-up message a queued call: a call whose message the queue dropped runs with the
// next one, or goes with the application.
void TApplication::RunQueuedCall() {
  std::function<void()> call;
  {
    std::lock_guard lock(calls_mutex_);
    if (calls_.empty()) return;
    call = std::move(calls_.front());
    calls_.pop_front();
  }
  try {
    call();
  } catch (...) {
    HandleException(std::current_exception());
  }
}

bool TApplication::Deliver(TAppMessage& message) {
  bool handled = false;
  // A copy: the hook may replace itself while it runs.
  const MessageHook hook = on_message_;
  if (!hook) return false;
  try {
    hook(message, handled);
  } catch (...) {
    HandleException(std::current_exception());
  }
  return handled;
}

bool TApplication::ProcessMessage() {
  if (!IsMainThread()) return false;
  std::optional<MessageQueue::Item> item = queue_.Take();
  if (!item) return false;
  if (item->message.Msg == QueuedCallMessageId && !item->sent) {
    RunQueuedCall();
    return true;
  }
  if (!on_message_ && !item->sent) {
    // Nobody takes messages: a posted one is dropped as the queue drops what it clears, so
    // that what it carries is freed.
    queue_.Discard(item->message);
    return true;
  }
  const bool handled = Deliver(item->message);
  MessageQueue::Complete(*item, handled);
  return true;
}

size_t TApplication::ProcessMessages(size_t limit) {
  if (!IsMainThread()) return 0;
  if (queue_.Empty() && timers_.empty()) return 0;
  // Timers count as due against the time of this call, so that a slow timer handler cannot
  // keep one call busy for ever. The clock is read only when there is a timer: interpreters
  // call this after every line.
  uint64_t now = 0;
  bool timed = false;
  auto timer = [&] {
    if (timers_.empty()) return false;
    if (!timed) now = GetTickCount();
    timed = true;
    return FireDueTimer(now);
  };
  size_t count = 0;
  while (count < limit && (ProcessMessage() || timer())) ++count;
  return count;
}

void TApplication::HandleMessage() {
  if (!IsMainThread()) return;
  if (ProcessMessage() || FireDueTimer(GetTickCount())) return;
  queue_.Wait(std::chrono::milliseconds(MsToNextTimer(kIdleWaitMs)));
}

void TApplication::Run() {
  if (!IsMainThread()) return;
  while (!Terminated()) HandleMessage();
}

void TApplication::Terminate() {
  terminated_.store(true);
  queue_.Wake();
}

void TApplication::HandleException() { HandleException(std::current_exception()); }

void TApplication::HandleException(std::exception_ptr error) {
  if (!error) return;
  const ExceptionHook hook = on_exception_;
  auto report = [&](const Exception& e) {
    if (!hook) {
      ShowException(e);
      return;
    }
    try {
      hook(e);
    } catch (const Exception& inner) {
      ShowException(inner);
    } catch (const std::exception& inner) {
      ShowException(Exception(inner.what()));
    } catch (...) {
      ShowException(Exception("Unknown exception"));
    }
  };
  try {
    try {
      std::rethrow_exception(error);
    } catch (const Exception& e) {
      report(e);
    } catch (const std::exception& e) {
      report(Exception(e.what()));
    } catch (...) {
      report(Exception("Unknown exception"));
    }
  } catch (...) {
    // Even the error box failed. The loop must go on, and a waiting sender be released.
  }
}

void TApplication::ShowException(const Exception& error) {
  User().MessageBox(error.Message(), MessageKind::Error, MessageButtons::Ok, title_);
}

void TApplication::AddTimer(TTimer* timer) { timers_.push_back(timer); }

void TApplication::RemoveTimer(TTimer* timer) { std::erase(timers_, timer); }

bool TApplication::FireDueTimer(uint64_t now) {
  TTimer* due = nullptr;
  for (TTimer* timer : timers_) {
    if (timer->Active() && timer->due_ <= now && (due == nullptr || timer->due_ < due->due_))
      due = timer;
  }
  if (due == nullptr) return false;
  due->Restart();
  // A copy: the callback may free its own timer.
  const TTimer::Callback callback = due->on_timer_;
  try {
    callback();
  } catch (...) {
    HandleException(std::current_exception());
  }
  return true;
}

uint64_t TApplication::MsToNextTimer(uint64_t cap) const {
  const uint64_t now = GetTickCount();
  uint64_t wait = cap;
  for (const TTimer* timer : timers_) {
    if (!timer->Active()) continue;
    wait = std::min(wait, timer->due_ > now ? timer->due_ - now : 0);
  }
  return wait;
}

TApplication& Application() {
  // Never destroyed: messages still queued at exit may name elements already gone.
  static TApplication* const own = new TApplication;
  TApplication* app = installed.load();
  return app != nullptr ? *app : *own;
}

ScopedApplication::ScopedApplication() : previous_(installed.load()) {
  installed.store(&application_);
}

ScopedApplication::~ScopedApplication() { installed.store(previous_); }

}  // namespace ulmar
