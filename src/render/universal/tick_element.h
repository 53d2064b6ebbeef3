#pragma once
// Timers: the millisecond alarm the universal renderer repaints by (a 64-bit monotonic
// tick, so it never wraps).
#include <cstdint>
#include <string>

#include "model/core/name_element.h"

namespace ulmar {

class TTickElement : public TOwnerElement {
  ULMAR_CLASS(TTickElement, TOwnerElement)

  uint32_t Interval = 0;  // milliseconds
  bool Pause = false;

  void Reset();
  // True once more than Interval has passed since the last alarm (never while paused).
  bool GetAlarm();

  static void DescribeProperties(PropertyBuilder<TTickElement>& b);

private:
  uint64_t last_ = 0;
  uint64_t start_ = 0;
};

}  // namespace ulmar
