/*
 * Finds the separators of a script line that lie outside quotes and brackets. ProtectedChars marks
 * the hidden characters in one pass, and the searches skip each match whose first character is
 * marked. The mask has one entry per character, so indexes fit both.
 */
#include "script/line/script_text.h"

#include "model/text/text_helpers.h"
#include "platform/text/text_case.h"

namespace ulmar {

std::vector<bool> ProtectedChars(const std::string& text) {
  std::vector<bool> mask(text.size(), false);
  // One counter serves both kinds of bracket. Quoted text is jumped over whole, so a bracket
  // inside a constant does not change the depth.
  int depth = 0;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\'' || c == '"') {
      const size_t close = text.find(c, i + 1);
      if (close == std::string::npos) {
        // An open constant runs to its delimiter, not to the end: it hides nothing.
        if (depth > 0) mask[i] = true;
        ++i;
        continue;
      }
      for (size_t k = i; k <= close; ++k) mask[k] = true;
      i = close + 1;
      continue;
    }
    if (c == '{' || c == '(') {
      ++depth;
      mask[i] = true;
    } else if ((c == '}' || c == ')') && depth > 0) {
      mask[i] = true;
      --depth;
    } else if (depth > 0) {
      mask[i] = true;
    }
    ++i;
  }
  return mask;
}

size_t FindUnprotected(const std::string& text, const std::string& what) {
  if (what.empty()) return std::string::npos;
  const std::vector<bool> mask = ProtectedChars(text);
  // In 'a=b'=c the first "=" is at 2, inside the quotes, so the result is 5.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    if (!mask[at]) return at;
  return std::string::npos;
}

bool SplitStatement(const std::string& text, std::string& left, std::string& right) {
  const size_t at = FindUnprotected(text, "=");
  if (at == std::string::npos) {
    left = BezVnejsichMezer(text);
    right.clear();
    return false;
  }
  left = BezVnejsichMezer(text.substr(0, at));
  right = BezVnejsichMezer(text.substr(at + 1));
  return true;
}

size_t FindRemark(const std::string& text) { return FindUnprotected(text, "//"); }

namespace {
bool WordChar(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  // A character whose capital and small forms differ is a letter, which covers accented ones.
  return (c >= '0' && c <= '9') || c == '_' || AnsiUpperChar(c) != AnsiLowerChar(c) ||
         (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}
}  // namespace

size_t FindThen(const std::string& text) {
  const std::vector<bool> mask = ProtectedChars(text);
  const std::string upper = AnsiUpperCase(text);
  // Positions found in the capitals are used in the original text, so both must have the same
  // length. In "IF ATHEN THEN" the match at 4 follows a letter and is passed over; 9 is returned.
  for (size_t at = upper.find("THEN"); at != std::string::npos; at = upper.find("THEN", at + 1)) {
    if (mask[at]) continue;
    if (at > 0 && WordChar(text[at - 1])) continue;
    if (at + 4 < text.size() && WordChar(text[at + 4])) continue;
    return at;
  }
  return std::string::npos;
}

}  // namespace ulmar
