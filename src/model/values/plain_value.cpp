/*
 * Computes on integers, floats and truth values held in a TPlainValue. PlainValueOf takes a value
 * out of an element, the arithmetic and order functions combine such values, and PlainValueText or
 * AssignPlainValue brings one back. A function that returns false has left its output argument as
 * it was, so a caller can try it first and then work on the elements.
 */
#include "model/values/plain_value.h"

#include <cmath>

#include "model/values/value_operations.h"
#include "platform/exception.h"
#include "platform/numbers/float_text.h"

namespace ulmar {
namespace {

// Keeps the low 32 bits: 2147483647 + 1 becomes -2147483648. Callers widen to 64 bits before they
// compute, since overflow in int32_t itself is undefined.
int32_t Wrapped(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }

bool BothIntegers(const TPlainValue& a, const TPlainValue& b) {
  return a.Type == _Integer && b.Type == _Integer;
}
bool BothNumeric(const TPlainValue& a, const TPlainValue& b) { return a.Numeric() && b.Numeric(); }

}  // namespace

bool PlainValueOf(const TElement* element, TPlainValue& value) {
  const TTypeElement* typed = ElementAs<TTypeElement>(element);
  return typed && PlainValueOf(*typed, value);
}

bool PlainValueOf(const TTypeElement& element, TPlainValue& value) {
  switch (element.GetType()) {
    case _Integer: value = TPlainValue::Integer(element.GetAsInteger()); return true;
    case _Float: value = TPlainValue::Float(element.GetAsFloat()); return true;
    case _Boolean: value = TPlainValue::Boolean(element.GetAsBoolean()); return true;
    default: return false;
  }
}

std::string PlainValueText(const TPlainValue& value) {
  switch (value.Type) {
    case _Integer: return IntToStr(value.Whole);
    case _Float: return FloatValueText(value.Real);
    case _Boolean: return value.Whole ? "true" : "false";
    default: return "";
  }
}

bool AssignPlainValue(TTypeElement& variable, const TPlainValue& value) {
  // Only the classes themselves: a derived class may read its text otherwise. Floats keep
  // the text way, since the text is read back through a longer float.
  const ClassInfo* cls = variable.ClassType();
  if (value.Type == _Integer && cls == TIntegerElement::StaticClass()) {
    static_cast<TIntegerElement&>(variable).Value = value.Whole;
    return true;
  }
  if (value.Type == _Boolean && cls == TBooleanElement::StaticClass()) {
    static_cast<TBooleanElement&>(variable).Value = value.Whole != 0;
    return true;
  }
  return false;
}

bool PlainSum(const TPlainValue& a, const TPlainValue& b, TPlainValue& result) {
  if (BothIntegers(a, b)) {
    result = TPlainValue::Integer(Wrapped(int64_t{a.Whole} + b.Whole));
    return true;
  }
  // A mixed pair such as 2 and 0.5 is summed as doubles and gives the float 2.5; a truth value is
  // not numeric and ends here.
  if (!BothNumeric(a, b)) return false;
  const double x = a.AsFloat(), y = b.AsFloat();
  result = TPlainValue::Float(CheckedFloat(x + y, {x, y}));
  return true;
}

bool PlainDifference(const TPlainValue& a, const TPlainValue& b, TPlainValue& result) {
  if (BothIntegers(a, b)) {
    result = TPlainValue::Integer(Wrapped(int64_t{a.Whole} - b.Whole));
    return true;
  }
  if (!BothNumeric(a, b)) return false;
  const double x = a.AsFloat(), y = b.AsFloat();
  result = TPlainValue::Float(CheckedFloat(x - y, {x, y}));
  return true;
}

bool PlainProduct(const TPlainValue& a, const TPlainValue& b, TPlainValue& result) {
  if (!BothNumeric(a, b)) return false;
  const double x = a.AsFloat(), y = b.AsFloat();
  // Multiplied as doubles even for two integers, because the size of the product picks the type:
  // 46340 * 46340 = 2147395600 stays an integer, 50000 * 50000 = 2500000000 becomes a float. The
  // bound is symmetric, so a product of exactly -2147483648 is a float too.
  const double product = CheckedFloat(x * y, {x, y});
  if (BothIntegers(a, b) && std::fabs(product) <= 2147483647.0)
    result = TPlainValue::Integer(Wrapped(static_cast<int64_t>(product)));
  else
    result = TPlainValue::Float(product);
  return true;
}

bool PlainQuotient(const TPlainValue& a, const TPlainValue& b, TPlainValue& result) {
  if (!BothNumeric(a, b)) return false;
  const double x = a.AsFloat(), y = b.AsFloat();
  // Also true for -0.0 and for an integer 0. 0 / 0 and NaN / 0 are invalid operations, 5 / 0 is a
  // division by zero. Otherwise the quotient is a float even for integers: 6 / 3 gives 2.0.
  if (y == 0) {
    if (x == 0 || std::isnan(x)) throw EInvalidOp("Invalid floating point operation");
    throw EZeroDivide("Floating point division by zero");
  }
  result = TPlainValue::Float(CheckedFloat(x / y, {x, y}));
  return true;
}

bool PlainModulo(const TPlainValue& a, const TPlainValue& b, TPlainValue& result) {
  if (!BothIntegers(a, b) || b.Whole == 0) return false;
  result = TPlainValue::Integer(Wrapped(int64_t{a.Whole} % b.Whole));
  return true;
}

bool PlainWholeQuotient(const TPlainValue& a, const TPlainValue& b, TPlainValue& result) {
  if (!BothIntegers(a, b) || b.Whole == 0) return false;
  // Truncates toward zero, so -7 / 2 gives -3. The 64-bit division matters for -2147483648 / -1,
  // which overflows in 32 bits; here it wraps back to -2147483648.
  result = TPlainValue::Integer(Wrapped(int64_t{a.Whole} / b.Whole));
  return true;
}

bool PlainNegation(const TPlainValue& a, TPlainValue& result) {
  if (a.Type == _Integer)
    result = TPlainValue::Integer(Wrapped(-int64_t{a.Whole}));
  else if (a.Type == _Float)
    result = TPlainValue::Float(-a.Real);
  else
    return false;
  return true;
}

bool PlainNot(const TPlainValue& a, TPlainValue& result) {
  if (a.Type != _Boolean) return false;
  result = TPlainValue::Boolean(a.Whole == 0);
  return true;
}

bool PlainOrder(const TPlainValue& a, const TPlainValue& b, int& order) {
  if (!BothNumeric(a, b)) return false;
  const double x = a.AsFloat(), y = b.AsFloat();
  // Every comparison with NaN is false, so without this test the line below would report NaN as
  // equal to any number.
  if (std::isnan(x) || std::isnan(y)) return false;
  order = x < y ? -1 : (x > y ? 1 : 0);
  return true;
}

}  // namespace ulmar
