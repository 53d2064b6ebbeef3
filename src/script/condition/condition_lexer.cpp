/*
 * Reads pieces of a condition text: blanks, words, numbers, quoted literals and parenthesised
 * groups. The readers share one protocol: they skip blanks, take their piece and move the caller's
 * position just behind it, turning a position beyond the text into 0. A caller can therefore chain
 * them on one position variable and test it for 0 to see the end.
 */
#include "script/condition/condition_lexer.h"

#include "script/condition/syntax_except.h"

namespace ulmar {
namespace {

int32_t Length(std::string_view text) { return static_cast<int32_t>(text.size()); }

// Needs a position from 1 to the length; nothing is checked here, so the loops compare with the
// length before they call it.
char At(std::string_view text, int32_t position) { return text[position - 1]; }

bool IsWordChar(char c) { return IsAsciiLetter(c) || IsDigit(c) || c == '_' || c == '.'; }
bool IsNumChar(char c) { return IsDigit(c) || c == '.'; }
bool IsNotColon(char c) { return c != ':'; }

// The run of characters that `take` accepts, from the position after blanks.
template <class Take>
std::string ReadRun(std::string_view text, int32_t& position, Take take) {
  Skip(text, position);
  if (position == 0) return "";
  // If the first character is not accepted, the run is empty and the position is not 0, so a
  // caller that loops must advance by itself.
  const int32_t start = position;
  while (position <= Length(text) && take(At(text, position))) ++position;
  std::string run(text.substr(start - 1, position - start));
  if (position > Length(text)) position = 0;
  return run;
}

}  // namespace

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void Skip(std::string_view text, int32_t& position) {
  if (position <= 0 || position > Length(text)) {
    position = 0;
    return;
  }
  while (position <= Length(text) && At(text, position) == ' ') ++position;
  if (position > Length(text)) position = 0;
}

bool StrEmpty(std::string_view text, int32_t position) {
  Skip(text, position);
  return position == 0;
}

std::string ReadWord(std::string_view text, int32_t& position) {
  return ReadRun(text, position, IsWordChar);
}

std::string ReadNumString(std::string_view text, int32_t& position) {
  return ReadRun(text, position, IsNumChar);
}

std::string ReadToDblQuote(std::string_view text, int32_t& position) {
  return ReadRun(text, position, IsNotColon);
}

std::string MyReadString(std::string_view text, int32_t& position) {
  Skip(text, position);
  if (position == 0) return "";
  // The character at the position is taken as the opening quote without a test. For 'ab' at
  // position 1, start is 2, end stops at 4 and the position becomes 5, which is beyond the text
  // and so 0.
  const int32_t start = position + 1;
  int32_t end = start;
  while (end <= Length(text) && At(text, end) != '\'') ++end;
  std::string contents(start <= Length(text) ? text.substr(start - 1, end - start) : "");
  position = end + 1;
  if (position > Length(text)) position = 0;
  return contents;
}

std::string_view ReadBrackets(std::string_view text, int32_t& position) {
  // Skip sets the position to 0 when nothing but blanks follow, so the place for the error message
  // is saved first; an end position of 0 is reported as one past the text.
  const int32_t remembered = position == 0 ? Length(text) + 1 : position;
  Skip(text, position);
  if (position == 0) throw SyntaxExcept("Ocekavam: (", remembered);
  if (At(text, position) != '(') throw SyntaxExcept("Ocekavam: (", position);
  int depth = 1;
  ++position;
  const int32_t start = position;
  while (position <= Length(text) && depth >= 1) {
    if (At(text, position) == '(')
      ++depth;
    else if (At(text, position) == ')')
      --depth;
    ++position;
  }
  // For (a(b))c from position 1, start is 2 and the loop leaves the position at 7, so the contents
  // are the 4 characters a(b).
  if (depth != 0) throw SyntaxExcept("Ocekavam: )", Length(text) + 1);
  // The position stands just after the closing parenthesis.
  const std::string_view contents = text.substr(start - 1, position - 1 - start);
  if (position > Length(text)) position = 0;
  return contents;
}

std::string ReadWord(const std::string& text, int32_t& position) {
  return ReadWord(std::string_view(text), position);
}
std::string ReadNumString(const std::string& text, int32_t& position) {
  return ReadNumString(std::string_view(text), position);
}
std::string ReadToDblQuote(const std::string& text, int32_t& position) {
  return ReadToDblQuote(std::string_view(text), position);
}
std::string MyReadString(const std::string& text, int32_t& position) {
  return MyReadString(std::string_view(text), position);
}

}  // namespace ulmar
