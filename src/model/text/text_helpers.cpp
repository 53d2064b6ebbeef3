/*
 * Trims, splits and patches texts byte by byte. Trimming and space removal share IsBlank, and
 * SplitCommaList trims its items with BezVnejsichMezer. The two name-number functions share
 * SplitEndNumber, so they divide a name at the same place. CheckClassName changes the caller's
 * string when given a non-const one, and a copy otherwise.
 */
#include "model/text/text_helpers.h"

#include "platform/numbers/float_text.h"
#include "platform/text/text_case.h"

namespace ulmar {
namespace {

// Tabs and line ends are not blanks here, so trimming keeps them.
bool IsBlank(char c) { return c == ' ' || c == '\0'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool InSwapRange(char c) { return c >= 32 && c <= 126; }

constexpr size_t kMaxDigits = 255;  // the digits go through a short string

// Start (0-based) of the run of trailing digits, when both it and the name are non-empty.
bool SplitEndNumber(const std::string& text, size_t& start) {
  size_t i = text.size();
  while (i > 0 && IsDigit(text[i - 1])) --i;
  // `start` is written even when the result is false: "12" leaves 0 there and "abc" leaves 3.
  start = i;
  return i > 0 && i < text.size();
}

}  // namespace

std::string CheckClassName(std::string& name) {
  if (!name.empty() && AnsiUpperChar(name[0]) != 'T') name.insert(0, "T");
  return name;
}

std::string CheckClassName(const std::string& name) {
  std::string copy = name;
  return CheckClassName(copy);
}

void SwapChars(std::string& text, char a, char b) {
  if (!InSwapRange(a) || !InSwapRange(b)) return;
  // Stops at whichever of the two comes first: "a.b,c" with '.' and ',' becomes "a,b,c".
  for (char& c : text) {
    if (c == a) {
      c = b;
      return;
    }
    if (c == b) {
      c = a;
      return;
    }
  }
}

bool ChangeCharInString(std::string& text, char old_char, char new_char, bool all) {
  if (text.empty() || old_char == '\0') return false;
  bool changed = false;
  for (char& c : text) {
    if (c != old_char) continue;
    c = new_char;
    changed = true;
    // With old equal to new, "every occurrence" would never end: once is enough.
    if (!all || old_char == new_char) break;
  }
  return changed;
}

std::string TakeFromApos(const std::string& text) {
  if (text.empty() || text.front() != '\'' || text.back() != '\'') return text;
  // A lone apostrophe is both the first and the last character; size() - 2 would wrap below zero
  // for it.
  if (text.size() == 1) return "";
  return text.substr(1, text.size() - 2);
}

std::string BezVnejsichMezer(const std::string& text) {
  size_t first = 0, last = text.size();
  while (first < last && IsBlank(text[first])) ++first;
  while (last > first && IsBlank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

std::string RemoveAllSpaces(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (!IsBlank(c)) out += c;
  return out;
}

std::string GetNameWithoutNumber(const std::string& text) {
  size_t start = 0;
  return SplitEndNumber(text, start) ? text.substr(0, start) : "";
}

int32_t GetNameEndNumber(const std::string& text) {
  size_t start = 0;
  if (!SplitEndNumber(text, start)) return 0;
  const std::string digits = text.substr(start, kMaxDigits);
  int64_t value = 0;
  // The digits carry no sign, so only the upper bound needs a test; digits that fail to parse
  // raise as well.
  if (!TryStrToInt(digits, value) || value > INT32_MAX)
    throw EConvertError("'" + digits + "' is not a valid integer value");
  return static_cast<int32_t>(value);
}

std::string GetPString(const TPString& handle) { return handle ? *handle : std::string(); }

void SetPString(TPString& handle, const std::string& text) {
  // An empty text is stored as null, which GetPString reads back as "". The assignment frees the
  // text held before.
  handle = text.empty() ? nullptr : std::make_unique<std::string>(text);
}

std::vector<std::string> SplitLines(const std::string& all) {
  std::vector<std::string> lines;
  size_t start = 0;
  // A line end at the very end adds no empty line: "a\n" gives one line, "a\n\nb" gives three.
  while (start < all.size()) {
    size_t end = all.find_first_of("\r\n", start);
    if (end == std::string::npos) end = all.size();
    lines.push_back(all.substr(start, end - start));
    // CR LF counts as one end; without this step "a\r\nb" would give an empty line between the
    // two.
    if (end + 1 < all.size() && all[end] == '\r' && all[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return lines;
}

std::vector<std::string> SplitCommaList(const std::string& text) {
  std::vector<std::string> items;
  size_t start = 0;
  // The last item sets `start` to size() + 1, which ends the loop. A text ending in a comma yields
  // one more item, which is empty and dropped.
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    if (std::string item = BezVnejsichMezer(text.substr(start, comma - start)); !item.empty())
      items.push_back(item);
    start = comma + 1;
  }
  return items;
}

}  // namespace ulmar
