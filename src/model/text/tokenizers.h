#pragma once
// The tokenizers of the element path language, the condition language, the line scripts
// and many file readers. Positions count from 1.
#include <string>

#include "model/text/char_set.h"

namespace ulmar {

// Characters 32..126 of the set delimit; others in it never do.
using TDelimiterSet = TsetOfChar;

// "name = value" split at the first "=", both parts trimmed; false (and an empty value)
// without "=".
bool StringAsParameter(const std::string& text, std::string& name, std::string& value);
// The same with a given separator.
bool StringAsTwoParams(const std::string& text, char separator, std::string& first,
                       std::string& second);

// The token from `start` up to the first delimiter. `delimiter` is the character found (#0
// at the end of the text) and `position` the position after it (length + 2 at the end).
// An empty text gives an empty token, #0 and `position` = start.
std::string ReadToDelimiter(const std::string& text, const TDelimiterSet& delimiters, int start,
                            char& delimiter, int& position);
// The same, with the token trimmed by BezVnejsichMezer.
std::string ReadToDelimiterWithoutWS(const std::string& text, const TDelimiterSet& delimiters,
                                     int start, char& delimiter, int& position);

}  // namespace ulmar
