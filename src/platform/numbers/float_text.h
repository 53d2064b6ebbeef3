#pragma once
// Numbers to text and back, as the platform writes and reads them.
//
// Floats are written in the general form: at most 15 significant digits, the shortest that
// holds them, in fixed notation while the decimal exponent lies in [-5, 15) and otherwise as
// "1,5E20" / "1E-6" (no "+", no leading zeros in the exponent), with DecimalSeparator().
// NaN and infinities are written "NAN", "INF", "-INF".
//
// Float grammar for reading: blanks*, sign?, digits, ("." | ",") digits, exponent?, blanks*,
// where the digits on one side of the separator may be missing but not on both, and the
// exponent is "E" or "e", a sign and at least one digit. Either separator is accepted,
// whatever DecimalSeparator() is. "INF", "NAN", hex and values beyond the type do not parse.
//
// Integer grammar: blanks*, sign?, then decimal digits, or "$", "0x" or "0X" and hex digits;
// nothing after them. The value must fit in 64 bits.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/exception.h"

namespace ulmar {

std::string FloatToStr(double value);
std::string FloatToStr(long double value);  // same form, from the 80-bit value

// Fixed notation with `decimals` digits after DecimalSeparator() ("%.*f"). The value is
// first taken to 18 significant digits and then rounded half away from zero, as the
// platform's formatter does: 0.125 with 2 decimals is "0.13".
std::string FloatToFixed(double value, int decimals);

// EConvertError "'<text>' is not a valid floating point value".
double StrToFloat(std::string_view text);
bool TryStrToFloat(std::string_view text, double& value);
bool TryStrToFloat(std::string_view text, long double& value);
double StrToFloatDef(std::string_view text, double fallback);

std::string IntToStr(int64_t value);
// EConvertError "'<text>' is not a valid integer value".
int64_t StrToInt(std::string_view text);
bool TryStrToInt(std::string_view text, int64_t& value);
int64_t StrToIntDef(std::string_view text, int64_t fallback);

}  // namespace ulmar
