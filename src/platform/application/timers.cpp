/*
 * Registers a timer with its application for its whole lifetime, and moves its due tick whenever a
 * setting changes.
 */
#include "platform/application/timers.h"

#include <utility>

#include "platform/application/application.h"
#include "platform/application/tick_count.h"

namespace ulmar {

TTimer::TTimer() : TTimer(Application()) {}

TTimer::TTimer(TApplication& application) : application_(&application) {
  application_->AddTimer(this);
  Restart();
}

TTimer::~TTimer() {
  if (application_ != nullptr) application_->RemoveTimer(this);
}

void TTimer::SetInterval(uint32_t ms) {
  interval_ = ms;
  Restart();
}

void TTimer::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Restart();
}

void TTimer::SetOnTimer(Callback callback) {
  on_timer_ = std::move(callback);
  Restart();
}

// With an interval of 1000, a restart at tick 5000 makes it due at 6000.
void TTimer::Restart() { due_ = GetTickCount() + interval_; }

}  // namespace ulmar
