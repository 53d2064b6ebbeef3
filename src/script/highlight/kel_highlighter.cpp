#include "script/highlight/kel_highlighter.h"

#include <string_view>
#include <vector>

namespace ulmar {

namespace {

// What a reserved word does besides being one.
enum class WordEffect : uint8_t {
  None,
  Asm,           // opens the assembler part
  End,           // closes any part
  Property,      // opens the property part
  Routine,       // Function, Procedure: close any part
  Visibility,    // Public ...: close any part when they start the line
  PropertyOnly,  // reserved only inside the property part
  Automated,     // reserved only inside the property part, which it closes
};

struct KeyWord {
  const char* text;
  WordEffect effect;
};

constexpr KeyWord kKeyWords[] = {
    {"If", WordEffect::None},
    {"Do", WordEffect::None},
    {"And", WordEffect::None},
    {"As", WordEffect::None},
    {"Of", WordEffect::None},
    {"End", WordEffect::End},
    {"In", WordEffect::None},
    {"Far", WordEffect::None},
    {"Cdecl", WordEffect::None},
    {"call", WordEffect::None},
    {"Label", WordEffect::None},
    {"Mod", WordEffect::None},
    {"File", WordEffect::None},
    {"Or", WordEffect::None},
    {"Asm", WordEffect::Asm},
    {"Free", WordEffect::None},
    {"Nil", WordEffect::None},
    {"To", WordEffect::None},
    {"Div", WordEffect::None},
    {"Begin", WordEffect::None},
    {"Near", WordEffect::None},
    {"For", WordEffect::None},
    {"Shl", WordEffect::None},
    {"Packed", WordEffect::None},
    {"Else", WordEffect::None},
    {"Var", WordEffect::None},
    {"Set", WordEffect::None},
    {"Shr", WordEffect::None},
    {"Then", WordEffect::None},
    {"DoIt", WordEffect::None},
    {"Not", WordEffect::None},
    {"Create", WordEffect::None},
    {"Class", WordEffect::None},
    {"Object", WordEffect::None},
    {"Index", WordEffect::PropertyOnly},
    {"Out", WordEffect::None},
    {"Goto", WordEffect::None},
    {"While", WordEffect::None},
    {"Xor", WordEffect::None},
    {"exit", WordEffect::None},
    {"FreeAll", WordEffect::None},
    {"With", WordEffect::None},
    {"Dispid", WordEffect::None},
    {"Public", WordEffect::Visibility},
    {"Record", WordEffect::None},
    {"Array", WordEffect::None},
    {"Try", WordEffect::None},
    {"Inline", WordEffect::None},
    {"Unit", WordEffect::None},
    {"Uses", WordEffect::None},
    {"Repeat", WordEffect::None},
    {"Type", WordEffect::None},
    {"Default", WordEffect::None},
    {"Dynamic", WordEffect::None},
    {"Message", WordEffect::None},
    {"Stdcall", WordEffect::None},
    {"Const", WordEffect::None},
    {"Except", WordEffect::None},
    {"Write", WordEffect::PropertyOnly},
    {"Until", WordEffect::None},
    {"Finally", WordEffect::None},
    {"Stored", WordEffect::PropertyOnly},
    {"Interface", WordEffect::None},
    {"Abstract", WordEffect::None},
    {"Forward", WordEffect::None},
    {"Library", WordEffect::None},
    {"String", WordEffect::None},
    {"Program", WordEffect::None},
    {"Downto", WordEffect::None},
    {"Private", WordEffect::Visibility},
    {"overload", WordEffect::None},
    {"Inherited", WordEffect::None},
    {"Assembler", WordEffect::None},
    {"Readonly", WordEffect::PropertyOnly},
    {"Absolute", WordEffect::None},
    {"Published", WordEffect::Visibility},
    {"Override", WordEffect::None},
    {"Threadvar", WordEffect::None},
    {"Export", WordEffect::None},
    {"Nodefault", WordEffect::PropertyOnly},
    {"External", WordEffect::None},
    {"Automated", WordEffect::Automated},
    {"Register", WordEffect::None},
    {"Function", WordEffect::Routine},
    {"Virtual", WordEffect::None},
    {"Procedure", WordEffect::Routine},
    {"Protected", WordEffect::Visibility},
    {"CreateTool", WordEffect::None},
    {"Exports", WordEffect::None},
    {"CreateElement", WordEffect::None},
    {"Dispinterface", WordEffect::None},
    {"Reintroduce", WordEffect::None},
    {"Property", WordEffect::Property},
    {"Finalization", WordEffect::None},
    {"Writeonly", WordEffect::PropertyOnly},
    {"Destructor", WordEffect::None},
    {"Constructor", WordEffect::None},
    {"Implementation", WordEffect::None},
    {"Initialization", WordEffect::None},
    {"Resourcestring", WordEffect::None},
    {"Stringresource", WordEffect::None},
};

constexpr int kHashSlots = 192;

// Letters count 1 to 26 in either case, "_" 31, every other character 0.
constexpr std::array<uint8_t, 256> kLetterValues = [] {
  std::array<uint8_t, 256> values{};
  for (int c = 'A'; c <= 'Z'; ++c) values[c] = static_cast<uint8_t>(c - 'A' + 1);
  for (int c = 'a'; c <= 'z'; ++c) values[c] = static_cast<uint8_t>(c - 'a' + 1);
  values['_'] = 31;
  return values;
}();

constexpr bool IsLetter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
constexpr bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
constexpr bool IsIdentChar(unsigned char c) { return IsLetter(c) || IsDigit(c) || c == '_'; }
constexpr bool IsBlank(unsigned char c) {
  return (c >= 1 && c <= 9) || c == 11 || c == 12 || (c >= 14 && c <= 32);
}

int WordHash(const char* word) {
  int hash = 0;
  for (; *word; ++word) hash += kLetterValues[static_cast<unsigned char>(*word)];
  return hash;
}

// The reserved words of each hash value.
const std::array<std::vector<const KeyWord*>, kHashSlots>& HashSlots() {
  static const auto slots = [] {
    std::array<std::vector<const KeyWord*>, kHashSlots> table;
    for (const KeyWord& word : kKeyWords) {
      const int hash = WordHash(word.text);
      if (hash < kHashSlots) table[static_cast<size_t>(hash)].push_back(&word);
    }
    return table;
  }();
  return slots;
}

}  // namespace

TKELHighlighter::TKELHighlighter()
    : attributes_{THighlightAttributes("assembler", "Assembler"),
                  THighlightAttributes("comment", "Comment"),
                  THighlightAttributes("identifier", "Identifier"),
                  THighlightAttributes("reserved word", "Reserved word"),
                  THighlightAttributes("number", "Number"),
                  THighlightAttributes("space", "Whitespace"),
                  THighlightAttributes("String", "String"),
                  THighlightAttributes("symbol", "Symbol")} {
  CommentAttributes().SetStyle(FontStyleBit(fsItalic));
  KeyAttributes().SetStyle(FontStyleBit(fsBold));
  for (THighlightAttributes& attribute : attributes_)
    attribute.SetOnChange([this] { InvalidateEditors(); });
}

std::string TKELHighlighter::GetIdentChars() const {
  std::string chars;
  for (int c = 0; c < 256; ++c)
    if (IsIdentChar(static_cast<unsigned char>(c))) chars += static_cast<char>(c);
  return chars;
}

THighlightAttributes* TKELHighlighter::GetAttribute(int index) {
  if (index < 0 || index >= kAttributeCount) return nullptr;
  return &attributes_[static_cast<size_t>(index)];
}

void TKELHighlighter::SetRange(TRange range) {
  range_ = range >= rsANil && range <= rsUnKnown ? static_cast<TKELRangeState>(range) : rsUnKnown;
}

std::string TKELHighlighter::GetToken() const {
  return token_pos_ < line_.size() ? line_.substr(token_pos_, run_ - token_pos_) : std::string();
}

int TKELHighlighter::GetTokenID() const {
  if (range_ == rsAsm && !asm_word_ && token_ != tkComment && token_ != tkNull && token_ != tkSpace)
    return tkAsm;
  return token_;
}

THighlightAttributes* TKELHighlighter::GetTokenAttribute() {
  switch (GetTokenID()) {
    case tkAsm: return &AsmAttributes();
    case tkComment: return &CommentAttributes();
    case tkIdentifier: return &IdentifierAttributes();
    case tkKey: return &KeyAttributes();
    case tkNumber: return &NumberAttributes();
    case tkSpace: return &SpaceAttributes();
    case tkString: return &StringAttributes();
    case tkSymbol:
    case tkUnknown: return &SymbolAttributes();
    default: return nullptr;
  }
}

void TKELHighlighter::SetLine(const std::string& line) {
  // The editor's buffer ends at its first #0.
  line_ = line.substr(0, line.find('\0'));
  run_ = 0;
  token_pos_ = 0;
  token_ = tkSpace;  // not at the end until the first token says so
  line_start_ = true;
  Next();
}

void TKELHighlighter::Next() {
  asm_word_ = false;
  token_pos_ = run_;
  switch (range_) {
    case rsAnsi:
    case rsAnsiAsm: AnsiProc(); break;
    case rsBor:
    case rsBorAsm: BorProc(); break;
    default: Scan(At(run_)); break;
  }
}

void TKELHighlighter::SpaceProc() {
  token_ = tkSpace;
  while (IsBlank(At(run_))) ++run_;
}

void TKELHighlighter::RestOfLineComment() {
  token_ = tkComment;
  while (!AtLineBreak(run_)) ++run_;
}

void TKELHighlighter::AnsiProc() {
  const unsigned char c = At(run_);
  if (c == 0 || c == 10 || c == 13) {
    Scan(c);
    return;
  }
  token_ = tkComment;
  line_start_ = false;
  do {
    if (At(run_) == '*' && At(run_ + 1) == ')') {
      run_ += 2;
      range_ = range_ == rsAnsiAsm ? rsAsm : rsUnKnown;
      return;
    }
    ++run_;
  } while (!AtLineBreak(run_));
}

void TKELHighlighter::BorProc() {
  const unsigned char c = At(run_);
  if (c == 0 || c == 10 || c == 13 || (line_start_ && IsBlank(c))) {
    Scan(c);
    return;
  }
  token_ = tkComment;
  if (line_start_ && c == '*') {
    // The "*" that starts a line ends the comment; the rest of the line is scanned as usual.
    line_start_ = false;
    ++run_;
    range_ = range_ == rsBorAsm ? rsAsm : rsUnKnown;
    return;
  }
  line_start_ = false;
  RestOfLineComment();
}

void TKELHighlighter::OpenStarComment() {
  range_ = range_ == rsAsm ? rsBorAsm : rsBor;
  RestOfLineComment();
}

void TKELHighlighter::StringProc(unsigned char quote) {
  token_ = tkString;
  if (quote == '\'' && At(run_ + 1) == '\'' && At(run_ + 2) == '\'') run_ += 2;
  do {
    if (AtLineBreak(run_)) return;
    ++run_;
  } while (At(run_) != quote);
  ++run_;  // the closing quote
}

void TKELHighlighter::NumberProc() {
  token_ = tkNumber;
  ++run_;
  for (unsigned char c = At(run_); IsDigit(c) || c == '.' || c == 'e' || c == 'E'; c = At(run_)) {
    if (c == '.' && At(run_ + 1) == '.') break;
    ++run_;
  }
}

void TKELHighlighter::WordProc() {
  token_ = WordKind();
  run_ += string_len_;
  while (IsIdentChar(At(run_))) ++run_;
}

TKELTokenKind TKELHighlighter::WordKind() {
  int hash = 0;
  size_t end = run_;
  while (IsLetter(At(end))) hash += kLetterValues[At(end++)];
  if (IsDigit(At(end)) || At(end) == '_') ++end;
  string_len_ = end - run_;
  if (hash >= kHashSlots) return tkIdentifier;
  for (const KeyWord* word : HashSlots()[static_cast<size_t>(hash)]) {
    const std::string_view text(word->text);
    if (text.size() != string_len_) continue;
    bool same = true;
    for (size_t i = 0; i < string_len_ && same; ++i)
      same = kLetterValues[At(run_ + i)] == kLetterValues[static_cast<unsigned char>(text[i])];
    if (!same) continue;
    switch (word->effect) {
      case WordEffect::None: break;
      case WordEffect::Asm:
        range_ = rsAsm;
        asm_word_ = true;
        break;
      case WordEffect::End:
      case WordEffect::Routine: range_ = rsUnKnown; break;
      case WordEffect::Property: range_ = rsProperty; break;
      case WordEffect::Visibility: {
        size_t before = run_;
        while (before > 0 && At(before - 1) <= 32) --before;
        if (before == 0) range_ = rsUnKnown;
        break;
      }
      case WordEffect::PropertyOnly:
        if (range_ != rsProperty) return tkIdentifier;
        break;
      case WordEffect::Automated:
        if (range_ != rsProperty) return tkIdentifier;
        range_ = rsUnKnown;
        break;
    }
    return tkKey;
  }
  return tkIdentifier;
}

void TKELHighlighter::Scan(unsigned char c) {
  if (IsBlank(c)) {
    SpaceProc();
    return;
  }
  const bool first = line_start_;  // the first token of the line that is not blank space
  line_start_ = false;
  const unsigned char next = At(run_ + 1);
  auto symbol = [this](size_t length) {
    token_ = tkSymbol;
    run_ += length;
  };
  if (IsDigit(c)) return NumberProc();
  if (IsLetter(c) || c == '_') return WordProc();
  switch (c) {
    case 0: token_ = tkNull; return;
    case 10:
      token_ = tkSpace;
      ++run_;
      return;
    case 13:
      token_ = tkSpace;
      run_ += next == 10 ? 2 : 1;
      return;
    case '"':
    case '\'': StringProc(c); return;
    case '(':
      if (next == '*') {
        run_ += 2;
        range_ = range_ == rsAsm ? rsAnsiAsm : rsAnsi;
        token_ = tkComment;
        if (!AtLineBreak(run_)) AnsiProc();
      } else {
        symbol(next == '.' ? 2 : 1);
      }
      return;
    case '*':
      if (first) return OpenStarComment();
      return symbol(1);
    case '.': return symbol(next == ')' || next == '.' ? 2 : 1);
    case '/':
      if (next == '/') return RestOfLineComment();
      return symbol(1);
    case ':': return symbol(next == '=' ? 2 : 1);
    case ';':
      if (first) return RestOfLineComment();
      return symbol(1);
    case '<': return symbol(next == '=' || next == '>' ? 2 : 1);
    case '>': return symbol(next == '=' ? 2 : 1);
    case '@': return symbol(next == '@' ? 2 : 1);
    case '{':
    case '}':
      token_ = tkKey;
      ++run_;
      return;
    case ')':
    case '[':
    case ']':
    case '+':
    case ',':
    case '-':
    case '=':
    case '^':
    case '!':
    case '%':
    case '&':
    case '?':
    case '\\':
    case '`':
    case '~': return symbol(1);
    default:  // #, $, | and the codes from 127 up
      token_ = tkUnknown;
      ++run_;
      return;
  }
}

}  // namespace ulmar
