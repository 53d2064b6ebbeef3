#pragma once
// The timer as a component of a form: the application's timer, fired from its queue, freed
// with the form that owns it.
#include <cstdint>

#include "platform/application/timers.h"
#include "platform/gui/component.h"

namespace ulmar {

class TTimerComponent : public TComponent {
public:
  explicit TTimerComponent(TComponent* owner);
  uint32_t Interval() const { return timer_.Interval(); }
  void SetInterval(uint32_t ms) { timer_.SetInterval(ms); }
  bool Enabled() const { return timer_.Enabled(); }
  void SetEnabled(bool enabled) { timer_.SetEnabled(enabled); }
  TNotifyEvent OnTimer;

private:
  TTimer timer_;
};

}  // namespace ulmar
