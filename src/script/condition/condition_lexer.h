#pragma once
// The lexical helpers of the condition language; the readers of runs take a std::string too,
// so that they can stand in one table. Positions are 1-based into the text; 0
// stands for the end of the text, and a position beyond the text becomes 0 in the first
// helper that reads it. Blanks are spaces only.
#include <cstdint>
#include <string>
#include <string_view>

namespace ulmar {

// Letters A to Z and a to z only (no letters with diacritics).
bool IsAsciiLetter(char c);
bool IsDigit(char c);

// Over blanks; 0 when the position is 0, beyond the text, or the blanks run to the end.
void Skip(std::string_view text, int32_t& position);
// Nothing but blanks from the position on (or the position is 0).
bool StrEmpty(std::string_view text, int32_t position);
// After blanks, the longest run of letters, digits, "_" and "."; the position ends after
// it (0 at the end of the text). Not on a word character: empty, the position stays there.
std::string ReadWord(std::string_view text, int32_t& position);
std::string ReadWord(const std::string& text, int32_t& position);
// As ReadWord, of digits and "." only.
std::string ReadNumString(std::string_view text, int32_t& position);
std::string ReadNumString(const std::string& text, int32_t& position);
// As ReadWord, of every character up to the first ":".
std::string ReadToDblQuote(std::string_view text, int32_t& position);
std::string ReadToDblQuote(const std::string& text, int32_t& position);
// A quoted text from the opening quote at the position (after blanks) to the next quote,
// which has no escape; the position ends after the closing quote (0 beyond the text). An
// unclosed literal runs to the end.
std::string MyReadString(std::string_view text, int32_t& position);
std::string MyReadString(const std::string& text, int32_t& position);
// The contents of the parenthesised group at the position (after blanks), a part of the
// text; quotes are not looked at. Raises SyntaxExcept "Ocekavam: (" or "Ocekavam: )".
std::string_view ReadBrackets(std::string_view text, int32_t& position);

}  // namespace ulmar
