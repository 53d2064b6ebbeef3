/*
 * Converts between a day count held in a double and calendar parts, packed file dates, host time
 * stamps and text. Encoding takes the count from DayNumber and subtracts kEpoch; decoding adds
 * kEpoch back and searches for the year and month that hold the day. Parsed and unpacked parts go
 * through TryEncodeDate and TryEncodeTime, which do the range checks. Writing and parsing text
 * share one format object behind Format(), so SetDateFormat changes the result of later calls.
 */
#include "platform/numbers/date_time.h"

#include <cmath>
#include <vector>

#include "platform/exception.h"

namespace ulmar {
namespace {

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Days from 0001-01-01 to the date (proleptic Gregorian).
long DayNumber(int y, int m, int d) {
  // 0001-01-01 counts as day 1, not 0. The whole years before y add 365 days each plus their leap
  // days.
  long days = d;
  for (int i = 1; i < m; ++i) days += DaysInMonth(y, i);
  const long py = y - 1;
  return days + py * 365 + py / 4 - py / 100 + py / 400;
}
// The count is 693594, so 1899-12-30 encodes as 0 and 1900-01-01 as 2.
const long kEpoch = DayNumber(1899, 12, 30);

// The format is built at the first call, so it is ready even for a caller that runs during static
// initialisation.
DateFormat& Format() {
  static DateFormat format;
  return format;
}

std::string TwoDigits(int v) {
  return std::string(1, char('0' + v / 10 % 10)) + char('0' + v % 10);
}

// Writes a form: runs of one letter are one field.
std::string Render(const std::string& form, int y, int mo, int d, int h, int mi, int s) {
  std::string out;
  for (size_t i = 0; i < form.size();) {
    // Setting bit 0x20 folds letters to lower case and leaves '.', ':' and '/' as they are.
    const char c = static_cast<char>(form[i] | 0x20);
    size_t run = 1;
    while (i + run < form.size() && static_cast<char>(form[i + run] | 0x20) == c) ++run;
    // 5 March gives "5.3" for "d.m" and "05.03" for "dd.mm".
    auto field = [&](int v) { out += run >= 2 ? TwoDigits(v) : std::to_string(v); };
    switch (c) {
      case 'd': field(d); break;
      case 'm': field(mo); break;
      case 'y': out += run >= 4 ? std::to_string(y) : TwoDigits(y % 100); break;
      case 'h': field(h); break;
      case 'n': field(mi); break;
      case 's': field(s); break;
      default: out.append(form, i, run); break;
    }
    i += run;
  }
  return out;
}

// The loop runs one step past the text so that its end closes the last number like a separator. An
// empty field fails, as in "1..2", and so does empty text. The limit of five digits keeps the
// value at 99999 or less, so it can't overflow.
bool ReadNumbers(std::string_view text, char separator, std::vector<int>& numbers) {
  numbers.clear();
  int value = 0;
  int digits = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == separator) {
      if (digits == 0) return false;
      numbers.push_back(value);
      value = digits = 0;
    } else if (text[i] >= '0' && text[i] <= '9' && digits < 5) {
      value = value * 10 + (text[i] - '0');
      ++digits;
    } else {
      return false;
    }
  }
  return true;
}

bool ParseDate(std::string_view text, TDateTime& value) {
  std::vector<int> n;
  if (!ReadNumbers(text, Format().DateSeparator, n) || n.size() != 3) return false;
  // Field order as the short date form gives it.
  std::string order;
  // Only the first occurrence of each letter counts, so "d.m.yyyy" gives "dmy".
  for (char c : Format().ShortDate) {
    c = static_cast<char>(c | 0x20);
    if ((c == 'd' || c == 'm' || c == 'y') && order.find(c) == std::string::npos) order += c;
  }
  // A form that lacks one of the three letters gives no usable order.
  if (order.size() != 3) order = "dmy";
  int y = 0, m = 0, d = 0;
  for (size_t i = 0; i < 3; ++i) (order[i] == 'd' ? d : order[i] == 'm' ? m : y) = n[i];
  size_t y_pos = order.find('y');
  bool short_year = true;
  {
    // A year written with three digits or more is taken as it stands.
    size_t field = 0, start = 0;
    // ReadNumbers keeps no field widths, so the text is scanned again: "24" is a short year,
    // "0024" is the year 24.
    for (size_t i = 0; i <= text.size(); ++i)
      if (i == text.size() || text[i] == Format().DateSeparator) {
        if (field == y_pos) short_year = i - start <= 2;
        ++field;
        start = i + 1;
      }
  }
  // 49 becomes 2049 and 50 becomes 1950.
  if (short_year) y += y < 50 ? 2000 : 1900;
  return TryEncodeDate(y, m, d, value);
}

bool ParseTime(std::string_view text, TDateTime& value) {
  std::vector<int> n;
  if (!ReadNumbers(text, Format().TimeSeparator, n) || n.size() < 2 || n.size() > 3) return false;
  return TryEncodeTime(n[0], n[1], n.size() == 3 ? n[2] : 0, 0, value);
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

bool TryEncodeDate(int year, int month, int day, TDateTime& value) {
  // The month is checked before DaysInMonth uses it as an array index. On failure value keeps what
  // it had.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month))
    return false;
  value = static_cast<TDateTime>(DayNumber(year, month, day) - kEpoch);
  return true;
}

bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& value) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
      millisecond < 0 || millisecond > 999)
    return false;
  // The result is the fraction of a day: 6:00 gives 0.25.
  value = ((hour * 3600.0 + minute * 60.0 + second) * 1000.0 + millisecond) / 86400000.0;
  return true;
}

TDateTime EncodeDate(int year, int month, int day) {
  TDateTime v = 0;
  if (!TryEncodeDate(year, month, day, v)) throw EConvertError("Invalid argument to date encode");
  return v;
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond) {
  TDateTime v = 0;
  if (!TryEncodeTime(hour, minute, second, millisecond, v))
    throw EConvertError("Invalid argument to time encode");
  return v;
}

void DecodeDate(TDateTime value, int& year, int& month, int& day) {
  // Outside the years 1 to 9999 (NaN too) there is no date: all parts 0, as the platform
  // gives them, and no day count that overflows on the way.
  if (!(value >= 1 - kEpoch && value < DayNumber(10000, 1, 1) - kEpoch)) {
    year = month = day = 0;
    return;
  }
  // Rounding down, not towards zero, puts -0.25 on 29 December 1899; DecodeTime does the same and
  // finds 18:00.
  long n = static_cast<long>(std::floor(value)) + kEpoch;  // days from 0001-01-01, 1-based
  // Dividing by the mean Gregorian year only estimates the year. The two loops then settle on the
  // last year whose 1 January is not after n.
  int y = static_cast<int>((n - 1) / 365.2425) + 1;
  while (y > 1 && DayNumber(y, 1, 1) > n) --y;
  while (DayNumber(y + 1, 1, 1) <= n) ++y;
  int m = 1;
  while (m < 12 && DayNumber(y, m + 1, 1) <= n) ++m;
  year = y;
  month = m;
  day = static_cast<int>(n - DayNumber(y, m, 1) + 1);
}

void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& millisecond) {
  double frac = value - std::floor(value);
  long ms = std::lround(frac * 86400000.0);
  // A time that rounds up to midnight stays at 23:59:59.999, because the date is decoded
  // separately and would not move to the next day.
  if (ms >= 86400000) ms = 86399999;
  hour = static_cast<int>(ms / 3600000);
  minute = static_cast<int>(ms / 60000 % 60);
  second = static_cast<int>(ms / 1000 % 60);
  millisecond = static_cast<int>(ms % 1000);
}

int32_t DateTimeToFileDate(TDateTime value) {
  int y, mo, d, h, mi, s, ms;
  DecodeDate(value, y, mo, d);
  DecodeTime(value, h, mi, s, ms);
  // This also catches the year 0 that DecodeDate gives for a value without a date. The upper limit
  // is what seven bits hold: 1980 + 127.
  if (y < 1980 || y > 2107) return 0;
  const uint32_t packed = (static_cast<uint32_t>(y - 1980) << 25) | (uint32_t(mo) << 21) |
                          (uint32_t(d) << 16) | (uint32_t(h) << 11) | (uint32_t(mi) << 5) |
                          uint32_t(s / 2);
  // From 2044 on the top bit is set, so a valid packed date can be negative.
  return static_cast<int32_t>(packed);
}

bool TryFileDateToDateTime(int32_t file_date, TDateTime& value) {
  // Unsigned shifts bring down zeros, which the years from 2044 need.
  const uint32_t p = static_cast<uint32_t>(file_date);
  TDateTime date = 0, time = 0;
  if (!TryEncodeDate(static_cast<int>(p >> 25) + 1980, (p >> 21) & 15, (p >> 16) & 31, date) ||
      !TryEncodeTime((p >> 11) & 31, (p >> 5) & 63, (p & 31) * 2, 0, time))
    return false;
  value = date + time;
  return true;
}

int32_t UnixTimeToFileDate(std::time_t time) {
  std::tm tm{};
  if (!::localtime_r(&time, &tm)) return 0;
  TDateTime date = 0, tod = 0;
  // A leap second (60) is taken as 59, since TryEncodeTime would refuse it.
  if (!TryEncodeDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, date) ||
      !TryEncodeTime(tm.tm_hour, tm.tm_min, tm.tm_sec > 59 ? 59 : tm.tm_sec, 0, tod))
    return 0;
  return DateTimeToFileDate(date + tod);
}

std::time_t FileDateToUnixTime(int32_t file_date) {
  TDateTime check = 0;
  // mktime would turn 31 February into a day in March instead of failing, so the fields are
  // checked first.
  if (!TryFileDateToDateTime(file_date, check)) return -1;
  const uint32_t p = static_cast<uint32_t>(file_date);
  std::tm tm{};
  tm.tm_year = static_cast<int>(p >> 25) + 80;
  tm.tm_mon = static_cast<int>((p >> 21) & 15) - 1;
  tm.tm_mday = static_cast<int>((p >> 16) & 31);
  tm.tm_hour = static_cast<int>((p >> 11) & 31);
  tm.tm_min = static_cast<int>((p >> 5) & 63);
  tm.tm_sec = static_cast<int>(p & 31) * 2;
  // A negative value lets mktime find out whether summer time applies.
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

const DateFormat& CurrentDateFormat() { return Format(); }
void SetDateFormat(const DateFormat& format) { Format() = format; }

std::string DateTimeToStr(TDateTime value) {
  int y, mo, d, h, mi, s, ms;
  DecodeDate(value, y, mo, d);
  DecodeTime(value, h, mi, s, ms);
  std::string text = Render(Format().ShortDate, y, mo, d, 0, 0, 0);
  // Milliseconds count here although the time form has no field for them: half a second past
  // midnight is written as "0:00:00".
  if (h != 0 || mi != 0 || s != 0 || ms != 0)
    text += " " + Render(Format().LongTime, 0, 0, 0, h, mi, s);
  return text;
}

bool TryStrToDateTime(std::string_view text, TDateTime& value) {
  const std::string_view t = Trim(text);
  // The first blank divides date from time; trimming the rest permits several blanks between them.
  const size_t blank = t.find(' ');
  TDateTime date = 0, time = 0;
  if (blank != std::string_view::npos) {
    if (!ParseDate(t.substr(0, blank), date) || !ParseTime(Trim(t.substr(blank + 1)), time))
      return false;
  } else if (t.find(Format().DateSeparator) != std::string_view::npos) {
    if (!ParseDate(t, date)) return false;
  } else if (!ParseTime(t, time)) {
    return false;
  }
  // A part that was not given stays 0. "5.3.2024 12:00" gives 45356 + 0.5, and "12:00" alone gives
  // 0.5.
  value = date + time;
  return true;
}

TDateTime StrToDateTime(std::string_view text) {
  TDateTime v = 0;
  if (!TryStrToDateTime(text, v))
    throw EConvertError("'" + std::string(text) + "' is not a valid date and time");
  return v;
}

}  // namespace ulmar
