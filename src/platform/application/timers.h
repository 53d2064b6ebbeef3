#pragma once
// Timers of the application: a callback every Interval milliseconds, fired on the GUI thread
// when the application processes its messages and one is due. A due timer fires once however
// late it is; the next interval counts from that firing.
#include <cstdint>
#include <functional>

namespace ulmar {

class TApplication;

class TTimer {
public:
  using Callback = std::function<void()>;

  // Attaches to the current application (see application.h) or to the one given. GUI thread.
  TTimer();
  explicit TTimer(TApplication& application);
  ~TTimer();
  TTimer(const TTimer&) = delete;
  TTimer& operator=(const TTimer&) = delete;

  // Each change restarts the count from now.
  uint32_t Interval() const { return interval_; }
  void SetInterval(uint32_t ms);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  const Callback& OnTimer() const { return on_timer_; }
  void SetOnTimer(Callback callback);

  // A timer runs only when enabled, with a non-zero interval and a callback.
  bool Active() const { return enabled_ && interval_ != 0 && on_timer_ != nullptr; }
  // The tick count at which it is due next (meaningful while active).
  uint64_t DueAt() const { return due_; }

private:
  friend class TApplication;
  void Restart();

  TApplication* application_ = nullptr;
  uint32_t interval_ = 1000;
  bool enabled_ = true;
  Callback on_timer_;
  uint64_t due_ = 0;
};

}  // namespace ulmar
