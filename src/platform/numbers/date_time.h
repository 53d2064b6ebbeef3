#pragma once
// The platform's date-time: days since 30 December 1899 with the time of day as the
// fraction, and its two outside forms: the packed file date of directory entries (local
// time, two-second steps, 1980..2107) and the locale's date-time text.
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace ulmar {

using TDateTime = double;

// EConvertError "Invalid argument to date encode" / "... time encode" for impossible values.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int millisecond);
bool TryEncodeDate(int year, int month, int day, TDateTime& value);
bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& value);
void DecodeDate(TDateTime value, int& year, int& month, int& day);
void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& millisecond);

// Packed file date: bits 25..31 year - 1980, 21..24 month, 16..20 day, 11..15 hour,
// 5..10 minute, 0..4 seconds / 2. A date outside 1980..2107 packs to 0.
int32_t DateTimeToFileDate(TDateTime value);
// False for a packed value that names no valid date (0 among them).
bool TryFileDateToDateTime(int32_t file_date, TDateTime& value);
// Host time stamps, through the local time zone.
int32_t UnixTimeToFileDate(std::time_t time);
std::time_t FileDateToUnixTime(int32_t file_date);  // -1 for an invalid packed value

// The locale's short date and long time forms, in the platform's letters: d dd m mm yy yyyy
// for the date, h hh n nn s ss for the time; any other character is written as it stands.
// The defaults are the Czech forms "d.m.yyyy" and "h:nn:ss".
struct DateFormat {
  std::string ShortDate = "d.m.yyyy";
  std::string LongTime = "h:nn:ss";
  char DateSeparator = '.';
  char TimeSeparator = ':';
};
const DateFormat& CurrentDateFormat();
void SetDateFormat(const DateFormat& format);

// Date, then the time when it is not exactly midnight.
std::string DateTimeToStr(TDateTime value);
// Reads "date", "date time" or "time" in the current forms (the order of day, month and year
// from the short date form; seconds optional; a two-digit year lies in 1950..2049).
// EConvertError "'<text>' is not a valid date and time".
TDateTime StrToDateTime(std::string_view text);
bool TryStrToDateTime(std::string_view text, TDateTime& value);

}  // namespace ulmar
