#pragma once
// Tolerant number parsing and the fixed number formats that files and reports use.
#include <cstdint>
#include <string>

namespace ulmar {

// 0 for an empty text and for a text that is not a whole number fitting in 32 bits.
int32_t StrToLongInt(const std::string& text);
// The first 63 characters parse as a float, either as they stand or with the first "." or
// "," swapped for the other one ("3.5" and "3,5" both; "1,234.5" neither).
bool StringIsFloat(const std::string& text);
// The value StringIsFloat finds, 0 when there is none. Never raises.
long double StrToExtended(const std::string& text);

std::string BoolToStr(bool value);        // "TRUE" / "FALSE"
bool StrToBool(const std::string& text);  // the first letter is "T" or "t"

// The value right-aligned in the width, padded with zeros or with spaces; never cut.
std::string IntToStrZ(int64_t value, int width, bool zeros);
// Groups of three digits separated by a space: 1234567 gives "1 234 567".
std::string IntToPrezStr(int64_t value);
// Fixed notation with the given decimals, right-aligned in the width, with the process's
// decimal separator.
std::string DoubleToStr(double value, int width, int decimals);
// Padded with spaces on the right to n characters, or cut to its first n.
std::string StrToStrSp(const std::string& text, int n);

}  // namespace ulmar
