#pragma once
// Reading the structure of a line-script line: the "=" that splits a statement, the "//"
// that starts a remark and the THEN that ends an IF line count only outside quotes, braces
// and parentheses, so constants, expressions and arguments may contain them.
#include <string>
#include <vector>

namespace ulmar {

// Which characters of the text lie inside a quoted constant, a "{...}" expression or a
// "(...)" argument list (the brackets themselves and the quotes included). A quote that is
// never closed protects nothing; a bracket that is never closed protects to the end.
std::vector<bool> ProtectedChars(const std::string& text);

// The 0-based index of the first unprotected occurrence of `what`, std::string::npos for none.
size_t FindUnprotected(const std::string& text, const std::string& what);

// Splits at the first unprotected "=": both parts trimmed. False (an empty right part and
// the whole text trimmed as the left part) without one.
bool SplitStatement(const std::string& text, std::string& left, std::string& right);

// The index of the "//" that starts a remark, npos for none.
size_t FindRemark(const std::string& text);

// The index of the first unprotected THEN that stands as a word (any letter case, neither
// letter, digit nor "_" next to it), npos for none.
size_t FindThen(const std::string& text);

}  // namespace ulmar
