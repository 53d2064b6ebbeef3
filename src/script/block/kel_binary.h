#pragma once
// The reading of the two operands of an operator (TKelTwoPtrOperator::Binary) and the
// comparisons' condition, for the operators and for the statements that run a comparison
// without a virtual lookup.
#include "script/block/kel_variables.h"

namespace ulmar {

namespace kel_binary {
[[gnu::always_inline]] inline const TKelValue& Fetched(TKelOperator* op, TKelOperator::TLeaf leaf,
                                                       TKelValue& temp) {
  if (leaf != TKelOperator::NoLeaf) return HeldValue(op, leaf);
  op->Eval(temp);
  return temp;
}
}  // namespace kel_binary

template <class Body>
[[gnu::always_inline]] inline auto TKelTwoPtrOperator::Binary(Body body) {
  Ready();
  if (variable_whole_) {
    // the variable's slot has a value; the constant's was checked when it was readied
    const TKelValue& a = static_cast<TNormalVariable*>(first_op_)->OwnSlot().Value;
    if (a.Type == _Other) [[unlikely]]
      Refuse(a);
    return body(a, static_cast<TKelConst*>(second_op_)->Held(), static_cast<TKelValue*>(nullptr));
  }
  if (first_leaf_ != NoLeaf && second_leaf_ != NoLeaf) {
    const TKelValue& a = HeldValue(first_op_, first_leaf_);
    if (!a.Has) throw TLangError(12);
    const TKelValue& b = HeldValue(second_op_, second_leaf_);
    Need(a);
    Need(b);
    return body(a, b, static_cast<TKelValue*>(nullptr));
  }
  TKelValue temp_a, temp_b;
  const TKelValue* a = &temp_a;
  const TKelValue* b = &temp_b;
  if (first_op_) {
    if (second_leaf_ != NoLeaf || !second_op_) {
      a = &kel_binary::Fetched(first_op_, first_leaf_, temp_a);
    } else {
      first_op_->Eval(temp_a);
    }
  }
  if (a->Has && second_op_) b = &kel_binary::Fetched(second_op_, second_leaf_, temp_b);
  Need(*a);
  Need(*b);
  return body(*a, *b, a == &temp_a ? &temp_a : nullptr);
}

inline bool TKelCompare::Decide() {
  return Binary([&](const TKelValue& a, const TKelValue& b, TKelValue*)
                    __attribute__((always_inline)) {
                      if (whole_ == NotKnown || !a.Whole() || !b.Whole()) return Compare(a, b);
                      const int32_t x = a.Int, y = b.Int;
                      switch (whole_) {
                        case Greater: return x > y;
                        case Less: return x < y;
                        case NotLess: return x >= y;
                        case NotGreater: return x <= y;
                        case Same: return x == y;
                        default: return x != y;
                      }
                    });
}

}  // namespace ulmar
