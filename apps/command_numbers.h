#pragma once
// Numbers given on the command line, read strictly: plain decimal text only (no hexadecimal,
// no "inf" or "nan", no blanks), each within its range, so that a mistyped argument is a
// usage error and never wraps, saturates or becomes infinite.
#include <string_view>

namespace ulmar {

// A whole number from lo to hi: digits with an optional sign.
bool ParseWholeArgument(std::string_view text, int lo, int hi, int& value);
// A finite decimal number: digits with an optional sign, point and exponent.
bool ParseDecimalArgument(std::string_view text, double& value);

}  // namespace ulmar
