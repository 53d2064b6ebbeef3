/*
 * Turns argument text into numbers in two steps: a scan of the characters decides whether the
 * whole text has an allowed form, then std::from_chars converts it. The result goes to value only
 * on success, so a caller's default outlives a refused argument.
 */
#include "command_numbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace ulmar {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the run of digits at `at`.
size_t Digits(std::string_view text, size_t at) {
  size_t n = 0;
  while (at + n < text.size() && IsDigit(text[at + n])) ++n;
  return n;
}

}  // namespace

bool ParseWholeArgument(std::string_view text, int lo, int hi, int& value) {
  size_t at = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
  // A lone sign has no digits, and in "12x" the run ends at 2 of 3 characters; both are refused.
  if (Digits(text, at) == 0 || at + Digits(text, at) != text.size()) return false;
  // std::from_chars takes a leading minus but no plus.
  if (text[0] == '+') text.remove_prefix(1);
  // 64 bits hold 3000000000, so it is compared with hi before the cast; a number too long even for
  // them comes back as an error.
  int64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size() || number < lo || number > hi)
    return false;
  value = static_cast<int>(number);
  return true;
}

bool ParseDecimalArgument(std::string_view text, double& value) {
  size_t at = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
  const size_t whole = Digits(text, at);
  at += whole;
  size_t fraction = 0;
  if (at < text.size() && text[at] == '.') {
    fraction = Digits(text, at + 1);
    at += 1 + fraction;
  }
  // "5." and ".5" have a digit and pass; "." has none and fails.
  if (whole + fraction == 0) return false;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    const size_t exponent = Digits(text, at);
    if (exponent == 0) return false;
    at += exponent;
  }
  if (at != text.size()) return false;
  if (text[0] == '+') text.remove_prefix(1);
  double number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number))
    return false;
  value = number;
  return true;
}

}  // namespace ulmar
