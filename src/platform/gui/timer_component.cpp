/*
 * Passes the ticks of its timer on as OnTimer, with the component as sender.
 */
#include "platform/gui/timer_component.h"

namespace ulmar {

TTimerComponent::TTimerComponent(TComponent* owner) : TComponent(owner) {
  timer_.SetOnTimer([this] { Fire(OnTimer, *this); });
}

}  // namespace ulmar
