/*
 * Evaluates arithmetic, logic, functions, conversions, comparisons and text tests on the values of
 * their operands. DoIt reads the operands inside Evaluate, leaves a value element or none as
 * Output, and lets Evaluate release the operand values. Where PlainValue is overridden, it applies
 * the same rule to plain values, and a false answer sends the caller to DoIt, so a change to one
 * way has to be made in the other too. GetTypeInfo runs nothing: it turns the type masks of the
 * operands into the mask of possible results, which has to follow the types that DoIt accepts.
 */
#include "script/condition/value_operators.h"

#include <cmath>
#include <initializer_list>
#include <string>

#include "platform/exception.h"
#include "platform/numbers/numeric.h"
#include "platform/text/text_case.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TPlusOperator, "operators")
ULMAR_DEFINE_CLASS(TMinusOperator, "operators")
ULMAR_DEFINE_CLASS(TKratOperator, "operators")
ULMAR_DEFINE_CLASS(TDelenoOperator, "operators")
ULMAR_DEFINE_CLASS(TModOperator, "operators")
ULMAR_DEFINE_CLASS(TDivOperator, "operators")
ULMAR_DEFINE_CLASS(TAndOperator, "operators")
ULMAR_DEFINE_CLASS(TOrOperator, "operators")
ULMAR_DEFINE_CLASS(TNotOperator, "operators")
ULMAR_DEFINE_CLASS(TUnMinusOperator, "operators")
ULMAR_DEFINE_CLASS(TUnPlusOperator, "operators")
ULMAR_DEFINE_CLASS(TAbsValOperator, "operators")
ULMAR_DEFINE_CLASS(TRoundOperator, "operators")
ULMAR_DEFINE_CLASS(TTruncOperator, "operators")
ULMAR_DEFINE_CLASS(TCosOperator, "operators")
ULMAR_DEFINE_CLASS(TSinOperator, "operators")
ULMAR_DEFINE_CLASS(TArcTanOperator, "operators")
ULMAR_DEFINE_CLASS(TExpOperator, "operators")
ULMAR_DEFINE_CLASS(TFracOperator, "operators")
ULMAR_DEFINE_CLASS(TLnOperator, "operators")
ULMAR_DEFINE_CLASS(TSqrOperator, "operators")
ULMAR_DEFINE_CLASS(TSqrtOperator, "operators")
ULMAR_DEFINE_CLASS(TOddOperator, "operators")
ULMAR_DEFINE_CLASS(TNaBooleanOperator, "operators")
ULMAR_DEFINE_CLASS(TNaCharOperator, "operators")
ULMAR_DEFINE_CLASS(TNaByteOperator, "operators")
ULMAR_DEFINE_CLASS(TNaFloatOperator, "operators")
ULMAR_DEFINE_CLASS(TNaStringOperator, "operators")
ULMAR_DEFINE_CLASS(TNaIntegerOperator, "operators")
ULMAR_DEFINE_CLASS(TCompareOperator, "operators")
ULMAR_DEFINE_CLASS(TRovnoOperator, "operators")
ULMAR_DEFINE_CLASS(TRuzneOperator, "operators")
ULMAR_DEFINE_CLASS(TMensiOperator, "operators")
ULMAR_DEFINE_CLASS(TVetsiOperator, "operators")
ULMAR_DEFINE_CLASS(TMensiRovnoOperator, "operators")
ULMAR_DEFINE_CLASS(TVetsiRovnoOperator, "operators")
ULMAR_DEFINE_CLASS(TSubstrOperator, "operators")

namespace {

// --- type sets as bit masks

constexpr unsigned Bit(TType t) { return TypeBit(t); }
constexpr unsigned kWhole = kWholeTypes;
constexpr unsigned kNumeric = kNumericTypes;

bool In(TType t, unsigned mask) { return InTypes(t, mask); }

// The operand's static types, its list discarded again; none without an operand.
unsigned OperandTypes(TOperator* op) {
  if (!op) return 0;
  op->GetTypeInfo();
  unsigned mask = 0;
  if (const TTypeList* list = op->GetTypeList()) mask = TypeMaskOf(*list);
  // The mask is a copy, so the operand's list can go at once; after the parent has asked, the
  // operand holds no type list.
  op->ClearTypeInfo();
  return mask;
}

void SetTypes(TOperator& op, unsigned mask) {
  // Replaces the whole set, so the last call within a GetTypeInfo decides.
  op.SetTypeList(std::make_unique<TTypeList>(TypeListOf(mask)));
}

// The result types of a unary rule over every type the operand may have.
template <class Rule>
void UnaryTypes(TOperator& op, Rule rule) {
  SetTypes(op, UnaryTypeMask(OperandTypes(op.GetFirstOperator()), rule));
}

// The same for a rule that takes one type of each operand.
template <class Rule>
void BinaryTypes(TOperator& op, Rule rule) {
  SetTypes(op, BinaryTypeMask(OperandTypes(op.GetFirstOperator()),
                              OperandTypes(op.GetSecondOperator()), rule));
}

// --- evaluation

// The operand's value when there is one.
template <class Compute>
TElement* Unary(TOperator& op, Compute compute) {
  // compute has to return a new element and not its argument: Evaluate releases the operand's
  // value afterwards, and Output would be left pointing to a freed element.
  op.ReadFirstResult();
  TTypeElement* a = AsValue(op.GetFirstResult());
  return a ? compute(*a) : nullptr;
}

// Both operands need a typed value, otherwise compute is not called and the missing value passes
// up the tree. The second does not run when the first yields nothing at all, but it does run when
// the first yields an element that is no typed value.
template <class Compute>
TElement* Binary(TOperator& op, Compute compute) {
  op.ReadFirstResult();
  op.ReadSecondResult();
  TTypeElement* a = AsValue(op.GetFirstResult());
  TTypeElement* b = AsValue(op.GetSecondResult());
  return a && b ? compute(*a, *b) : nullptr;
}

double Checked(double result, std::initializer_list<double> operands) {
  return CheckedFloat(result, operands);
}

TElement* Int(int64_t value) { return WrappedInteger(value); }
TElement* Float(double value) { return TFloatElement::Create(value); }
TElement* Bool(bool value) { return TBooleanElement::Create(value); }

bool Whole(const TTypeElement& v) { return IsWhole(v); }
bool Numeric(const TTypeElement& v) { return IsNumeric(v); }

// A function of one numeric operand with a _Float value.
template <class Op, class F>
void FloatFunction(Op& op, F f) {
  op.Evaluate([&] {
    op.SetValue(Unary(op, [&](TTypeElement& a) -> TElement* {
      if (!Numeric(a)) return nullptr;
      const double x = a.GetAsFloat();
      // The raw result is judged together with its operand: exp of 1000, for example, overflows to
      // infinity and reaches CheckedFloat before an element is made of it.
      return Float(Checked(f(x), {x}));
    }));
  });
}

unsigned FloatFunctionTypes(TType t) { return In(t, kNumeric) ? Bit(_Float) : 0; }

// The plain value of a rule on the operands' plain values, the first operand first.
template <class Rule>
bool PlainUnary(TOperator& op, TPlainValue& value, Rule rule) {
  TOperator* first = op.GetFirstOperator();
  TPlainValue a;
  return first && first->PlainValue(a) && rule(a, value);
}

// Asks the operands in the order in which DoIt runs them and stops at the first that has no plain
// value. What value holds counts only after a true answer.
template <class Rule>
bool PlainBinary(TOperator& op, TPlainValue& value, Rule rule) {
  TOperator* first = op.GetFirstOperator();
  TOperator* second = op.GetSecondOperator();
  TPlainValue a, b;
  return first && second && first->PlainValue(a) && second->PlainValue(b) && rule(a, b, value);
}

}  // namespace

// --- arithmetic

void TPlusOperator::DoIt() {
  // The arithmetic operators follow one pattern: a Value function for elements, a Plain function
  // for plain values and a Types rule for the static types. The three describe the same operation
  // and have to change together.
  Evaluate([this] { SetValue(Binary(*this, ValueSum)); });
}
bool TPlusOperator::PlainValue(TPlainValue& value) { return PlainBinary(*this, value, PlainSum); }
// Plus has a type rule of its own; the SumTypes used by minus does not apply to it.
void TPlusOperator::GetTypeInfo() { BinaryTypes(*this, PlusTypes); }

void TMinusOperator::DoIt() {
  Evaluate([this] { SetValue(Binary(*this, ValueDifference)); });
}
bool TMinusOperator::PlainValue(TPlainValue& value) {
  return PlainBinary(*this, value, PlainDifference);
}
void TMinusOperator::GetTypeInfo() { BinaryTypes(*this, SumTypes); }

void TKratOperator::DoIt() {
  Evaluate([this] { SetValue(Binary(*this, ValueProduct)); });
}
bool TKratOperator::PlainValue(TPlainValue& value) {
  return PlainBinary(*this, value, PlainProduct);
}
void TKratOperator::GetTypeInfo() { BinaryTypes(*this, ProductTypes); }

void TDelenoOperator::DoIt() {
  Evaluate([this] { SetValue(Binary(*this, ValueQuotient)); });
}
bool TDelenoOperator::PlainValue(TPlainValue& value) {
  return PlainBinary(*this, value, PlainQuotient);
}
void TDelenoOperator::GetTypeInfo() { BinaryTypes(*this, QuotientTypes); }

void TModOperator::DoIt() {
  Evaluate([this] { SetValue(Binary(*this, ValueModulo)); });
}
bool TModOperator::PlainValue(TPlainValue& value) { return PlainBinary(*this, value, PlainModulo); }
// TDivOperator uses the same rule, so a change to it reaches both operators.
void TModOperator::GetTypeInfo() { BinaryTypes(*this, WholeOperationTypes); }

void TDivOperator::DoIt() {
  Evaluate([this] { SetValue(Binary(*this, ValueWholeQuotient)); });
}
bool TDivOperator::PlainValue(TPlainValue& value) {
  return PlainBinary(*this, value, PlainWholeQuotient);
}
void TDivOperator::GetTypeInfo() { BinaryTypes(*this, WholeOperationTypes); }

// --- logic: the second operand runs only when the first does not decide

namespace {
template <class Op>
void Logical(Op& op, bool deciding) {
  // deciding is the truth value that settles the result alone: false for AND, true for OR. A false
  // first operand of AND gives false, and the second, with whatever it would read or raise, does
  // not run.
  op.Evaluate([&] {
    op.ReadFirstResult();
    TElement* first = op.GetFirstResult();
    // A first operand without a truth value decides nothing: the result is no value, and the
    // second operand does not run either.
    if (ValueType(first) != _Boolean) return;
    if (AsValue(first)->GetAsBoolean() == deciding) {
      op.SetValue(Bool(deciding));
      return;
    }
    op.ReadSecondResult();
    TElement* second = op.GetSecondResult();
    if (ValueType(second) != _Boolean) return;
    // The first operand was not the deciding value here, so the second alone is the answer: true
    // AND b is b, and so is false OR b.
    op.SetValue(Bool(AsValue(second)->GetAsBoolean()));
  });
}

// The same on plain values: false where a value is no truth value.
bool PlainLogical(TOperator& op, bool deciding, TPlainValue& value) {
  TOperator* first = op.GetFirstOperator();
  TPlainValue a;
  if (!first || !first->PlainValue(a) || a.Type != _Boolean) return false;
  // Tested before the second operand is asked. A second operand without a plain value, such as a
  // property read, therefore does not force the element way when the first already decides.
  if ((a.Whole != 0) == deciding) {
    value = TPlainValue::Boolean(deciding);
    return true;
  }
  TOperator* second = op.GetSecondOperator();
  TPlainValue b;
  if (!second || !second->PlainValue(b) || b.Type != _Boolean) return false;
  value = b;
  return true;
}

// The second type is ignored because the first operand can decide alone: false AND a text is still
// a _Boolean.
unsigned LogicalTypes(TType a, TType) { return a == _Boolean ? Bit(_Boolean) : 0; }
}  // namespace

void TAndOperator::DoIt() { Logical(*this, false); }
bool TAndOperator::PlainValue(TPlainValue& value) { return PlainLogical(*this, false, value); }
void TAndOperator::GetTypeInfo() { BinaryTypes(*this, LogicalTypes); }
void TOrOperator::DoIt() { Logical(*this, true); }
bool TOrOperator::PlainValue(TPlainValue& value) { return PlainLogical(*this, true, value); }
void TOrOperator::GetTypeInfo() { BinaryTypes(*this, LogicalTypes); }

void TNotOperator::DoIt() {
  Evaluate([this] { SetValue(Unary(*this, ValueNot)); });
}
bool TNotOperator::PlainValue(TPlainValue& value) { return PlainUnary(*this, value, PlainNot); }
void TNotOperator::GetTypeInfo() { UnaryTypes(*this, NotTypes); }

// --- signs

void TUnMinusOperator::DoIt() {
  Evaluate([this] { SetValue(Unary(*this, ValueNegation)); });
}
bool TUnMinusOperator::PlainValue(TPlainValue& value) {
  return PlainUnary(*this, value, PlainNegation);
}
void TUnMinusOperator::GetTypeInfo() { UnaryTypes(*this, SignTypes); }

void TUnPlusOperator::DoIt() {
  Evaluate([this] {
    SetValue(Unary(*this, [](TTypeElement& a) -> TElement* {
      // A _Byte goes through Int too and comes out as an _Integer, unlike in TAbsValOperator,
      // which keeps the type.
      if (Whole(a)) return Int(a.GetAsInteger());
      if (a.GetType() == _Float) return Float(a.GetAsFloat());
      return nullptr;
    }));
  });
}

bool TUnPlusOperator::PlainValue(TPlainValue& value) {
  return PlainUnary(*this, value, [](const TPlainValue& a, TPlainValue& result) {
    if (!a.Numeric()) return false;
    // The operand is copied whole, type included; a truth value is refused above and left to DoIt,
    // which gives no value for it.
    result = a;
    return true;
  });
}

void TUnPlusOperator::GetTypeInfo() { UnaryTypes(*this, SignTypes); }

// --- whole-number functions

void TAbsValOperator::DoIt() {
  Evaluate([this] {
    SetValue(Unary(*this, [](TTypeElement& a) -> TElement* {
      switch (a.GetType()) {
        case _Byte: return TByteElement::Create(a.GetAsByte());
        case _Integer: {
          // Held in 64 bits so that negating -2147483648 gives 2147483648 without overflow; Int
          // then wraps that back to -2147483648.
          const int64_t v = a.GetAsInteger();
          return Int(v < 0 ? -v : v);  // the most negative integer gives itself
        }
        case _Float: return Float(std::fabs(a.GetAsFloat()));
        default: return nullptr;
      }
    }));
  });
}

void TAbsValOperator::GetTypeInfo() {
  UnaryTypes(*this, [](TType t) { return In(t, kNumeric) ? Bit(t) : 0; });
}

namespace {
// ROUND and TRUNC: whole values unchanged, floats made whole (the low 32 bits).
template <class Op, class F>
void Whole(Op& op, F makeWhole) {
  // Shares its name with the test Whole(v) above; the number of arguments selects between them.
  op.Evaluate([&] {
    op.SetValue(Unary(op, [&](TTypeElement& a) -> TElement* {
      switch (a.GetType()) {
        case _Byte: return TByteElement::Create(a.GetAsByte());
        case _Integer: return Int(a.GetAsInteger());
        case _Float: {
          const double x = a.GetAsFloat();
          // NaN and the infinities have no whole value, and LowBits32 needs a finite one, so they
          // give no value instead of an arbitrary integer.
          if (!std::isfinite(x)) return nullptr;
          // A result beyond the integer range wraps and does not raise: 3000000000.0 gives
          // -1294967296.
          return TIntegerElement::Create(LowBits32(makeWhole(x)));
        }
        default: return nullptr;
      }
    }));
  });
}

// Mirrors the cases of Whole above: _Byte and _Integer keep their type, and a _Float becomes an
// _Integer.
unsigned WholeFunctionTypes(TType t) {
  if (In(t, kWhole)) return Bit(t);
  return t == _Float ? Bit(_Integer) : 0;
}
}  // namespace

void TRoundOperator::DoIt() {
  // nearbyint follows the current rounding mode, to nearest by default: 2.5 gives 2, 3.5 gives 4
  // and -2.5 gives -2.
  Whole(*this, [](double x) { return std::nearbyint(x); });  // halves to even
}
void TRoundOperator::GetTypeInfo() { UnaryTypes(*this, WholeFunctionTypes); }
void TTruncOperator::DoIt() {
  // Cuts towards zero: 2.9 gives 2 and -2.9 gives -2.
  Whole(*this, [](double x) { return std::trunc(x); });
}
void TTruncOperator::GetTypeInfo() { UnaryTypes(*this, WholeFunctionTypes); }

void TOddOperator::DoIt() {
  Evaluate([this] {
    SetValue(Unary(*this, [](TTypeElement& a) -> TElement* {
      // The lowest bit also answers for negative numbers, where a remainder test against 1 would
      // fail: -3 % 2 is -1, but -3 & 1 is 1.
      return Whole(a) ? Bool((a.GetAsInteger() & 1) != 0) : nullptr;
    }));
  });
}

void TOddOperator::GetTypeInfo() {
  UnaryTypes(*this, [](TType t) { return In(t, kWhole) ? Bit(_Boolean) : 0; });
}

// --- float functions

void TCosOperator::DoIt() {
  // The operand is in radians, as for sin below; atan gives its result in radians too.
  FloatFunction(*this, [](double x) { return std::cos(x); });
}
void TSinOperator::DoIt() {
  FloatFunction(*this, [](double x) { return std::sin(x); });
}
void TArcTanOperator::DoIt() {
  FloatFunction(*this, [](double x) { return std::atan(x); });
}
void TExpOperator::DoIt() {
  FloatFunction(*this, [](double x) { return std::exp(x); });
}
void TFracOperator::DoIt() {
  // The sign stays with the fraction: -2.75 gives -0.75.
  FloatFunction(*this, [](double x) { return x - std::trunc(x); });
}
void TSqrOperator::DoIt() {
  // Computed as a float also for whole operands, so the integer 50000 gives 2500000000.0 and does
  // not wrap.
  FloatFunction(*this, [](double x) { return x * x; });
}
void TCosOperator::GetTypeInfo() { UnaryTypes(*this, FloatFunctionTypes); }
void TSinOperator::GetTypeInfo() { UnaryTypes(*this, FloatFunctionTypes); }
void TArcTanOperator::GetTypeInfo() { UnaryTypes(*this, FloatFunctionTypes); }
void TExpOperator::GetTypeInfo() { UnaryTypes(*this, FloatFunctionTypes); }
void TFracOperator::GetTypeInfo() { UnaryTypes(*this, FloatFunctionTypes); }
void TSqrOperator::GetTypeInfo() { UnaryTypes(*this, FloatFunctionTypes); }

// Outside their domain LN and SQRT give no value rather than a float error.
void TLnOperator::DoIt() {
  Evaluate([this] {
    SetValue(Unary(*this, [](TTypeElement& a) -> TElement* {
      // Written as a negated comparison so that NaN, for which every ordering test is false, gives
      // no value as well; x <= 0 would let it through.
      if (!Numeric(a) || !(a.GetAsFloat() > 0)) return nullptr;
      const double x = a.GetAsFloat();
      return Float(Checked(std::log(x), {x}));
    }));
  });
}
// The static types know nothing of the domain: _Float is announced for a numeric operand, yet an
// operand of 0 still yields no value.
void TLnOperator::GetTypeInfo() { UnaryTypes(*this, FloatFunctionTypes); }

void TSqrtOperator::DoIt() {
  Evaluate([this] {
    SetValue(Unary(*this, [](TTypeElement& a) -> TElement* {
      // Zero belongs to the domain here, unlike for LN; the negated comparison again keeps NaN
      // out.
      if (!Numeric(a) || !(a.GetAsFloat() >= 0)) return nullptr;
      const double x = a.GetAsFloat();
      return Float(Checked(std::sqrt(x), {x}));
    }));
  });
}
void TSqrtOperator::GetTypeInfo() { UnaryTypes(*this, FloatFunctionTypes); }

// --- conversions

namespace {
template <class Op, class Make>
void Conversion(Op& op, unsigned accepted, Make make) {
  op.Evaluate([&] {
    op.SetValue(Unary(op, [&](TTypeElement& a) -> TElement* {
      return In(a.GetType(), accepted) ? make(a) : nullptr;
    }));
  });
}

// Each of these masks serves both the evaluation and the static types of its conversion, so a type
// added here is accepted and announced together.
constexpr unsigned kToBoolean = Bit(_Boolean) | Bit(_Byte) | Bit(_Integer);
constexpr unsigned kToChar = Bit(_Char) | Bit(_Byte);
constexpr unsigned kToByte = Bit(_Boolean) | Bit(_Char) | Bit(_Byte) | Bit(_Integer);
// _Boolean is not in this set, so a truth value converts to a _Byte but gives no value as an
// _Integer.
constexpr unsigned kToInteger =
    Bit(_Char) | Bit(_Byte) | Bit(_Float) | Bit(_String) | Bit(_Integer);
constexpr unsigned kToString =
    Bit(_Boolean) | Bit(_Char) | Bit(_Byte) | Bit(_Float) | Bit(_String) | Bit(_Integer);

template <class Op>
void ConversionTypes(Op& op, unsigned accepted, TType result) {
  UnaryTypes(op, [=](TType t) { return In(t, accepted) ? Bit(result) : 0; });
}
}  // namespace

void TNaBooleanOperator::DoIt() {
  Conversion(*this, kToBoolean, [](TTypeElement& a) { return Bool(a.GetAsBoolean()); });
}
void TNaBooleanOperator::GetTypeInfo() { ConversionTypes(*this, kToBoolean, _Boolean); }

void TNaCharOperator::DoIt() {
  Conversion(*this, kToChar, [](TTypeElement& a) { return TCharElement::Create(a.GetAsChar()); });
}
void TNaCharOperator::GetTypeInfo() { ConversionTypes(*this, kToChar, _Char); }

void TNaByteOperator::DoIt() {
  Conversion(*this, kToByte, [](TTypeElement& a) { return TByteElement::Create(a.GetAsByte()); });
}
void TNaByteOperator::GetTypeInfo() { ConversionTypes(*this, kToByte, _Byte); }

void TNaFloatOperator::DoIt() {
  Conversion(*this, kNumeric, [](TTypeElement& a) { return Float(a.GetAsFloat()); });
}
void TNaFloatOperator::GetTypeInfo() { ConversionTypes(*this, kNumeric, _Float); }

void TNaIntegerOperator::DoIt() {
  // A _Float is converted by GetAsInteger and not by the Whole template, so the rules of ROUND and
  // TRUNC do not carry over to it.
  Conversion(*this, kToInteger,
             [](TTypeElement& a) { return TIntegerElement::Create(a.GetAsInteger()); });
}
void TNaIntegerOperator::GetTypeInfo() { ConversionTypes(*this, kToInteger, _Integer); }

// Always a text: the empty one for no value, a reference or another element.
void TNaStringOperator::DoIt() {
  Evaluate([this] {
    // Conversion does not fit here: Unary skips its function when there is no typed value, while
    // this operator has to set a text even then.
    ReadFirstResult();
    TTypeElement* a = AsValue(GetFirstResult());
    SetValue(TStringElement::Create(a && In(a->GetType(), kToString) ? a->GetAsString() : ""));
  });
}
void TNaStringOperator::GetTypeInfo() { ConversionTypes(*this, kToString, _String); }

// --- comparisons

namespace {
bool Order(TTypeElement& a, TTypeElement& b, int& order) { return ValueOrder(a, b, order); }
}  // namespace

// ok tells whether the two values can be compared at all, and the return value counts only when it
// is true. The base class compares nothing, so without an override the result is no value.
bool TCompareOperator::Compare(TTypeElement&, TTypeElement&, bool& ok) {
  ok = false;
  return false;
}

void TCompareOperator::DoIt() {
  Evaluate([this] {
    SetValue(Binary(*this, [this](TTypeElement& a, TTypeElement& b) -> TElement* {
      bool ok = false;
      const bool result = Compare(a, b, ok);
      // Values that cannot be compared give no value and not false. NOT then has no value either,
      // so a condition on the comparison and one on its negation are both false.
      return ok ? Bool(result) : nullptr;
    }));
  });
}

bool TCompareOperator::ComparePlain(const TPlainValue&, const TPlainValue&, bool& ok) {
  ok = false;
  return false;
}

bool TCompareOperator::PlainValue(TPlainValue& value) {
  return PlainBinary(*this, value,
                     [this](const TPlainValue& a, const TPlainValue& b, TPlainValue& result) {
                       bool ok = false;
                       const bool answer = ComparePlain(a, b, ok);
                       if (ok) result = TPlainValue::Boolean(answer);
                       // False means here that there is no plain answer, not that the comparison
                       // failed; the caller then goes through DoIt and Compare.
                       return ok;
                     });
}

// Two truth values do not count here, although = and <> compare them.
void TCompareOperator::GetTypeInfo() { BinaryTypes(*this, OrderedTypes); }

// Numbers are equal within 1E-13; <> compares them exactly.
bool TRovnoOperator::Compare(TTypeElement& a, TTypeElement& b, bool& ok) {
  if (Numeric(a) && Numeric(b)) {
    ok = true;
    return NearlyEqual(a.GetAsFloat(), b.GetAsFloat());
  }
  // Pairs that are not both numeric are left to SameValue, which also settles ok.
  return SameValue(a, b, ok);
}

bool TRovnoOperator::ComparePlain(const TPlainValue& a, const TPlainValue& b, bool& ok) {
  // For a mixed pair, such as a _Boolean and an _Integer, ok is false and the answer computed
  // below is ignored by PlainValue.
  ok = (a.Numeric() && b.Numeric()) || (a.Type == _Boolean && b.Type == _Boolean);
  if (a.Type == _Boolean) return a.Whole == b.Whole;
  return NearlyEqual(a.AsFloat(), b.AsFloat());
}

bool TRuzneOperator::Compare(TTypeElement& a, TTypeElement& b, bool& ok) {
  if (Numeric(a) && Numeric(b)) {
    ok = true;
    // Deliberately no negation of the equality test: as doubles, 0.1 + 0.2 and 0.3 differ by about
    // 5.6E-17, so = and <> are both true for them.
    return a.GetAsFloat() != b.GetAsFloat();
  }
  // When ok comes back false, the negated answer means nothing and DoIt drops it.
  return !SameValue(a, b, ok);
}

bool TRuzneOperator::ComparePlain(const TPlainValue& a, const TPlainValue& b, bool& ok) {
  // Accepts the same pairs as the equality test above, so both operators leave the same cases to
  // DoIt.
  ok = (a.Numeric() && b.Numeric()) || (a.Type == _Boolean && b.Type == _Boolean);
  if (a.Type == _Boolean) return a.Whole != b.Whole;
  return a.AsFloat() != b.AsFloat();
}

bool TMensiOperator::Compare(TTypeElement& a, TTypeElement& b, bool& ok) {
  // The ordering operators share this shape and differ only in which signs of order they accept.
  int order = 0;
  ok = Order(a, b, order);
  return order < 0;
}

bool TMensiOperator::ComparePlain(const TPlainValue& a, const TPlainValue& b, bool& ok) {
  int order = 0;
  ok = PlainOrder(a, b, order);
  return order < 0;
}

bool TVetsiOperator::Compare(TTypeElement& a, TTypeElement& b, bool& ok) {
  int order = 0;
  ok = Order(a, b, order);
  return order > 0;
}

bool TVetsiOperator::ComparePlain(const TPlainValue& a, const TPlainValue& b, bool& ok) {
  int order = 0;
  ok = PlainOrder(a, b, order);
  return order > 0;
}

bool TMensiRovnoOperator::Compare(TTypeElement& a, TTypeElement& b, bool& ok) {
  int order = 0;
  ok = Order(a, b, order);
  // If order is still 0 because the pair has no order, this returns true; ok is false then, and
  // the callers discard the answer.
  return order <= 0;
}

bool TMensiRovnoOperator::ComparePlain(const TPlainValue& a, const TPlainValue& b, bool& ok) {
  int order = 0;
  ok = PlainOrder(a, b, order);
  return order <= 0;
}

bool TVetsiRovnoOperator::Compare(TTypeElement& a, TTypeElement& b, bool& ok) {
  int order = 0;
  ok = Order(a, b, order);
  return order >= 0;
}

bool TVetsiRovnoOperator::ComparePlain(const TPlainValue& a, const TPlainValue& b, bool& ok) {
  int order = 0;
  ok = PlainOrder(a, b, order);
  return order >= 0;
}

// --- text tests

void TSubstrOperator::DoIt() {
  Evaluate([this] {
    ReadFirstResult();
    // A first operand that is no text gives no value and keeps the second from running.
    if (ValueType(GetFirstResult()) != _String) return;
    ReadSecondResult();
    if (ValueType(GetSecondResult()) != _String) return;
    // Both texts are folded in the same way, so the tests ignore case.
    const std::string text = AnsiUpperCase(UpperCase(AsValue(GetFirstResult())->GetAsString()));
    const std::string part = AnsiUpperCase(UpperCase(AsValue(GetSecondResult())->GetAsString()));
    bool result = false;
    // Mode selects where part has to stand: 0 anywhere, 1 at the start, 2 at the end; another Mode
    // gives no value. An empty part passes all three tests.
    switch (Mode) {
      case 0: result = text.find(part) != std::string::npos; break;
      // compare cuts the range to the length of text, so a part longer than text is simply
      // unequal.
      case 1: result = text.compare(0, part.size(), part) == 0; break;
      case 2:
        // The length test has to come first: with a text of 2 and a part of 3 characters, the
        // unsigned difference would wrap to a huge position and compare would throw
        // std::out_of_range.
        result = part.size() <= text.size() &&
                 text.compare(text.size() - part.size(), part.size(), part) == 0;
        break;
      default: return;
    }
    SetValue(Bool(result));
  });
}

void TSubstrOperator::GetTypeInfo() {
  // The set stored here is replaced by the next line; what remains is that both operands have
  // worked out their types. The result is a _Boolean whatever these are.
  BinaryTypes(*this, [](TType, TType) { return 0u; });
  SetTypes(*this, Bit(_Boolean));
}

}  // namespace ulmar
