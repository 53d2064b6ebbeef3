#pragma once
// Timers: the millisecond alarm the universal renderer repaints by (a 64-bit monotonic
// tick, so it never wraps), and a clock-time timer element for scripts.
#include <cstdint>
#include <string>

#include "model/core/name_element.h"
#include "platform/numbers/date_time.h"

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

// Clock time: the alarm fires when two readings are more than one interval apart.
class TTimeElement : public TOwnerElement {
  ULMAR_CLASS(TTimeElement, TOwnerElement)

  int32_t AlarmCount = 0;
  bool MultiAlarm = false;

  void Reset();
  void SetStart(bool) { Reset(); }
  void SetStop(bool);
  // "hours:minutes:seconds.milliseconds"; hours, minutes and milliseconds may be left out.
  std::string GetInterval() const;
  void SetInterval(const std::string& text);
  bool GetAlarm();
  std::string GetTimeStr() const;

  static void DescribeProperties(PropertyBuilder<TTimeElement>& b);

private:
  TDateTime start_ = 0, last_ = 0, interval_ = 0;
};

}  // namespace ulmar
