/*
 * Reads one line through a 1-based cursor: the reading methods take a value at position_ and move
 * past it, the others only move or look. They share the line, the position and the sticky error_,
 * which makes later reads return empty values. Character access goes through Inside and At, which
 * accept positions outside the line, so the cursor may lie beyond either end. DejReal and
 * DejExtended share ReadDecimal, and the quoted-string readers share DejStringPoApostrof.
 */
#include "model/text/line_reader.h"

#include "platform/exception.h"
#include "platform/streams/real48.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace ulmar {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSign(char c) { return c == '+' || c == '-'; }

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

TCtiRadekClass::TCtiRadekClass(std::string line) : line_(std::move(line)) {}

// Nothing else clears error_; going back to the start of the line with ZnovuOdZacatkuRadku keeps
// it set.
void TCtiRadekClass::NovyString(std::string line) {
  line_ = std::move(line);
  position_ = 1;
  error_ = false;
}

bool TCtiRadekClass::KonecRadku() const { return position_ > Length(); }

void TCtiRadekClass::StepVl() {
  if (position_ <= 1)
    error_ = true;
  else
    --position_;
}

void TCtiRadekClass::StepVp() {
  if (position_ >= kLastStepPosition)
    error_ = true;
  else
    ++position_;
}

char TCtiRadekClass::AktualniZnak() const { return At(position_); }

// Adds in 64 bits and clamps, so a huge count cannot overflow position_.
void TCtiRadekClass::MoveBy(int64_t count) {
  const int64_t moved = position_ + count;
  position_ = static_cast<int32_t>(std::clamp<int64_t>(moved, std::numeric_limits<int32_t>::min(),
                                                       std::numeric_limits<int32_t>::max()));
}

void TCtiRadekClass::PreskocMezery() {
  while (Inside(position_) && At(position_) == ' ') ++position_;
}

void TCtiRadekClass::PreskocMnozinu(const TsetOfChar& set) {
  while (Inside(position_) && InSet(set, At(position_))) ++position_;
}

void TCtiRadekClass::JdiNaMnozinu(const TsetOfChar& set) {
  while (Inside(position_) && !InSet(set, At(position_))) ++position_;
}

void TCtiRadekClass::JdiZaZnak(char c) {
  while (Inside(position_) && At(position_) != c) ++position_;
  // Without a match the cursor already stands just past the end and stays there; no error is set.
  if (Inside(position_)) ++position_;
}

char TCtiRadekClass::DejChar() {
  if (error_) return '\0';
  if (!Inside(position_)) {
    error_ = true;
    return '\0';
  }
  const char c = At(position_);
  // At position 254 the character is still returned, but the cursor stays and the error flag goes
  // up, so a caller must not take the flag to mean that nothing was read.
  if (position_ >= kLastStepPosition)
    error_ = true;
  else
    ++position_;
  return c;
}

std::string TCtiRadekClass::DejString(int32_t count) {
  if (error_) return {};
  std::string result;
  // Only the part inside the line is copied, yet the cursor moves by the full count. From position
  // 0 with count 3, first is 1 and end is 3, so two characters are returned and the cursor lands
  // on 3. Running past the end sets no error.
  const int64_t first = std::max<int64_t>(position_, 1);
  const int64_t end = std::min<int64_t>(int64_t{position_} + count, int64_t{Length()} + 1);
  if (first < end) result = line_.substr(first - 1, end - first);
  MoveBy(count);
  return result;
}

std::string TCtiRadekClass::DejStringPos(int32_t, int32_t) { return {}; }

std::string TCtiRadekClass::DejStringPoZnak(char c) {
  if (error_) return {};
  std::string result;
  for (; Inside(position_) && At(position_) != c; ++position_) result += At(position_);
  return result;
}

std::string TCtiRadekClass::DejStringPoMnozinu(const TsetOfChar& set) {
  if (error_) return {};
  std::string result;
  for (; Inside(position_) && !InSet(set, At(position_)); ++position_) result += At(position_);
  return result;
}

std::string TCtiRadekClass::DejStringPoApostrof() {
  if (error_) return {};
  std::string result;
  while (Inside(position_)) {
    const char c = At(position_);
    if (c == '\'') {
      // At gives #0 past the end, so an apostrophe in the last column counts as the closing one.
      if (At(position_ + 1) != '\'') break;  // the closing apostrophe: stay on it
      ++position_;                           // a doubled one stands for itself
    }
    result += c;
    ++position_;
  }
  return result;
}

std::string TCtiRadekClass::DejStringMeziApostrofy() {
  if (error_) return {};
  JdiZaZnak('\'');
  std::string body = DejStringPoApostrof();
  // A missing closing apostrophe is accepted: the body then runs to the end of the line.
  if (At(position_) == '\'') ++position_;
  return body;
}

// Takes either a quoted body or a word up to the next space. For 'it''s' it returns it's with
// quoted set and the cursor after the closing apostrophe.
std::string TCtiRadekClass::DejParametrStr(bool& quoted) {
  quoted = false;
  if (error_) return {};
  const int32_t start = position_;
  if (DejChar() == '\'') {
    std::string body = DejStringPoApostrof();
    if (At(position_) == '\'') ++position_;
    quoted = true;
    return body;
  }
  // Puts the probed character back. If the probe failed, error_ is set and the read below returns
  // an empty string.
  position_ = start;
  return DejStringPoZnak(' ');
}

// Skips to the first sign or digit, so "ab-5c" gives -5 and leaves the cursor on c. Two signs in a
// row, as in "+-3", are an error, but the cursor has passed them and the digits by then.
int32_t TCtiRadekClass::DejInteger() {
  if (error_) return 0;
  while (Inside(position_) && !IsSign(At(position_)) && !IsDigit(At(position_))) ++position_;
  int signs = 0;
  bool negative = false;
  for (; Inside(position_) && IsSign(At(position_)); ++position_) {
    ++signs;
    negative = At(position_) == '-';
  }
  int digits = 0;
  int64_t magnitude = 0;
  constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  for (; Inside(position_) && IsDigit(At(position_)); ++position_) {
    ++digits;
    magnitude = std::min(magnitude * 10 + (At(position_) - '0'), kLimit + 1);  // saturates
  }
  const int64_t value = negative ? -magnitude : magnitude;
  // The range is lopsided like int32_t itself: -2147483648 passes, 2147483648 fails.
  if (digits == 0 || signs > 1 || value < -kLimit || value >= kLimit) {
    error_ = true;
    return 0;
  }
  return static_cast<int32_t>(value);
}

bool TCtiRadekClass::ReadDecimal(long double& value) {
  value = 0;
  if (error_) return false;
  auto in_run = [](char c) { return IsSign(c) || IsDigit(c) || c == '.'; };
  while (Inside(position_) && !in_run(At(position_))) ++position_;
  // The whole run is consumed before it is checked, so "1.5-2" fails as one piece and the cursor
  // ends after the 2.
  std::string run;
  for (; Inside(position_) && in_run(At(position_)); ++position_) run += At(position_);

  // One optional leading sign, digits with at most one point, at least one digit.
  size_t i = 0;
  // The sign is kept apart because from_chars accepts no leading plus; "-.5" is parsed as "0.5"
  // and negated afterwards.
  const bool negative = !run.empty() && run[0] == '-';
  if (!run.empty() && IsSign(run[0])) ++i;
  std::string number;
  bool point = false;
  int digits = 0;
  for (; i < run.size(); ++i) {
    const char c = run[i];
    if (IsDigit(c)) {
      ++digits;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      digits = 0;  // a second sign or point: not a number
      break;
    }
    number += c;
  }
  if (digits > 0) {
    if (number.front() == '.') number.insert(number.begin(), '0');
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value,
                                           std::chars_format::fixed);
    if (ec == std::errc() && end == number.data() + number.size()) {
      if (negative) value = -value;
      return true;
    }
  }
  value = 0;
  error_ = true;
  return false;
}

double TCtiRadekClass::DejReal() {
  long double value = 0;
  if (!ReadDecimal(value)) return 0.0;
  try {
    return Real48::FromExtended(value);
  } catch (const EOverflow&) {  // too large for a 6-byte real: the reader never raises
    error_ = true;
    return 0.0;
  }
}

long double TCtiRadekClass::DejExtended() {
  long double value = 0;
  ReadDecimal(value);
  return value;
}

double TCtiRadekClass::DejDekodovanyReal() {
  if (error_) return 0.0;
  int32_t value = 0;
  for (int i = 0; i < 4; ++i) {
    const int64_t at = int64_t{position_} + i;
    const auto c = static_cast<unsigned char>(At(at));
    if (!Inside(at) || c < '?' || c > '~') {
      error_ = true;
      return 0.0;
    }
    value = value * 64 + (c - '?');
  }
  MoveBy(4);
  return value / 10.0;
}

bool TCtiRadekClass::DejBoolean() {
  while (!error_) {
    // Other characters are skipped. The loop ends when DejChar fails, so a line without a match
    // returns false with the error flag set.
    const char c = AsciiUpper(DejChar());
    if (c == '1' || c == 'A' || c == 'T') return true;
    if (c == '0' || c == 'F' || c == 'N') return false;
  }
  return false;
}

}  // namespace ulmar
