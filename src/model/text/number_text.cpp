/*
 * Reads numbers from text, answering 0 or false for what does not parse, and formats them at given
 * widths. StringIsFloat and StrToExtended share ParseTolerant, so they accept the same texts. Left
 * padding goes through PadLeft, which leaves a text longer than the width whole.
 */
#include "model/text/number_text.h"

#include <limits>

#include "model/text/text_helpers.h"
#include "platform/numbers/float_text.h"
#include "platform/text/text_case.h"

namespace ulmar {
namespace {

constexpr size_t kFloatTextLimit = 63;

bool ParseTolerant(const std::string& text, long double& value) {
  std::string head = text.substr(0, kFloatTextLimit);
  if (TryStrToFloat(head, value)) return true;
  // The text is tried as it stands first, so the swap cannot spoil one that already parses.
  // "1,234.5" becomes "1.234.5" here and still fails.
  SwapChars(head, '.', ',');
  return TryStrToFloat(head, value);
}

std::string PadLeft(std::string s, int width, char pad) {
  if (width > 0 && s.size() < static_cast<size_t>(width))
    s.insert(0, static_cast<size_t>(width) - s.size(), pad);
  return s;
}

}  // namespace

int32_t StrToLongInt(const std::string& text) {
  int64_t v = 0;
  if (text.empty() || !TryStrToInt(text, v)) return 0;
  // Checked in 64 bits before the cast: 2147483648 gives 0 rather than wrapping to a negative
  // number.
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return 0;
  return static_cast<int32_t>(v);
}

bool StringIsFloat(const std::string& text) {
  long double v = 0;
  return ParseTolerant(text, v);
}

long double StrToExtended(const std::string& text) {
  long double v = 0;
  return ParseTolerant(text, v) ? v : 0;
}

std::string BoolToStr(bool value) { return value ? "TRUE" : "FALSE"; }

bool StrToBool(const std::string& text) { return !text.empty() && AnsiUpperChar(text[0]) == 'T'; }

std::string IntToStrZ(int64_t value, int width, bool zeros) {
  if (!zeros) return PadLeft(IntToStr(value), width, ' ');
  // "%*.*d": at least `width` digits, the sign in front of them.
  const bool negative = value < 0;
  // Negating in unsigned arithmetic keeps the smallest int64_t defined, where -value would
  // overflow.
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : value;
  // The sign is not counted in the width: -5 at width 3 gives "-005".
  std::string digits = PadLeft(std::to_string(magnitude), width, '0');
  return PadLeft(negative ? "-" + digits : digits, width, ' ');
}

std::string IntToPrezStr(int64_t value) {
  std::string result;
  // Runs at least once, so that 0 gives "0".
  do {
    const int64_t group = value % 1000;
    // A group with more digits to its left needs its zeros: 1005 gives "1 005", not "1 5".
    const std::string text = value >= 1000 ? IntToStrZ(group, 3, true) : IntToStr(group);
    result = result.empty() ? text : text + " " + result;
    value /= 1000;
  } while (value > 0);
  return result;
}

std::string DoubleToStr(double value, int width, int decimals) {
  return PadLeft(FloatToFixed(value, decimals), width, ' ');
}

std::string StrToStrSp(const std::string& text, int n) {
  if (n <= 0) return "";
  const auto width = static_cast<size_t>(n);
  if (text.size() >= width) return text.substr(0, width);
  return text + std::string(width - text.size(), ' ');
}

}  // namespace ulmar
