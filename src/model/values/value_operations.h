#pragma once
// What the script languages share about typed values: sets of value types, the result
// types of their operators, and the arithmetic and comparisons on two values. Each language
// decides itself what an unfitting operand becomes (no value, or an error).
#include <array>
#include <cstdint>
#include <initializer_list>

#include "model/values/type_elements.h"

namespace ulmar {

// Which of the eight value types an operator's value may have.
using TTypeList = std::array<bool, 8>;

// The typed value of an element, none for an element that is no typed value.
TTypeElement* AsValue(TElement* value);
// _Other for an element that is no typed value.
TType ValueType(const TElement* value);

// Sets of value types as bit masks, bit n for TType n.
constexpr unsigned TypeBit(TType t) { return 1u << t; }
inline constexpr unsigned kWholeTypes = TypeBit(_Byte) | TypeBit(_Integer);
inline constexpr unsigned kNumericTypes = kWholeTypes | TypeBit(_Float);
inline constexpr unsigned kTextTypes = TypeBit(_Char) | TypeBit(_String);
inline bool InTypes(TType t, unsigned mask) { return (TypeBit(t) & mask) != 0; }

unsigned TypeMaskOf(const TTypeList& list);
TTypeList TypeListOf(unsigned mask);

// The result types of a rule over every type (pair) the operands may have.
template <class Rule>
unsigned UnaryTypeMask(unsigned a, Rule rule) {
  unsigned mask = 0;
  for (int t = _Boolean; t <= _Other; ++t)
    if (a & TypeBit(static_cast<TType>(t))) mask |= rule(static_cast<TType>(t));
  return mask;
}
template <class Rule>
unsigned BinaryTypeMask(unsigned a, unsigned b, Rule rule) {
  unsigned mask = 0;
  for (int s = _Boolean; s <= _Other; ++s)
    for (int t = _Boolean; t <= _Other; ++t)
      if ((a & TypeBit(static_cast<TType>(s))) && (b & TypeBit(static_cast<TType>(t))))
        mask |= rule(static_cast<TType>(s), static_cast<TType>(t));
  return mask;
}

// The result types of one pair of operand types.
unsigned SumTypes(TType a, TType b);             // - : whole numbers give whole ones, else floats
unsigned PlusTypes(TType a, TType b);            // + : SumTypes, and two texts give a text
unsigned ProductTypes(TType a, TType b);         // * : whole numbers may overflow into a float
unsigned QuotientTypes(TType a, TType b);        // /
unsigned WholeOperationTypes(TType a, TType b);  // MOD, DIV
unsigned SignTypes(TType t);                     // unary minus
unsigned NotTypes(TType t);
// Pairs that the order comparisons accept: numbers, or two chars, texts or references.
unsigned OrderedTypes(TType a, TType b);

bool IsWhole(const TTypeElement& v);
bool IsNumeric(const TTypeElement& v);

// The platform traps float results that leave the range of doubles; C++ does not.
double CheckedFloat(double result, std::initializer_list<double> operands);
// A new integer value of the low 32 bits.
TTypeElement* WrappedInteger(int64_t value);

// A new unowned value, or none when the operand types do not fit. Integers wrap at 32 bits.
TTypeElement* ValueSum(const TTypeElement& a, const TTypeElement& b);
TTypeElement* ValueDifference(const TTypeElement& a, const TTypeElement& b);
// Whole when both are and the product's magnitude is at most 2147483647, else a float.
TTypeElement* ValueProduct(const TTypeElement& a, const TTypeElement& b);
// Always a float; a divisor 0 raises EZeroDivide (EInvalidOp for 0 / 0).
TTypeElement* ValueQuotient(const TTypeElement& a, const TTypeElement& b);
// Truncating toward zero; none also for a divisor 0. The smallest integer divided by -1
// does not trap: DIV wraps, MOD gives 0.
TTypeElement* ValueModulo(const TTypeElement& a, const TTypeElement& b);
TTypeElement* ValueWholeQuotient(const TTypeElement& a, const TTypeElement& b);
TTypeElement* ValueNegation(const TTypeElement& a);
TTypeElement* ValueNot(const TTypeElement& a);

// The order of two values (-1, 0, 1): numbers as floats, chars as unsigned codes, texts
// byte by byte, references as signed numbers. False when the pair has no order.
bool ValueOrder(const TTypeElement& a, const TTypeElement& b, int& order);
// Exact equality of two values of one type other than numbers; `ok` false when the pair
// is not comparable so.
bool SameValue(const TTypeElement& a, const TTypeElement& b, bool& ok);
// Numbers count as equal within 1E-13.
bool NearlyEqual(double x, double y);

}  // namespace ulmar
