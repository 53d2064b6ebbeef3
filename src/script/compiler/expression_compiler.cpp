/*
 * Compiles expressions by recursive descent into trees of operators. Relations take their operands
 * from simple expressions, those from terms and terms from factors, so "a + b * c" multiplies
 * first. A factor goes back to the top level for parentheses and hands names and steps to the path
 * compiler. The upper three levels read one token past their operand and, if it is not an operator
 * of theirs, put it back with Hold for the caller. Joined operators are type-checked at once, so
 * an error shows up close to its operator.
 */
#include "script/compiler/expression_compiler.h"

#include <cmath>

#include "platform/numbers/float_text.h"

namespace ulmar {

namespace {

// Joins two operands with the operator of the token; none when the token is no such
// operator.
template <class Op>
TKelOperator* Join(BlockBuilder& b, OperatorPtr& left, OperatorPtr& right) {
  // Both operands give up ownership here; the caller's pointers must not be used as operands again
  // until they are reset.
  return b.Binary<Op>(left.release(), right.release());
}

TKelOperator* Relation(BlockBuilder& b, uint8_t code, OperatorPtr& left, OperatorPtr& right) {
  switch (code) {
    case tcEqual: return Join<TKelRovno>(b, left, right);
    case tcNotEqual: return Join<TKelRuzne>(b, left, right);
    case tcLess: return Join<TKelMensi>(b, left, right);
    case tcGreater: return Join<TKelVetsi>(b, left, right);
    case tcLessEqual: return Join<TKelMensiRovno>(b, left, right);
    case tcGreaterEqual: return Join<TKelVetsiRovno>(b, left, right);
    default: return nullptr;
  }
}

bool IsRelation(uint8_t code) {
  return code == tcEqual || code == tcNotEqual || code == tcLess || code == tcGreater ||
         code == tcLessEqual || code == tcGreaterEqual;
}

}  // namespace

std::string LiteralText(const std::string& word) {
  // Drops the first and last character, so 'ab' gives ab and '' gives an empty string.
  return word.size() >= 2 ? word.substr(1, word.size() - 2) : std::string();
}

int32_t IntegerConstant(TCompiler& compiler, const std::string& word) {
  const double value = std::trunc(StrToFloat(word));
  // Written as a negated range test so that NaN fails too. It has to come before the cast, which
  // is undefined for a double outside the int32_t range.
  if (!(value >= -2147483648.0 && value <= 2147483647.0)) compiler.ErrorAtToken(1, "celé číslo");
  return static_cast<int32_t>(value);
}

double RealConstant(TCompiler& compiler, const std::string& word) {
  double value = 0;
  if (!TryStrToFloat(word, value)) compiler.ErrorAtToken(1, "reálné číslo");
  return value;
}

// Both arguments are sets of type bits, and one common bit is enough. Widening works one way:
// whole numbers go into a float, a byte into an integer, a character into a string.
bool AssignableTypes(unsigned target, unsigned value) {
  if (target & value) return true;
  if ((target & TypeBit(_Float)) && (value & kWholeTypes)) return true;
  if ((target & TypeBit(_Integer)) && (value & TypeBit(_Byte))) return true;
  return (target & TypeBit(_String)) && (value & TypeBit(_Char));
}

OperatorPtr TExpressionCompiler::DoIt() {
  Nesting nesting(*this);
  OperatorPtr left = TSimpleExpCompiler(c_).DoIt();
  const uint8_t code = NextWord();
  if (!IsRelation(code)) {
    Hold();
    return left;
  }
  OperatorPtr right = TSimpleExpCompiler(c_).DoIt();
  OperatorPtr joined(Relation(Builder(), code, left, right));
  // The joined operator is not null, as Relation covers the same six codes as IsRelation. The two
  // must be kept in step.
  if (!joined->TypeCheck()) ErrorHere(8);
  return joined;
}

OperatorPtr TSimpleExpCompiler::DoIt() {
  Nesting nesting(*this);
  uint8_t code = NextWord();
  const bool negate = code == tcMinus;
  if (code != tcMinus && code != tcPlus) Hold();
  OperatorPtr result = TTermCompiler(c_).DoIt();
  if (negate) {
    // The whole term is read before the sign is applied: "-a * b + c" becomes (-(a * b)) + c.
    result.reset(Builder().Unary<TKelUnMinus>(result.release()));
    if (!result->TypeCheck()) ErrorHere(8);
  }
  for (;;) {
    code = NextWord();
    if (code != tcOr && code != tcPlus && code != tcMinus) break;
    // The tree grows one level deeper with each operator although the loop does not recurse, so
    // the depth is counted by hand.
    nesting.Deeper();
    OperatorPtr right = TTermCompiler(c_).DoIt();
    BlockBuilder& b = Builder();
    // The result so far becomes the left operand, which makes "a - b - c" mean (a - b) - c.
    result.reset(code == tcOr     ? Join<TKelOr>(b, result, right)
                 : code == tcPlus ? Join<TKelPlus>(b, result, right)
                                  : Join<TKelMinus>(b, result, right));
    if (!result->TypeCheck()) ErrorHere(8);
  }
  Hold();
  return result;
}

OperatorPtr TTermCompiler::DoIt() {
  Nesting nesting(*this);
  OperatorPtr result = TFactorCompiler(c_).DoIt();
  for (;;) {
    const uint8_t code = NextWord();
    if (code != tcAnd && code != tcMod && code != tcDiv && code != tcStar && code != tcSlash) break;
    nesting.Deeper();
    OperatorPtr right = TFactorCompiler(c_).DoIt();
    BlockBuilder& b = Builder();
    switch (code) {
      case tcAnd: result.reset(Join<TKelAnd>(b, result, right)); break;
      case tcMod: result.reset(Join<TKelMod>(b, result, right)); break;
      case tcDiv: result.reset(Join<TKelDiv>(b, result, right)); break;
      case tcStar: result.reset(Join<TKelKrat>(b, result, right)); break;
      // Only tcSlash is left for the default. An operator added to the loop's test needs a case of
      // its own, or it would be compiled as a division.
      default: result.reset(Join<TKelDeleno>(b, result, right)); break;
    }
    if (!result->TypeCheck()) ErrorHere(8);
  }
  Hold();
  return result;
}

OperatorPtr TFactorCompiler::DoIt() {
  Nesting nesting(*this);
  std::string word;
  const uint8_t code = NextWord(word);
  BlockBuilder& b = Builder();
  switch (code) {
    case tcNot: {
      // NOT takes a single factor, so "NOT a AND b" means (NOT a) AND b.
      OperatorPtr operand = TFactorCompiler(c_).DoIt();
      OperatorPtr result(b.Unary<TKelNot>(operand.release()));
      if (!result->TypeCheck()) ErrorHere(8);
      return result;
    }
    case tcTrue: return OperatorPtr(b.Boolean(true));
    case tcFalse: return OperatorPtr(b.Boolean(false));
    case tcIntegerNumber: return OperatorPtr(b.Integer(IntegerConstant(*this, word)));
    case tcRealNumber: return OperatorPtr(b.Float(RealConstant(*this, word)));
    case tcLiteral: {
      // The word still has its quotes: 'a' becomes a character, while "a" and 'ab' become strings.
      const std::string text = LiteralText(word);
      // '' is the empty string: as a character it would become a string holding #0
      if (word[0] == '\'' && text.size() == 1) return OperatorPtr(b.Char(text[0]));
      return OperatorPtr(b.String(text));
    }
    case tcLParen: {
      OperatorPtr inner = TExpressionCompiler(c_).DoIt();
      if (NextWord() != tcRParen) ErrorHere(1, ")");
      return inner;
    }
    case tcNil:
    case tcIdentifier:
    case tcDot:
    case tcLBracket:
    case tcElementDivider:
    // The token is put back because the path compiler reads the path from its very first token.
    case tcOwnerDivider: Hold(); return TPathCompiler(c_).DoIt();
    default: ErrorAtToken(3);
  }
}

}  // namespace ulmar
