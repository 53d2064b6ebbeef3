#include "script/condition/condition_compiler.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/numbers/float_text.h"
#include "platform/text/text_case.h"
#include "script/condition/condition_keywords.h"
#include "script/condition/condition_lexer.h"
#include "script/condition/element_operators.h"
#include "script/condition/syntax_except.h"
#include "script/condition/value_operators.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TExpressionCreator, "condition_compiler")
ULMAR_DEFINE_CLASS(TCondCreator, "condition_compiler")

void TExpressionCreator::DescribeProperties(PropertyBuilder<TExpressionCreator>& b) {
  b.String("Command", &TExpressionCreator::Command, &TExpressionCreator::Command);
  b.Element<TEntity>("Vars", &TExpressionCreator::GetVars, &TExpressionCreator::SetVars)
      .StoredNever();
}

namespace {

using Text = std::string_view;

int32_t Length(Text text) { return static_cast<int32_t>(text.size()); }
char At(Text text, int32_t position) { return text[position - 1]; }

// One level's scan: literals and groups are stepped over, every other character is offered
// to `step`, which returns the position to go on from. `skipped` is told of each literal and
// group stepped over.
template <class Step, class Skipped>
void ScanLevel(Text text, int32_t last, Step step, Skipped skipped) {
  int32_t i = 1;
  while (i >= 1 && i <= last) {
    const char c = At(text, i);
    if (c == '\'') {
      int32_t close = i + 1;
      while (close <= Length(text) && At(text, close) != '\'') ++close;
      if (close > Length(text)) return;  // an open literal ends the level
      skipped();
      i = close + 1;
    } else if (c == '(') {
      ReadBrackets(text, i);
      skipped();
      if (i == 0) return;
    } else {
      i = step(i, c);
    }
  }
}

// Every operator that a level's scan finds, left to right: where it starts and how long it is.
struct Candidate {
  int32_t start = 0;
  int32_t length = 0;
};
using Found = std::vector<Candidate>;

// The word at the position, upper-cased (a to z), equals the operator and is not followed
// by a letter (for IS: nor by a digit or "_").
bool WordAt(Text text, int32_t i, const std::string& word, bool strictEnd) {
  const int32_t n = Length(word);
  if (i + n - 1 > Length(text)) return false;
  if (UpperCase(std::string(text.substr(i - 1, n))) != word) return false;
  if (i + n > Length(text)) return true;
  const char next = At(text, i + n);
  if (IsAsciiLetter(next)) return false;
  return !(strictEnd && (IsDigit(next) || next == '_'));
}

// Levels 1 and 3: operator words that stand neither after nor before a letter.
Found ScanWords(Text text, const char* (*tries)(char, int)) {
  Found found;
  bool start = true;
  ScanLevel(
      text, Length(text) - 1,
      [&](int32_t i, char c) -> int32_t {
        if (!IsAsciiLetter(c)) {
          start = true;
          return i + 1;
        }
        if (!tries(c, 0)) {
          start = false;
          return i + 1;
        }
        if (!start) return i + 1;
        start = false;
        for (int k = 0; const char* word = tries(c, k); ++k) {
          if (WordAt(text, i, word, std::string(word) == "IS")) {
            found.push_back({i, Length(word)});
            start = true;
            return i + Length(word);
          }
        }
        return i + 1;
      },
      [&] { start = true; });
  return found;
}

const char* LogicalTries(char c, int k) {
  if (k != 0) return nullptr;
  if (c == 'A' || c == 'a') return "AND";
  if (c == 'O' || c == 'o') return "OR";
  return nullptr;
}

const char* TextTries(char c, int k) {
  switch (c) {
    case 'C':
    case 'c': return k == 0 ? "CONTAINSTEXT" : nullptr;
    case 'S':
    case 's': return k == 0 ? "STARTSTEXT" : nullptr;
    case 'E':
    case 'e': return k == 0 ? "ENDSTEXT" : nullptr;
    case 'I':
    case 'i': return k == 0 ? "IS" : nullptr;
    case 'D':
    case 'd':
    case 'M':
    case 'm': return k == 0 ? "MOD" : (k == 1 ? "DIV" : nullptr);
    default: return nullptr;
  }
}

Found ScanRelations(Text text) {
  Found found;
  ScanLevel(
      text, Length(text),
      [&](int32_t i, char c) -> int32_t {
        const char next = i < Length(text) ? At(text, i + 1) : '\0';
        int32_t length = 0;
        if (c == '<')
          length = next == '=' || next == '>' ? 2 : 1;
        else if (c == '>')
          length = next == '=' ? 2 : 1;
        else if (c == '=')
          length = 1;
        if (length == 0) return i + 1;
        found.push_back({i, length});
        return i + length;
      },
      [] {});
  return found;
}

// Whether the sign at `i` is the exponent's sign of a number literal ("2.5E-3"): it follows
// digits and points with an "E", it is followed by a digit, and no name runs into them.
bool ExponentSign(Text text, int32_t i) {
  if (i < 3 || i >= Length(text) || !IsDigit(At(text, i + 1))) return false;
  const char mark = At(text, i - 1);
  if (mark != 'E' && mark != 'e') return false;
  int32_t start = i - 1;
  while (start > 1 && (IsDigit(At(text, start - 1)) || At(text, start - 1) == '.')) --start;
  if (start == i - 1 || !IsDigit(At(text, start))) return false;
  const char before = start > 1 ? At(text, start - 1) : ' ';
  return !IsAsciiLetter(before) && before != '_';
}

// A "+" or "-" is binary only after an operand.
Found ScanSums(Text text) {
  Found found;
  bool operand = false;
  ScanLevel(
      text, Length(text),
      [&](int32_t i, char c) -> int32_t {
        if (c == '*' || c == '/')
          operand = false;
        else if ((c == '+' || c == '-') && ExponentSign(text, i))
          return i + 1;
        else if (c == '+' || c == '-') {
          if (operand) found.push_back({i, 1});
          operand = false;
        } else if (c != ' ')
          operand = true;
        return i + 1;
      },
      [&] { operand = true; });
  return found;
}

Found ScanProducts(Text text) {
  Found found;
  ScanLevel(
      text, Length(text),
      [&](int32_t i, char c) -> int32_t {
        if (c == '*' || c == '/') found.push_back({i, 1});
        return i + 1;
      },
      [] {});
  return found;
}

TOperator* CreateOperator(TKeyWord key) {
  switch (key) {
    case _AND: return New<TAndOperator>();
    case _OR: return New<TOrOperator>();
    case _EQUAL: return New<TRovnoOperator>();
    case _NE: return New<TRuzneOperator>();
    case _SMALLER: return New<TMensiOperator>();
    case _GREATER: return New<TVetsiOperator>();
    case _SE: return New<TMensiRovnoOperator>();
    case _GE: return New<TVetsiRovnoOperator>();
    case _CONTAINSTEXT:
    case _STARTSTEXT:
    case _ENDSTEXT: {
      auto* op = New<TSubstrOperator>();
      op->Mode = key == _CONTAINSTEXT ? 0 : (key == _STARTSTEXT ? 1 : 2);
      return op;
    }
    case _IS: return New<TIsOperator>();
    case _MOD: return New<TModOperator>();
    case _DIV: return New<TDivOperator>();
    case _ADD: return New<TPlusOperator>();
    case _SUBTRACT: return New<TMinusOperator>();
    case _MULTIPL: return New<TKratOperator>();
    case _DIVIDE: return New<TDelenoOperator>();
    case _CLASS: return New<TClassIsOperator>();
    case _ANCESTOR: return New<TIsAncestorOperator>();
    case _EXISTSPROP: return New<TPropExistsOperator>();
    case _ROUND: return New<TRoundOperator>();
    case _TRUNC: return New<TTruncOperator>();
    case _COS: return New<TCosOperator>();
    case _SIN: return New<TSinOperator>();
    case _ARCTAN: return New<TArcTanOperator>();
    case _EXP: return New<TExpOperator>();
    case _FRAC: return New<TFracOperator>();
    case _LN: return New<TLnOperator>();
    case _SQR: return New<TSqrOperator>();
    case _SQRT: return New<TSqrtOperator>();
    case _ODD: return New<TOddOperator>();
    case _ABS: return New<TAbsValOperator>();
    case _TOBOOLEAN: return New<TNaBooleanOperator>();
    case _TOCHAR: return New<TNaCharOperator>();
    case _TOBYTE: return New<TNaByteOperator>();
    case _TOFLOAT: return New<TNaFloatOperator>();
    case _TOSTRING: return New<TNaStringOperator>();
    case _TOINTEGER: return New<TNaIntegerOperator>();
    case _NOT: return New<TNotOperator>();
    default: return nullptr;
  }
}

bool IsFunction(TKeyWord key) {
  return (key >= _ROUND && key <= _ABS) || (key >= _TOBOOLEAN && key <= _TOINTEGER);
}
bool TakesName(TKeyWord key) { return key == _CLASS || key == _ANCESTOR || key == _EXISTSPROP; }

TOperator* Constant(TElement* value) {
  auto* op = New<TConstOperator>();
  op->SetConst(value);
  return op;
}

// Digits, then optionally one point and more digits, then optionally an exponent: "E" or
// "e", a sign or none, and digits.
bool ValidNumber(const std::string& run) {
  size_t i = 0;
  while (i < run.size() && IsDigit(run[i])) ++i;
  if (i == 0) return false;
  if (i < run.size() && run[i] == '.') ++i;
  while (i < run.size() && IsDigit(run[i])) ++i;
  if (i < run.size() && (run[i] == 'E' || run[i] == 'e')) {
    ++i;
    if (i < run.size() && (run[i] == '+' || run[i] == '-')) ++i;
    const size_t digits = i;
    while (i < run.size() && IsDigit(run[i])) ++i;
    if (i == digits) return false;
  }
  return i == run.size();
}

// The exponent that may follow the digits and points of a number joins its run.
void ReadExponent(std::string_view text, int32_t& position, std::string& run) {
  const int32_t length = static_cast<int32_t>(text.size());
  if (position <= 0 || position > length) return;
  const char mark = text[position - 1];
  if (mark != 'E' && mark != 'e') return;
  int32_t end = position + 1;
  if (end <= length && (text[end - 1] == '+' || text[end - 1] == '-')) ++end;
  if (end > length || !IsDigit(text[end - 1])) return;
  while (end <= length && IsDigit(text[end - 1])) ++end;
  run += text.substr(position - 1, end - position);
  position = end > length ? 0 : end;
}

// A number written without exponent whose fraction is empty or zeros: its whole part.
bool WholeDigits(const std::string& run, std::string& digits) {
  if (run.find_first_of("Ee") != std::string::npos) return false;
  const size_t point = run.find('.');
  if (point != std::string::npos && run.find_first_not_of('0', point + 1) != std::string::npos)
    return false;
  digits = run.substr(0, point);
  return true;
}

struct NestingGuard {
  explicit NestingGuard(int& depth) : depth_(depth) { ++depth_; }
  ~NestingGuard() { --depth_; }
  int& depth_;
};

}  // namespace

// The operators of a text level by level, loosest first. The operators of a part of the text
// that ends just before one of them are those that start before the part's end: the scan
// of a text serves the left operand of its split, and that operand's left operand, down the
// chain, so that a long chain of operators is scanned once.
struct TOperatorScan {
  std::array<Found, 5> levels;

  explicit TOperatorScan(Text text)
      : levels{ScanWords(text, LogicalTries), ScanRelations(text), ScanWords(text, TextTries),
               ScanSums(text), ScanProducts(text)} {}

  // The rightmost operator of the loosest level in the first `length` characters; the ones
  // at or after that end are dropped.
  bool Last(int32_t length, Candidate& found) {
    for (Found& level : levels) {
      while (!level.empty() && level.back().start > length) level.pop_back();
      if (!level.empty()) {
        found = level.back();
        return true;
      }
    }
    return false;
  }
};

bool FindBinaryOperator(const std::string& text, int32_t& position, std::string& op) {
  TOperatorScan scan(text);
  Candidate found;
  if (!scan.Last(Length(text), found)) return false;
  op = text.substr(found.start - 1, found.length);
  const int32_t end = found.start + found.length;
  position = end > Length(text) ? 0 : end;
  return true;
}

// --- TExpressionCreator

TOperator* TExpressionCreator::Process(const std::string& text) {
  return ProcessText(text, nullptr);
}

TOperator* TExpressionCreator::ProcessPart(std::string_view part, int32_t offset,
                                           std::unique_ptr<TOperatorScan> scan) {
  try {
    return ProcessText(part, std::move(scan));
  } catch (SyntaxExcept& e) {
    e.Position += offset;
    throw;
  }
}

TOperator* TExpressionCreator::ProcessText(std::string_view text,
                                           std::unique_ptr<TOperatorScan> scan) {
  NestingGuard guard(nesting_);
  if (nesting_ > kMaxNesting) throw SyntaxExcept("Vyraz je prilis slozity", 1);
  if (StrEmpty(text, 1)) throw SyntaxExcept("Ocekavam vyraz", 1);
  if (!scan) scan = std::make_unique<TOperatorScan>(text);
  Candidate found;
  TOperator* result = nullptr;
  if (scan->Last(Length(text), found)) {
    const int32_t end = found.start + found.length;
    if (end > Length(text)) throw SyntaxExcept("Ocekavam vyraz", Length(text) + 1);
    const int32_t begin = found.start;
    if (begin == 1) throw SyntaxExcept("Ocekavam vyraz", 1);
    ElementPtr<TOperator> node(
        CreateOperator(GetKeyWord(std::string(text.substr(begin - 1, found.length)))));
    // The left operand ends just before the operator: the scan serves it too.
    node->SetFirstOperator(ProcessPart(text.substr(0, begin - 1), 0, std::move(scan)));
    node->SetSecondOperator(ProcessPart(text.substr(end - 1), end - 1));
    result = node.release();
  } else {
    scan.reset();
    result = Primary(text);
  }
  result->SetIndex(0);
  return result;
}

TOperator* TExpressionCreator::Primary(std::string_view text) {
  int32_t start = 1;
  Skip(text, start);
  const char c = At(text, start);
  if (c == '\'') {
    int32_t position = start;
    const std::string value = MyReadString(text, position);
    if (!StrEmpty(text, position)) throw SyntaxExcept("Chyba v syntaxi", position);
    return Constant(TStringElement::Create(value));
  }
  if (c == '(') {
    int32_t position = start;
    const std::string_view contents = ReadBrackets(text, position);
    if (!StrEmpty(text, position)) throw SyntaxExcept("Chyba v syntaxi", position);
    return ProcessPart(contents, start);
  }
  if (c == '-' || c == '+') {
    int32_t position = start + 1;
    Skip(text, position);
    if (position == 0) throw SyntaxExcept("Ocekavam vyraz", Length(text) + 1);
    if (At(text, position) == '\'') throw SyntaxExcept("Vyraz nema smysl", position);
    if (c == '+') return ProcessPart(text.substr(start), start);
    if (IsDigit(At(text, position))) return Number(text, position, true);
    ElementPtr<TOperator> node(New<TUnMinusOperator>());
    node->SetFirstOperator(ProcessPart(text.substr(position - 1), position - 1));
    return node.release();
  }
  if (IsDigit(c)) return Number(text, start, false);
  if (IsAsciiLetter(c) || c == '_') return Word(text, start);
  throw SyntaxExcept("Nesmyslny znak", start);
}

TOperator* TExpressionCreator::Word(std::string_view text, int32_t start) {
  int32_t position = start;
  const std::string word = ReadWord(text, position);
  const TKeyWord key = GetKeyWord(word);
  if (TakesName(key) || IsFunction(key)) {
    if (position == 0) throw SyntaxExcept("Ocekavam: (", Length(text) + 1);
    if (At(text, position) != '(') throw SyntaxExcept("Ocekavam: (", position);
    const int32_t open = position;
    const std::string_view contents = ReadBrackets(text, position);
    if (!StrEmpty(text, position)) throw SyntaxExcept("Chyba v syntaxi", position);
    ElementPtr<TOperator> node(CreateOperator(key));
    // A class or property name is taken as written: the group's text in quotes, so that
    // its characters keep their places in the text.
    if (TakesName(key))
      node->SetFirstOperator(ProcessPart("'" + std::string(contents) + "'", open - 1));
    else
      node->SetFirstOperator(ProcessPart(contents, open));
    return node.release();
  }
  if (key == _NOT) {
    if (position == 0) throw SyntaxExcept("Ocekavam vyraz", Length(text) + 1);
    ElementPtr<TOperator> node(New<TNotOperator>());
    node->SetFirstOperator(ProcessPart(text.substr(position - 1), position - 1));
    return node.release();
  }
  if (!StrEmpty(text, position)) throw SyntaxExcept("Chyba v syntaxi", position);
  if (key == _NIL) return Constant(TPointerElement::Create(0));
  if (TEntity* vars = vars_.Get()) {
    // The variable itself, so that every evaluation sees its current value.
    if (TElement* variable = vars->FindElementName(word)) return Constant(variable);
  }
  auto* read = New<TReadPropOperator>();
  read->SetComparedName(UpperCase(word));
  read->SetVars(vars_.Get());
  return read;
}

// Whole numbers that fit 32 bits are integers; other numbers are floats, whole ones read as
// 64-bit integers. A number that does not fit is refused rather than cut, and so is a whole
// one that a float would not hold exactly.
TOperator* TExpressionCreator::Number(std::string_view text, int32_t start, bool negative) {
  int32_t position = start;
  std::string run = ReadNumString(text, position);
  ReadExponent(text, position, run);
  if (!StrEmpty(text, position)) throw SyntaxExcept("Chyba v sytaxi", position);
  if (!ValidNumber(run)) throw SyntaxExcept("Chybna hodnota", start);
  std::string digits;
  double value = 0;
  if (WholeDigits(run, digits)) {
    int64_t whole = 0;
    constexpr int64_t kExactInFloat = int64_t{1} << 53;
    if (!TryStrToInt((negative ? "-" : "") + digits, whole) || whole > kExactInFloat ||
        whole < -kExactInFloat)
      throw SyntaxExcept("Chybna hodnota", start);
    if (whole >= INT32_MIN && whole <= INT32_MAX)
      return Constant(TIntegerElement::Create(static_cast<int32_t>(whole)));
    value = static_cast<double>(whole);
  } else {
    if (!TryStrToFloat(run, value)) throw SyntaxExcept("Chybna hodnota", start);
    if (negative) value = -value;
    if (value == std::trunc(value) && value >= INT32_MIN && value <= INT32_MAX)
      return Constant(TIntegerElement::Create(static_cast<int32_t>(value)));
  }
  return Constant(TFloatElement::Create(value));
}

void TExpressionCreator::DoIt() {
  TTool::DoIt();
  SetOutput(nullptr);
  if (Command.empty()) return;
  TOperator* tree = Process(Command);
  tree->SetParamsTable(New<TShortList>());
  SetOutput(tree);
}

// --- TCondCreator

void TCondCreator::DoIt() {
  TTool::DoIt();
  auto* condition = New<TCondition>();
  condition->SetName("Condition");
  SetOutput(condition);
  if (Command.empty()) return;
  try {
    condition->SetFirstOperator(Process(Command));
  } catch (...) {
    // Nobody would free a condition left behind by a text that does not compile.
    SetOutput(nullptr);
    condition->Free();
    throw;
  }
  condition->SetParamsTable(New<TShortList>());
}

}  // namespace ulmar
