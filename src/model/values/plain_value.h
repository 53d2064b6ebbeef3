#pragma once
// Values of the three kinds that loops and conditions compute most (integers, floats and
// truth values) held without a value element, and the arithmetic and comparisons on them
// by the rules of value_operations.h. Each function answers false where the element way
// gives no value or a value of another kind: the caller then goes the element way, which
// gives the same answer, so nothing here needs to know about the other kinds.
#include <cstdint>
#include <string>

#include "model/values/type_elements.h"

namespace ulmar {

struct TPlainValue {
  TType Type = _Other;  // _Boolean, _Integer or _Float; _Other for none
  int32_t Whole = 0;    // _Integer, and _Boolean as 0 or 1
  double Real = 0;      // _Float

  static TPlainValue Integer(int32_t value) { return {_Integer, value, 0}; }
  static TPlainValue Float(double value) { return {_Float, 0, value}; }
  static TPlainValue Boolean(bool value) { return {_Boolean, value ? 1 : 0, 0}; }

  bool Numeric() const { return Type == _Integer || Type == _Float; }
  double AsFloat() const { return Type == _Float ? Real : Whole; }
};

// The value of an element that is an integer, float or truth value; false for any other.
bool PlainValueOf(const TElement* element, TPlainValue& value);
bool PlainValueOf(const TTypeElement& element, TPlainValue& value);
// The text that a value element of the same type and value reads.
std::string PlainValueText(const TPlainValue& value);
// Sets the variable as SetAsString(PlainValueText(value)) would, when that can be done
// without the text (an integer into an integer, a truth value into a truth value); false
// when it cannot, and the variable is unchanged.
bool AssignPlainValue(TTypeElement& variable, const TPlainValue& value);

// ValueSum, ValueDifference, ValueProduct, ValueQuotient, ValueModulo, ValueWholeQuotient,
// ValueNegation and ValueNot, with the same float errors.
bool PlainSum(const TPlainValue& a, const TPlainValue& b, TPlainValue& result);
bool PlainDifference(const TPlainValue& a, const TPlainValue& b, TPlainValue& result);
bool PlainProduct(const TPlainValue& a, const TPlainValue& b, TPlainValue& result);
bool PlainQuotient(const TPlainValue& a, const TPlainValue& b, TPlainValue& result);
bool PlainModulo(const TPlainValue& a, const TPlainValue& b, TPlainValue& result);
bool PlainWholeQuotient(const TPlainValue& a, const TPlainValue& b, TPlainValue& result);
bool PlainNegation(const TPlainValue& a, TPlainValue& result);
bool PlainNot(const TPlainValue& a, TPlainValue& result);
// ValueOrder for two numbers: false when either is not a number (or NaN).
bool PlainOrder(const TPlainValue& a, const TPlainValue& b, int& order);

}  // namespace ulmar
