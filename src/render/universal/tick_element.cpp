/*
 * Two timers that fire only when polled: an alarm is raised by a GetAlarm call that finds enough
 * time gone. TTickElement counts tick milliseconds and can be paused; TTimeElement compares
 * MessageClock readings and trades its interval with scripts as text. Both measure from last_,
 * which Reset sets to the present, so call Reset before relying on the first alarm.
 */
#include "render/universal/tick_element.h"

#include <cmath>
#include <limits>
#include <vector>

#include "model/core/ulmar_message.h"
#include "platform/application/tick_count.h"
#include "platform/numbers/float_text.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TTickElement, "UniversalInterpret")
ULMAR_DEFINE_CLASS(TTimeElement, "UniversalInterpret")

void TTickElement::DescribeProperties(PropertyBuilder<TTickElement>& b) {
  b.Integer<uint32_t>("Interval", &TTickElement::Interval, &TTickElement::Interval);
  b.Boolean("Pause", &TTickElement::Pause, &TTickElement::Pause);
  b.Boolean("Alarm", &TTickElement::GetAlarm, nullptr).StoredNever();
}

void TTickElement::Reset() {
  start_ = last_ = GetTickCount();
  Pause = false;
}

// The limit itself gives no alarm: with last_ 1000 and Interval 200, tick 1200 is false and 1201
// true. last_ then becomes 1201, so a late poll shifts the next alarm.
bool TTickElement::GetAlarm() {
  if (Pause) return false;
  const uint64_t now = GetTickCount();
  if (now <= last_ + Interval) return false;
  last_ = now;
  return true;
}

// ---- clock time ----

namespace {

// Fields are not padded and the last is a count of milliseconds, not a fraction: 3 s 50 ms gives
// "0:0:3.50".
std::string TimeText(TDateTime t) {
  int h = 0, m = 0, s = 0, ms = 0;
  if (t < 0) t = 0;
  DecodeTime(t, h, m, s, ms);
  return std::to_string(h) + ":" + std::to_string(m) + ":" + std::to_string(s) + "." +
         std::to_string(ms);
}

}  // namespace

void TTimeElement::DescribeProperties(PropertyBuilder<TTimeElement>& b) {
  b.Integer("AlarmCount", &TTimeElement::AlarmCount, nullptr).StoredNever();
  b.Boolean("MultiAlarm", &TTimeElement::MultiAlarm, &TTimeElement::MultiAlarm);
  b.String("Interval", &TTimeElement::GetInterval, &TTimeElement::SetInterval);
  b.Boolean("Alarm", &TTimeElement::GetAlarm, nullptr).StoredNever();
  b.Boolean("Start", nullptr, &TTimeElement::SetStart).Command();
  b.Boolean("Stop", nullptr, &TTimeElement::SetStop).Command();
  b.String("TimeStr", &TTimeElement::GetTimeStr, nullptr).StoredNever();
}

void TTimeElement::Reset() {
  start_ = last_ = MessageClock();
  AlarmCount = 0;
}

// start_ stays, so TimeStr then spans start to stop, until GetAlarm moves last_ again.
void TTimeElement::SetStop(bool) { last_ = MessageClock(); }

std::string TTimeElement::GetInterval() const { return TimeText(interval_); }
std::string TTimeElement::GetTimeStr() const { return TimeText(last_ - start_); }

void TTimeElement::SetInterval(const std::string& text) {
  std::vector<std::string> parts{""};
  for (char c : text) {
    if (c == ':')
      parts.emplace_back();
    else
      parts.back() += c;
  }
  const std::string secondsPart = parts.back();
  parts.pop_back();
  std::string hours, minutes, seconds = secondsPart, millis;
  // Parts are taken from the right: "5:30" is 5 minutes 30 seconds.
  if (!parts.empty()) minutes = parts.back(), parts.pop_back();
  if (!parts.empty()) hours = parts.back();
  if (const size_t dot = secondsPart.find('.'); dot != std::string::npos) {
    seconds = secondsPart.substr(0, dot);
    millis = secondsPart.substr(dot + 1);
  }
  // In order; a bad number leaves it and the ones after it 0.
  int values[4] = {0, 0, 0, 0};
  const std::string* texts[4] = {&hours, &minutes, &seconds, &millis};
  for (int i = 0; i < 4; ++i) {
    if (texts[i]->empty()) continue;
    int64_t v = 0;
    if (!TryStrToInt(*texts[i], v) || v < INT32_MIN || v > INT32_MAX) break;
    values[i] = static_cast<int>(v);
  }
  TDateTime t = 0;
  interval_ = TryEncodeTime(values[0], values[1], values[2], values[3], t) ? t : 0;
}

// last_ moves on every call, fired or not, so polls closer together than the interval never add up
// to an alarm.
bool TTimeElement::GetAlarm() {
  const TDateTime now = MessageClock();
  const TDateTime elapsed = now - last_;
  last_ = now;
  if (elapsed <= interval_) return false;
  if (MultiAlarm) {
    // With a 1 s interval and 2.6 s elapsed, n is 3; the alarm returned now uses one, so
    // AlarmCount grows by 2.
    const double n = std::round(elapsed / interval_);
    if (std::isfinite(n) && n + AlarmCount <= std::numeric_limits<int32_t>::max())
      AlarmCount += static_cast<int32_t>(n);
    AlarmCount -= 1;
  }
  return true;
}

}  // namespace ulmar
