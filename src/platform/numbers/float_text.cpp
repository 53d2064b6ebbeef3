/*
 * Turns floats and integers into text and back. Both float writers take decimal digits and an
 * exponent from std::to_chars and place the separator and zeros themselves. Reading goes the other
 * way: Normalise checks the grammar and rewrites the text for std::from_chars, and ParseFloat
 * settles values outside the type's range. The Try functions report failure by returning false and
 * leave the caller's value alone; the StrTo functions throw EConvertError or return the fallback.
 */
#include "platform/numbers/float_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "platform/numbers/number_format.h"

namespace ulmar {
namespace {

// Digits and decimal exponent of a value rounded to 15 significant digits.
template <class Float>
std::string GeneralForm(Float value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  // Negative zero ends here too and loses its sign.
  if (value == 0) return "0";
  char buf[64];
  // One digit before the point and 14 after it make 15. Rounding happens here, before the notation
  // is chosen, so 999999999999999.9 becomes 1E15.
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
  std::string_view sci(buf, static_cast<size_t>(res.ptr - buf));  // "-d.ddddE+xx"
  const bool negative = sci.front() == '-';
  if (negative) sci.remove_prefix(1);
  const size_t e = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, e))
    if (c != '.') digits += c;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  int exponent = 0;
  // from_chars does not accept a leading '+', so it is skipped.
  std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+'), sci.data() + sci.size(), exponent);

  const char sep = DecimalSeparator();
  std::string out = negative ? "-" : "";
  if (exponent >= -5 && exponent < 15) {
    if (exponent < 0) {
      out += '0';
      out += sep;
      // 0.00012 has the digits "12" and exponent -4, so three zeros follow the separator.
      out.append(static_cast<size_t>(-exponent - 1), '0');
      out += digits;
    } else {
      // 1234.5 has exponent 3 and so four whole digits; 1200 has only the digits "12" left and
      // gets its two zeros back.
      const size_t whole = static_cast<size_t>(exponent) + 1;
      if (digits.size() <= whole) {
        out += digits;
        out.append(whole - digits.size(), '0');
      } else {
        out.append(digits, 0, whole);
        out += sep;
        out.append(digits, whole);
      }
    }
  } else {
    out += digits[0];
    if (digits.size() > 1) {
      out += sep;
      out.append(digits, 1);
    }
    out += 'E';
    out += std::to_string(exponent);
  }
  return out;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Checks the grammar and rewrites the text into what from_chars reads ("-12.5e3").
bool Normalise(std::string_view text, std::string& out) {
  size_t i = 0, n = text.size();
  while (i < n && text[i] == ' ') ++i;
  while (n > i && text[n - 1] == ' ') --n;
  out.clear();
  // A leading '+' is dropped because from_chars would refuse it; the one in an exponent may stay.
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') out += '-';
    ++i;
  }
  size_t mantissa_digits = 0;
  while (i < n && IsDigit(text[i])) out += text[i++], ++mantissa_digits;
  if (i < n && (text[i] == '.' || text[i] == ',')) {
    // Only one separator is taken, so "1,234.5" stops at the second and fails.
    out += '.';
    ++i;
    while (i < n && IsDigit(text[i])) out += text[i++], ++mantissa_digits;
  }
  if (mantissa_digits == 0) return false;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    out += 'e';
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) out += text[i++];
    size_t exponent_digits = 0;
    while (i < n && IsDigit(text[i])) out += text[i++], ++exponent_digits;
    if (exponent_digits == 0) return false;
  }
  // Whatever the grammar did not use up makes the text invalid, such as a blank between digits.
  return i == n;
}

// Decimal exponent of the first significant digit of a normalised, non-zero number.
long long DecimalMagnitude(const std::string& clean) {
  // Adds the written exponent to the place of the first non-zero digit: "123.4" gives 2, and
  // "0.00012e3" gives -4 + 3 = -1.
  long long exponent = 0;
  const size_t e = clean.find('e');
  if (e != std::string::npos) {
    bool negative = false;
    for (size_t i = e + 1; i < clean.size(); ++i) {
      if (clean[i] == '-')
        negative = true;
      else if (IsDigit(clean[i]) && exponent < 1000000000)
        exponent = exponent * 10 + (clean[i] - '0');
    }
    if (negative) exponent = -exponent;
  }
  const std::string mantissa = clean.substr(0, e);
  const size_t first = mantissa.find_first_of("123456789");
  if (first == std::string::npos) return -1;  // zero never overflows
  const size_t point = std::min(mantissa.find('.'), mantissa.size());
  const long long position = first < point ? static_cast<long long>(point - first) - 1
                                           : -static_cast<long long>(first - point);
  return position + exponent;
}

template <class Float>
bool ParseFloat(std::string_view text, Float& value) {
  std::string clean;
  if (!Normalise(text, clean)) return false;
  Float v{};
  const char* first = clean.data();
  const char* last = first + clean.size();
  const auto res = std::from_chars(first, last, v, std::chars_format::general);
  if (res.ptr != last) return false;
  // from_chars reports the same error for too large and too small and leaves v unset, so the text
  // decides: 1e400 fails and 1e-400 reads as zero.
  if (res.ec == std::errc::result_out_of_range) {
    // Too small for the type reads as zero; too large does not read.
    if (DecimalMagnitude(clean) >= 0) return false;
    // The zero keeps the sign of the text.
    v = clean[0] == '-' ? -Float{0} : Float{0};
  } else if (res.ec != std::errc{}) {
    return false;
  }
  value = v;
  return true;
}

int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string FloatToFixed(double value, int decimals) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (decimals < 0) decimals = 0;
  std::string digits;  // significant digits; the value is 0.digits * 10^(exponent + 1)
  int exponent = 0;
  bool negative = std::signbit(value);
  // Zero leaves digits empty, and the layout below fills every place with '0'.
  if (value != 0) {
    char buf[64];
    // 18 digits show what the double really holds: 1.005 is 1.00499999999999989, so two decimals
    // give 1.00.
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 17);
    std::string_view sci(buf, static_cast<size_t>(res.ptr - buf));
    if (sci.front() == '-') sci.remove_prefix(1);
    const size_t e = sci.find('e');
    for (char c : sci.substr(0, e))
      if (c != '.') digits += c;
    std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+'), sci.data() + sci.size(), exponent);
  }
  // Keep the digits down to the last decimal, rounding the first one dropped half up.
  const long keep = static_cast<long>(exponent) + 1 + decimals;
  // Below 0 the value is less than a tenth of the last decimal's unit and becomes zero.
  if (keep < 0 || digits.empty()) {
    digits.clear();
  } else if (static_cast<size_t>(keep) < digits.size()) {
    const bool up = digits[static_cast<size_t>(keep)] >= '5';
    digits.resize(static_cast<size_t>(keep));
    if (up) {
      // The carry runs left through the nines. If it passes the first digit, a 1 goes in front and
      // the exponent grows: 9.996 with two decimals turns "999" into "1000" and gives 10.00.
      long i = keep - 1;
      while (i >= 0 && digits[static_cast<size_t>(i)] == '9')
        digits[static_cast<size_t>(i--)] = '0';
      if (i >= 0)
        ++digits[static_cast<size_t>(i)];
      else
        digits.insert(0, "1"), ++exponent;
    }
  }
  // Lay the digits out around the decimal point.
  const long whole = static_cast<long>(exponent) + 1;
  std::string int_part, frac_part;
  // Starting at power 0 or higher puts at least one digit before the separator.
  for (long p = std::max(whole, 1L) - 1; p >= 0; --p) {  // p: power of ten of the digit
    const long index = whole - 1 - p;
    // Places outside the kept digits are '0', so 1e300 shows at most 18 significant digits and
    // then zeros.
    int_part += (index >= 0 && index < static_cast<long>(digits.size())) ? digits[index] : '0';
  }
  for (long d = 1; d <= decimals; ++d) {
    const long index = whole - 1 + d;
    frac_part += (index >= 0 && index < static_cast<long>(digits.size())) ? digits[index] : '0';
  }
  // -0.001 with two decimals is written without the minus, as zero.
  const bool all_zero = (int_part + frac_part).find_first_not_of('0') == std::string::npos;
  std::string out = negative && !all_zero ? "-" : "";
  out += int_part;
  if (decimals > 0) {
    out += DecimalSeparator();
    out += frac_part;
  }
  return out;
}

// 15 digits do not identify every double, so reading the text back may give a slightly different
// value.
std::string FloatToStr(double value) { return GeneralForm(value); }
std::string FloatToStr(long double value) { return GeneralForm(value); }

bool TryStrToFloat(std::string_view text, double& value) { return ParseFloat(text, value); }
bool TryStrToFloat(std::string_view text, long double& value) { return ParseFloat(text, value); }

double StrToFloat(std::string_view text) {
  double v = 0;
  if (!ParseFloat(text, v))
    throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
  return v;
}

double StrToFloatDef(std::string_view text, double fallback) {
  double v = 0;
  return ParseFloat(text, v) ? v : fallback;
}

std::string IntToStr(int64_t value) {
  char digits[24];
  // The longest result, the lowest int64_t, has 20 characters, so the buffer suffices and the
  // error code needs no check.
  char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  return std::string(digits, static_cast<size_t>(end - digits));
}

// Blanks are skipped only in front; one after the number makes it fail.
bool TryStrToInt(std::string_view text, int64_t& value) {
  size_t i = 0;
  const size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  uint64_t magnitude = 0;
  if (i < n && (text[i] == '$' ||
                (text[i] == '0' && i + 1 < n && (text[i + 1] == 'x' || text[i + 1] == 'X')))) {
    i += text[i] == '$' ? 1 : 2;
    if (i == n) return false;
    // Hex is a bit pattern: up to 16 digits, two's complement as the platform reads it.
    if (n - i > 16) return false;
    for (; i < n; ++i) {
      const int d = HexValue(text[i]);
      if (d < 0) return false;
      magnitude = magnitude << 4 | static_cast<uint64_t>(d);
    }
    const auto bits = static_cast<int64_t>(magnitude);
    // Subtracting in unsigned arithmetic wraps instead of overflowing. "-$10" gives -16, and
    // "$FFFFFFFFFFFFFFFF" without a sign gives -1.
    value = negative ? static_cast<int64_t>(0 - magnitude) : bits;
    return true;
  }
  if (i == n) return false;
  // The negative range reaches one further, so -9223372036854775808 still reads.
  const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
  for (; i < n; ++i) {
    if (!IsDigit(text[i])) return false;
    const auto d = static_cast<uint64_t>(text[i] - '0');
    // Tested before multiplying, so magnitude never passes the limit. For 9223372036854775808
    // without a minus, the last digit finds 922337203685477580 above the permitted
    // 922337203685477579 and fails.
    if (magnitude > (limit - d) / 10) return false;
    magnitude = magnitude * 10 + d;
  }
  value = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
  return true;
}

int64_t StrToInt(std::string_view text) {
  int64_t v = 0;
  if (!TryStrToInt(text, v))
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
  return v;
}

int64_t StrToIntDef(std::string_view text, int64_t fallback) {
  int64_t v = 0;
  // The fallback also stands in for numbers that don't fit in 64 bits.
  return TryStrToInt(text, v) ? v : fallback;
}

}  // namespace ulmar
