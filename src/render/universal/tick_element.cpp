#include "render/universal/tick_element.h"

#include "platform/tick_count.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TTickElement, "UniversalInterpret")

void TTickElement::DescribeProperties(PropertyBuilder<TTickElement>& b) {
  b.Integer<uint32_t>("Interval", &TTickElement::Interval, &TTickElement::Interval);
  b.Boolean("Pause", &TTickElement::Pause, &TTickElement::Pause);
  b.Boolean("Alarm", &TTickElement::GetAlarm, nullptr).StoredNever();
}

void TTickElement::Reset() {
  start_ = last_ = GetTickCount();
  Pause = false;
}

bool TTickElement::GetAlarm() {
  if (Pause) return false;
  const uint64_t now = GetTickCount();
  if (now <= last_ + Interval) return false;
  last_ = now;
  return true;
}

}  // namespace ulmar
