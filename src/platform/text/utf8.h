#pragma once
// Internal Windows-1250 text to and from UTF-8, for the edges: file names, terminal and log.
#include <string>
#include <string_view>

namespace ulmar {

// The code point of one Windows-1250 byte. The five bytes the code page leaves undefined
// map to the C1 controls of the same value (as the platform does), so every byte survives a
// trip through UTF-8.
char32_t AnsiToUnicode(char c);
// Windows-1250 byte of a code point, or '?' when the code page has none.
char UnicodeToAnsi(char32_t u);

std::string AnsiToUtf8(std::string_view cp1250);
// Every code point the code page lacks, and every malformed sequence, becomes '?'; lost (when
// given) is set when that happened.
std::string Utf8ToAnsi(std::string_view utf8, bool* lost = nullptr);

// The first character of the UTF-8 text that Windows-1250 lacks, as "U+XXXX (line)" with its
// line from 1; "" when the code page has them all.
std::string FirstCharacterOutsideAnsi(const std::string& utf8);

}  // namespace ulmar
