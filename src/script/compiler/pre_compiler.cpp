/*
 * Splits source lines into tokens, one for each GiveNextWord call. A call skips blanks and
 * comments, notes the token's start in RealLine and RealPos, and chooses by the first character
 * whether to read a word, number, literal or symbol. Line counts from 0 and Pos from 1, and
 * line_text_ holds the line being read. The last token is remembered so that it can be handed out
 * again while hold_ is set. Directives inside brace comments change the two path dividers, and
 * symbol_start_ has to follow those changes.
 */
#include "script/compiler/pre_compiler.h"

#include <array>

#include "platform/application/application.h"
#include "platform/text/text_case.h"
#include "script/block/lang_errors.h"

namespace ulmar {

namespace {

// Indexed by token code, so the order must match the tc constants. Range loops such as tcProgram
// to tcString depend on it too.
const std::array<std::string, 58>& Texts() {
  static const std::array<std::string, 58> texts{
      "PROGRAM", "FUNCTION", "PROCEDURE", "BEGIN", "IF",     "CASE", "WHILE", "REPEAT",  "FOR",
      "TRY",     "END",      "THEN",      "ELSE",  "OF",     "DO",   "TO",    "DOWNTO",  "UNTIL",
      "OR",      "VAR",      "AND",       "NOT",   "MOD",    "DIV",  "NIL",   "INTEGER", "FLOAT",
      "CHAR",    "BOOLEAN",  "TRUE",      "FALSE", "STRING", ".",    ",",     ";",       "=",
      "+",       "-",        "*",         "/",     "[",      "]",    "(",     ")",       ":",
      "<",       ">",        "\"",        "'",     "<=",     ">=",   "<>",    ":=",      "\\",
      "\\\\",    "[",        "[",         " "};
  return texts;
}

// Only the ASCII letters count, so an accented letter cannot be part of an identifier.
bool IdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool Digit(char c) { return c >= '0' && c <= '9'; }
bool IdentChar(char c) { return IdentStart(c) || Digit(c); }
bool DividerChar(char c) {
  // Apart from the backslash, none of these begins a symbol of the table, so a new divider cannot
  // take the place of an operator.
  static const std::string allowed = "!#$%&?@\\^|~";
  return c != 0 && allowed.find(c) != std::string::npos;
}
// Where char is signed, a character above 127 would otherwise turn into a negative number and then
// a huge bit index.
unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

}  // namespace

const std::string& TokenText(uint8_t code) {
  static const std::string none;
  return code < Texts().size() ? Texts()[code] : none;
}

TPreCompiler::TPreCompiler() {
  for (int code = tcDot; code <= tcQuote; ++code) symbol_start_.set(Byte(Texts()[code][0]));
  symbol_start_.set(Byte('\\'));
}

void TPreCompiler::SetSource(const std::vector<std::string>& lines) {
  source_ = lines;
  Line = 0;
  Pos = 1;
  line_count_ = static_cast<int32_t>(source_.size());
  line_text_ = source_.empty() ? std::string() : source_[0];
}

void TPreCompiler::SetLine(int32_t line) {
  Line = line;
  // Beyond the last line the old text stays in line_text_, so callers must compare Line with
  // line_count_ before they read on.
  if (line >= 0 && line < line_count_) line_text_ = source_[line];
}

void TPreCompiler::NewLine() {
  Pos = 1;
  SetLine(Line + 1);
}

void TPreCompiler::Rewind(int32_t line, int32_t pos) {
  SetLine(line);
  Pos = pos;
  // A held token belongs to the old position and would otherwise come out before the text at the
  // new one.
  hold_ = false;
}

char TPreCompiler::At(int32_t pos) const {
  // Giving a zero character outside the line lets look-ahead such as At(Pos + 1) do without a
  // bounds test.
  return pos >= 1 && pos <= static_cast<int32_t>(line_text_.size()) ? line_text_[pos - 1] : '\0';
}

char TPreCompiler::StopLetter() const { return At(Pos); }

bool TPreCompiler::Matches(const std::string& text, int32_t pos) const {
  // compare throws when its start lies beyond the text, so pos may be at most one past the last
  // character.
  return !text.empty() && pos >= 1 && line_text_.compare(pos - 1, text.size(), text) == 0;
}

// Expects Pos behind the opening "(*". The first "*)" ends the comment, so comments do not nest;
// one that is never closed runs to the end of the text.
void TPreCompiler::SkipToCommentEnd() {
  for (;;) {
    if (Pos > static_cast<int32_t>(line_text_.size())) {
      NewLine();
      if (Line >= line_count_) return;
      continue;
    }
    if (At(Pos) == '*' && At(Pos + 1) == ')') {
      Pos += 2;
      return;
    }
    ++Pos;
  }
}

void TPreCompiler::Directive() {
  const int32_t nameAt = Pos + 2;  // after "{$"
  // The caller has seen "$" at Pos + 1, so the start given to substr is at most the line's length
  // and cannot throw.
  const std::string rest = UpperCase(line_text_.substr(nameAt - 1));
  bool element = false;
  if (rest.starts_with("ELEMENTDIVIDER")) {
    element = true;
    // 14 is the length of the word just matched, as 12 is below.
    Pos = nameAt + 14;
  } else if (rest.starts_with("OWNERDIVIDER")) {
    Pos = nameAt + 12;
  } else {
    throw TCompilerError(1, Line, nameAt, "identifikátor");
  }
  while (At(Pos) == ' ') ++Pos;
  if (!DividerChar(At(Pos))) throw TCompilerError(1, Line, Pos, "identifikátor");
  // Pos ends just behind the divider text, and the setters subtract its length to find where it
  // began.
  std::string text;
  while (At(Pos) != '\0' && At(Pos) != ' ' && At(Pos) != '}') text += At(Pos++);
  if (element)
    SetEDivider(text);
  else
    SetODivider(text);
}

void TPreCompiler::BraceComment() {
  // A directive leaves Pos before the closing brace, so the loop below still skips the rest of the
  // comment.
  if (At(Pos + 1) == '$') Directive();
  for (;;) {
    if (Pos > static_cast<int32_t>(line_text_.size())) {
      NewLine();
      if (Line >= line_count_) return;
      continue;
    }
    if (At(Pos++) == '}') return;
  }
}

bool TPreCompiler::SkipBlanks() {
  bool more = Line < line_count_;
  while (more) {
    if (Pos > static_cast<int32_t>(line_text_.size())) {
      NewLine();
      more = Line < line_count_;
      continue;
    }
    const char c = At(Pos);
    if (c == ' ') {
      ++Pos;
    } else if (c == '(' && At(Pos + 1) == '*') {
      Pos += 2;
      SkipToCommentEnd();
      // An unclosed comment may have used up the text; without this test the loop would go on
      // reading the stale last line.
      more = Line < line_count_;
    } else if (c == '/' && At(Pos + 1) == '/') {
      // One past the end makes the next round move to a new line.
      Pos = static_cast<int32_t>(line_text_.size()) + 1;
    } else if (c == '{') {
      BraceComment();
      more = Line < line_count_;
    } else {
      break;
    }
  }
  if (more) {
    RealPos = Pos;
    RealLine = Line;
  } else if (line_count_ > 0) {
    // the end of the text is where the last line ends
    RealLine = line_count_ - 1;
    RealPos = static_cast<int32_t>(source_.back().size()) + 1;
  }
  ProgressText = "Line no." + std::to_string(RealLine);
  ProgressValue = RealLine;
  Application().ProcessMessages();
  return more;
}

void TPreCompiler::ReadNumber(std::string& word, uint8_t& code) {
  code = tcIntegerNumber;
  auto digits = [&](bool required) {
    if (required && !Digit(At(Pos))) throw TCompilerError(1, Line, Pos, "celé číslo");
    while (Digit(At(Pos))) word += At(Pos++);
  };
  // Digits are required here, after a dot and in an exponent: "1." and "1e" are errors, and "1e3"
  // is a real number although its value is whole.
  digits(true);
  if (At(Pos) == '.') {
    code = tcRealNumber;
    word += At(Pos++);
    digits(true);
  }
  if (At(Pos) == 'e' || At(Pos) == 'E') {
    code = tcRealNumber;
    word += At(Pos++);
    if (At(Pos) == '+' || At(Pos) == '-') word += At(Pos++);
    digits(true);
  }
}

uint8_t TPreCompiler::ReadSymbol(std::string& word) {
  const char c = At(Pos);
  word = std::string(1, c);
  if (!symbol_start_.test(Byte(c))) throw TCompilerError(3, Line, Pos);
  // Dividers are tried before the fixed symbols, and if both match, the longer one wins. With "\\"
  // for owners and "\" for elements, "\\x" starts with an owner divider. A "[" right behind the
  // owner divider joins it in one token.
  const bool ownerStart = c == owner_divider_[0];
  const bool elementStart = c == element_divider_[0];
  if (ownerStart || elementStart) {
    const bool owner = ownerStart && Matches(owner_divider_, Pos);
    if (owner && At(Pos + static_cast<int32_t>(owner_divider_.size())) == '[') {
      Pos += static_cast<int32_t>(owner_divider_.size()) + 1;
      return tcOwnerBracket;
    }
    const bool element = elementStart && Matches(element_divider_, Pos);
    if (owner && (!element || owner_divider_.size() > element_divider_.size())) {
      Pos += static_cast<int32_t>(owner_divider_.size());
      return tcOwnerDivider;
    }
    if (element) {
      Pos += static_cast<int32_t>(element_divider_.size());
      return tcElementDivider;
    }
    throw TCompilerError(3, Line, Pos);
  }
  ++Pos;
  auto pair = [&](char next) {
    if (At(Pos) != next) return false;
    word += At(Pos++);
    return true;
  };
  switch (c) {
    case ':': return pair('=') ? tcAssign : tcColon;
    case '>': return pair('=') ? tcGreaterEqual : tcGreater;
    case '<':
      if (pair('=')) return tcLessEqual;
      if (pair('>')) return tcNotEqual;
      return tcLess;
    default: break;
  }
  // Stops at tcRParen because the colon and the angle signs, alone or in pairs, were settled
  // above.
  for (int code = tcDot; code <= tcRParen; ++code)
    if (Texts()[code][0] == c) return static_cast<uint8_t>(code);
  // Pos has already moved on, so the error points one character back.
  throw TCompilerError(3, Line, Pos - 1);
}

uint8_t TPreCompiler::GiveNextWord(std::string& word) {
  if (hold_) {
    hold_ = false;
    word = last_word_;
    return last_code_;
  }
  if (!SkipBlanks()) {
    last_word_ = word;
    last_code_ = tcEndOfText;
    return tcEndOfText;
  }
  const char c = At(Pos);
  uint8_t code = tcIdentifier;
  if (IdentStart(c)) {
    word.clear();
    while (IdentChar(At(Pos))) word += At(Pos++);
    // Keywords match in any case, but the word keeps its spelling: "Begin" gives tcBegin together
    // with the text "Begin".
    const std::string upper = UpperCase(word);
    for (int k = tcProgram; k <= tcString; ++k)
      if (Texts()[k] == upper) code = static_cast<uint8_t>(k);
  } else if (Digit(c)) {
    word.clear();
    ReadNumber(word, code);
  } else if (c == '"' || c == '\'') {
    // find counts from 0, so Pos is already the place behind the opening quote. For 'ab' at Pos 5,
    // close is 7, the word takes four characters and Pos becomes 9. The literal must end on its
    // own line, at the first quote of the same kind.
    const std::size_t close = line_text_.find(c, Pos);
    if (close == std::string::npos) {
      Pos = static_cast<int32_t>(line_text_.size()) + 1;
      throw TCompilerError(16, Line, Pos);
    }
    word = line_text_.substr(Pos - 1, close - (Pos - 1) + 1);
    Pos = static_cast<int32_t>(close) + 2;
    code = tcLiteral;
  } else {
    code = ReadSymbol(word);
  }
  last_word_ = word;
  last_code_ = code;
  return code;
}

void TPreCompiler::ReplaceDivider(std::string& divider, const std::string& text,
                                  const std::string& other) {
  // The other divider's first character is set again at the end, because the reset may have
  // cleared it when both began with the same one.
  symbol_start_.reset(Byte(divider[0]));
  divider = text;
  symbol_start_.set(Byte(divider[0]));
  symbol_start_.set(Byte(other[0]));
}

void TPreCompiler::SetODivider(const std::string& text) {
  if (text.empty()) throw TCompilerError(1, Line, Pos, "identifikátor");
  const int32_t at = Pos - static_cast<int32_t>(text.size());
  // Equal dividers are refused since ReadSymbol could not tell an owner step from an element step.
  if (text == element_divider_) throw TCompilerError(19, Line, at);
  for (char c : text)
    if (!DividerChar(c)) throw TCompilerError(20, Line, at, std::string(1, c));
  ReplaceDivider(owner_divider_, text, element_divider_);
}

void TPreCompiler::SetEDivider(const std::string& text) {
  if (text.empty()) throw TCompilerError(1, Line, Pos, "identifikátor");
  const int32_t at = Pos - static_cast<int32_t>(text.size());
  if (text == owner_divider_) throw TCompilerError(19, Line, Pos);
  for (char c : text)
    if (!DividerChar(c)) throw TCompilerError(20, Line, at, std::string(1, c));
  // Reached only after all checks have passed, so a refused text leaves both dividers as they
  // were. A divider set here is not empty, which the reads of its first character rely on.
  ReplaceDivider(element_divider_, text, owner_divider_);
}

}  // namespace ulmar
