/*
 * Works on typed values in two parallel layers. The functions ending in Types predict from operand
 * types alone which result types an operator can have, as a bit mask; the Value functions compute
 * the result as a new element whose type lies within that mask. A mask of 0 and a null result both
 * mean that the operand types do not fit, so a change to one layer needs the same change in the
 * other. Whole results pass through WrappedInteger and float results that can leave the range
 * through CheckedFloat.
 */
#include "model/values/value_operations.h"

#include <cmath>

#include "platform/exception.h"

namespace ulmar {

TTypeElement* AsValue(TElement* value) { return ElementAs<TTypeElement>(value); }

TType ValueType(const TElement* value) {
  const auto* typed = ElementAs<TTypeElement>(value);
  return typed ? typed->GetType() : _Other;
}

// Inverse of TypeListOf. Both loops need the enumerators from _Boolean to _Other to be consecutive
// and to fit the eight slots of the list. A list with just _Byte and _Integer set gives
// kWholeTypes.
unsigned TypeMaskOf(const TTypeList& list) {
  unsigned mask = 0;
  for (int t = _Boolean; t <= _Other; ++t)
    if (list[t]) mask |= TypeBit(static_cast<TType>(t));
  return mask;
}

TTypeList TypeListOf(unsigned mask) {
  TTypeList list{};
  for (int t = _Boolean; t <= _Other; ++t) list[t] = (mask & TypeBit(static_cast<TType>(t))) != 0;
  return list;
}

// ---- result types

unsigned SumTypes(TType a, TType b) {
  if (InTypes(a, kWholeTypes) && InTypes(b, kWholeTypes)) return TypeBit(_Integer);
  if (InTypes(a, kNumericTypes) && InTypes(b, kNumericTypes)) return TypeBit(_Float);
  return 0;
}

unsigned PlusTypes(TType a, TType b) {
  // The numeric and text sets do not overlap, so at most one side contributes a bit. Two chars
  // give _String, never _Char.
  return SumTypes(a, b) | (InTypes(a, kTextTypes) && InTypes(b, kTextTypes) ? TypeBit(_String) : 0);
}

unsigned ProductTypes(TType a, TType b) {
  if (InTypes(a, kWholeTypes) && InTypes(b, kWholeTypes))
    return TypeBit(_Integer) | TypeBit(_Float);
  // The whole-number case above returns two bits because the type depends on the values: 1000 *
  // 1000 stays an integer, 50000 * 50000 becomes a float.
  return InTypes(a, kNumericTypes) && InTypes(b, kNumericTypes) ? TypeBit(_Float) : 0;
}

unsigned QuotientTypes(TType a, TType b) {
  return InTypes(a, kNumericTypes) && InTypes(b, kNumericTypes) ? TypeBit(_Float) : 0;
}

unsigned WholeOperationTypes(TType a, TType b) {
  return InTypes(a, kWholeTypes) && InTypes(b, kWholeTypes) ? TypeBit(_Integer) : 0;
}

unsigned SignTypes(TType t) {
  if (InTypes(t, kWholeTypes)) return TypeBit(_Integer);
  return t == _Float ? TypeBit(_Float) : 0;
}

unsigned NotTypes(TType t) { return t == _Boolean ? TypeBit(_Boolean) : 0; }

unsigned OrderedTypes(TType a, TType b) {
  // A char and a string have no order although + joins them, and two booleans have none although
  // SameValue compares them.
  const bool comparable = (InTypes(a, kNumericTypes) && InTypes(b, kNumericTypes)) ||
                          (a == b && (a == _Char || a == _Pointer || a == _String));
  return comparable ? TypeBit(_Boolean) : 0;
}

// ---- arithmetic

bool IsWhole(const TTypeElement& v) { return InTypes(v.GetType(), kWholeTypes); }
bool IsNumeric(const TTypeElement& v) { return InTypes(v.GetType(), kNumericTypes); }

double CheckedFloat(double result, std::initializer_list<double> operands) {
  bool finite = true, number = true;
  for (double x : operands) {
    finite = finite && std::isfinite(x);
    number = number && !std::isnan(x);
  }
  // An exception is raised just when the operation itself produced the special value: 1E308 * 10
  // overflows and infinity - infinity is invalid, while infinity + 1 or a NaN operand passes
  // through.
  if (std::isnan(result) && number) throw EInvalidOp("Invalid floating point operation");
  if (std::isinf(result) && finite) throw EOverflow("Floating point overflow");
  return result;
}

TTypeElement* WrappedInteger(int64_t value) {
  return TIntegerElement::Create(static_cast<int32_t>(static_cast<uint32_t>(value)));
}

namespace {

bool BothNumericWithFloat(const TTypeElement& a, const TTypeElement& b) {
  return IsNumeric(a) && IsNumeric(b) && (a.GetType() == _Float || b.GetType() == _Float);
}

}  // namespace

TTypeElement* ValueSum(const TTypeElement& a, const TTypeElement& b) {
  // One operand is widened to 64 bits so that the addition cannot overflow before the wrap:
  // 2147483647 + 1 becomes 2147483648 and wraps to -2147483648.
  if (IsWhole(a) && IsWhole(b)) return WrappedInteger(int64_t{a.GetAsInteger()} + b.GetAsInteger());
  if (BothNumericWithFloat(a, b)) {
    const double x = a.GetAsFloat(), y = b.GetAsFloat();
    return TFloatElement::Create(CheckedFloat(x + y, {x, y}));
  }
  if (InTypes(a.GetType(), kTextTypes) && InTypes(b.GetType(), kTextTypes))
    return TStringElement::Create(a.GetAsString() + b.GetAsString());
  return nullptr;
}

TTypeElement* ValueDifference(const TTypeElement& a, const TTypeElement& b) {
  if (IsWhole(a) && IsWhole(b)) return WrappedInteger(int64_t{a.GetAsInteger()} - b.GetAsInteger());
  if (BothNumericWithFloat(a, b)) {
    const double x = a.GetAsFloat(), y = b.GetAsFloat();
    return TFloatElement::Create(CheckedFloat(x - y, {x, y}));
  }
  return nullptr;
}

TTypeElement* ValueProduct(const TTypeElement& a, const TTypeElement& b) {
  if (!IsNumeric(a) || !IsNumeric(b)) return nullptr;
  const double x = a.GetAsFloat(), y = b.GetAsFloat();
  const double product = CheckedFloat(x * y, {x, y});
  // Doubles hold every whole number of this size exactly, so the cast loses nothing. The limit is
  // symmetric: -2147483648 * 1 has the magnitude 2147483648 and therefore becomes a float.
  if (IsWhole(a) && IsWhole(b) && std::fabs(product) <= 2147483647.0)
    return WrappedInteger(static_cast<int64_t>(product));
  return TFloatElement::Create(product);
}

TTypeElement* ValueQuotient(const TTypeElement& a, const TTypeElement& b) {
  if (!IsNumeric(a) || !IsNumeric(b)) return nullptr;
  const double x = a.GetAsFloat(), y = b.GetAsFloat();
  // Tested before dividing, since CheckedFloat would report 1 / 0 as an overflow and let infinity
  // / 0 through.
  if (y == 0) {
    if (x == 0 || std::isnan(x)) throw EInvalidOp("Invalid floating point operation");
    throw EZeroDivide("Floating point division by zero");
  }
  return TFloatElement::Create(CheckedFloat(x / y, {x, y}));
}

TTypeElement* ValueModulo(const TTypeElement& a, const TTypeElement& b) {
  if (!IsWhole(a) || !IsWhole(b) || b.GetAsInteger() == 0) return nullptr;
  return WrappedInteger(int64_t{a.GetAsInteger()} % b.GetAsInteger());
}

TTypeElement* ValueWholeQuotient(const TTypeElement& a, const TTypeElement& b) {
  if (!IsWhole(a) || !IsWhole(b) || b.GetAsInteger() == 0) return nullptr;
  // The 64-bit division keeps -2147483648 / -1 defined; its result 2147483648 wraps back to
  // -2147483648. An ordinary case: -7 by 2 gives -3 here and -1 in ValueModulo.
  return WrappedInteger(int64_t{a.GetAsInteger()} / b.GetAsInteger());
}

TTypeElement* ValueNegation(const TTypeElement& a) {
  if (IsWhole(a)) return WrappedInteger(-int64_t{a.GetAsInteger()});
  if (a.GetType() == _Float) return TFloatElement::Create(-a.GetAsFloat());
  return nullptr;
}

TTypeElement* ValueNot(const TTypeElement& a) {
  return a.GetType() == _Boolean ? TBooleanElement::Create(!a.GetAsBoolean()) : nullptr;
}

// ---- comparisons

namespace {
template <class T>
int Sign(T x, T y) {
  return x < y ? -1 : (x > y ? 1 : 0);
}
}  // namespace

bool ValueOrder(const TTypeElement& a, const TTypeElement& b, int& order) {
  const TType s = a.GetType(), t = b.GetType();
  if (IsNumeric(a) && IsNumeric(b)) {
    const double x = a.GetAsFloat(), y = b.GetAsFloat();
    order = Sign(x, y);
    // With a NaN operand the order has already been set to 0, so it means something only when the
    // function returns true.
    return !(std::isnan(x) || std::isnan(y));
  }
  if (s != t) return false;
  switch (s) {
    case _Char:
      // As signed chars, codes from 128 up would be negative and sort before the letters.
      order = Sign(static_cast<unsigned char>(a.GetAsChar()),
                   static_cast<unsigned char>(b.GetAsChar()));
      return true;
    // compare may return any positive or negative number; Sign reduces it to -1, 0 or 1.
    case _String: order = Sign(a.GetAsString().compare(b.GetAsString()), 0); return true;
    case _Pointer: order = Sign(a.GetAsPointer(), b.GetAsPointer()); return true;
    default: return false;
  }
}

bool SameValue(const TTypeElement& a, const TTypeElement& b, bool& ok) {
  ok = a.GetType() == b.GetType();
  if (!ok) return false;
  switch (a.GetType()) {
    case _Boolean: return a.GetAsBoolean() == b.GetAsBoolean();
    case _Char: return a.GetAsChar() == b.GetAsChar();
    case _String: return a.GetAsString() == b.GetAsString();
    case _Pointer: return a.GetAsPointer() == b.GetAsPointer();
    // Two integers or two floats also end here with ok false, although their types match.
    default: ok = false; return false;
  }
}

// The tolerance is absolute: 0.1 + 0.2 matches 0.3, but from 512 up neighbouring doubles lie
// further apart than this, so there only identical numbers match.
bool NearlyEqual(double x, double y) { return std::fabs(x - y) < 1E-13; }

}  // namespace ulmar
