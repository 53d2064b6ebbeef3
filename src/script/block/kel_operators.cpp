/*
 * Evaluates the operator nodes of an expression tree and works out which types they can yield.
 * Evaluation runs top down: DoIt opens a run and calls Eval, which resolves the node for that run,
 * reads its operands as TKelValue, computes and writes the result to `out`; DoIt then turns that
 * into the output element. Pairs of whole numbers are computed directly, while rarer pairs go
 * through the element operations of the value arithmetic. The type pass is separate and evaluates
 * nothing: GetTypeInfo combines the operands' type masks. Operands that do not suit an operator
 * mostly end in TLangError 3.
 */
#include "script/block/kel_operators.h"

#include <cmath>

#include "script/block/kel_binary.h"
#include "script/block/kel_lines.h"

namespace ulmar {

// The classes all pass the same string here, so it cannot tell one operator from another; code
// that needs the exact class compares ClassInfo pointers, as TKelCompare::Prepare does.
ULMAR_DEFINE_CLASS(TKelOperator, "T_KelOper")
ULMAR_DEFINE_CLASS(TKelPtrOperator, "T_KelOper")
ULMAR_DEFINE_CLASS(TKelTwoPtrOperator, "T_KelOper")
ULMAR_DEFINE_CLASS(TKelConst, "T_KelOper")
ULMAR_DEFINE_CLASS(TKelUnMinus, "T_KelOper")
ULMAR_DEFINE_CLASS(TKelNot, "T_KelOper")
ULMAR_DEFINE_CLASS(TKelPlus, "T_KelOper")
ULMAR_DEFINE_CLASS(TKelMinus, "T_KelOper")
ULMAR_DEFINE_CLASS(TKelKrat, "T_KelOper")
ULMAR_DEFINE_CLASS(TKelDeleno, "T_KelOper")
ULMAR_DEFINE_CLASS(TKelMod, "T_KelOper")
ULMAR_DEFINE_CLASS(TKelDiv, "T_KelOper")
ULMAR_DEFINE_CLASS(TKelCompare, "T_KelOper")
ULMAR_DEFINE_CLASS(TKelVetsi, "T_KelOper")
ULMAR_DEFINE_CLASS(TKelMensi, "T_KelOper")
ULMAR_DEFINE_CLASS(TKelVetsiRovno, "T_KelOper")
ULMAR_DEFINE_CLASS(TKelMensiRovno, "T_KelOper")
ULMAR_DEFINE_CLASS(TKelRovno, "T_KelOper")
ULMAR_DEFINE_CLASS(TKelRuzne, "T_KelOper")
ULMAR_DEFINE_CLASS(TKelAnd, "T_KelOper")
ULMAR_DEFINE_CLASS(TKelOr, "T_KelOper")

// ---- TKelOperator

bool TKelOperator::GetTypeItem(TType type) const {
  // Without a type list, or for a type beyond its end, the answer is false.
  return type_list_ && type < type_list_->size() && (*type_list_)[type];
}

void TKelOperator::SetTypeItem(TType type, bool flag) {
  // Without a type list the flag is dropped silently, so the list has to exist before flags are
  // set.
  if (type_list_ && type < type_list_->size()) (*type_list_)[type] = flag;
}

// The output is detached before the owner test, so that this operator's own link does not count; a
// value still owned elsewhere stays alive.
void TKelOperator::CleanData() {
  TElement* value = GetOutput();
  SetOutput(nullptr);
  if (value && value->NoOwners()) value->Free();
}

void TKelOperator::GetTypeInfo() { SetTypes(0); }

// True when at least one result type is possible. The type list is filled only for this question
// and cleared again, so the mask must be read in between.
bool TKelOperator::TypeCheck() {
  GetTypeInfo();
  const bool any = TypeMask() != 0;
  ClearTypeInfo();
  return any;
}

unsigned TKelOperator::TypeMask() const { return type_list_ ? TypeMaskOf(*type_list_) : 0; }

unsigned TKelOperator::TypesOf(TKelOperator* op) {
  // A missing operand has no possible types, which leaves its parent an empty mask to combine.
  if (!op) return 0;
  op->GetTypeInfo();
  const unsigned mask = op->TypeMask();
  op->ClearTypeInfo();
  return mask;
}

void TKelOperator::DoIt() {
  TKelRun run;
  TTool::DoIt();
  // The old result goes before Eval runs: if Eval throws, the output stays empty instead of
  // showing the value of an earlier run.
  SetOutput(nullptr);
  TKelValue value;
  Eval(value);
  SetOutput(value.ToElement());
}

// ---- operands

void TKelPtrOperator::SetFirstOperator(TKelOperator* op) { ReplaceHeldTool(first_, op); }

// Error 3 stands for a value that is present but unsuitable, error 12 for no value at all.
void TKelPtrOperator::Refuse(const TKelValue& value) { throw TLangError(value.Has ? 3 : 12); }

void TKelTwoPtrOperator::SetSecondOperator(TKelOperator* op) { ReplaceHeldTool(second_, op); }

void TKelTwoPtrOperator::Prepare() {
  TKelPtrOperator::Prepare();
  second_op_ = second_.Get();
  first_leaf_ = first_op_ ? first_op_->Leaf() : NoLeaf;
  second_leaf_ = second_op_ ? second_op_->Leaf() : NoLeaf;
  // Leaf operands are readied here, once per run, because they are read where they are held
  // instead of through their own Eval, which would ready them.
  if (first_leaf_ != NoLeaf) first_op_->ReadyNow();
  if (second_leaf_ != NoLeaf) second_op_->ReadyNow();
  const TKelValue* constant =
      second_leaf_ == ConstLeaf ? &static_cast<TKelConst*>(second_op_)->Held() : nullptr;
  // Holds for a variable on the left and a whole constant on the right, as in `i + 1`, but not for
  // `1 + i`.
  variable_whole_ = first_leaf_ == VariableLeaf && constant && constant->Has && constant->Whole();
}

// ---- constants

void TKelConst::SetConst(TTypeElement* value) { ReplaceHeld(const_, value); }

void TKelConst::Eval(TKelValue& out) {
  Ready();
  // Copied, not moved: the constant is evaluated again on each pass of a loop and must keep its
  // value.
  out = value_;
}

void TKelConst::GetTypeInfo() {
  TTypeElement* constant = const_.Get();
  SetTypes(constant ? TypeBit(constant->GetType()) : 0);
}

// ---- arithmetic

namespace {

// Keeps the low 32 bits, so whole arithmetic wraps round: 2147483647 + 1 is 2147483648 in 64 bits
// and comes back as -2147483648. Callers must compute in 64 bits first, since signed 32-bit
// overflow is undefined in C++.
int32_t Wrapped(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }

// The element operation of the value arithmetic for the pairs computed no faster here;
// none from it is a type mismatch.
template <class Operation>
void ByElements(Operation operation, const TKelValue& a, const TKelValue& b, TKelValue& out) {
  // Both values are dereferenced as elements, so the callers must have made sure that they are
  // present.
  ElementPtr<TTypeElement> x(a.ToElement()), y(b.ToElement());
  ElementPtr<TTypeElement> result(operation(*x, *y));
  if (!result) throw TLangError(3);
  out.FromElement(result.get());
}

// One float is enough, so 1 + 0.5 is added as floats; two whole numbers give false and belong to
// the integer branch.
bool WithFloat(const TKelValue& a, const TKelValue& b) {
  return a.Numeric() && b.Numeric() && (a.Type == _Float || b.Type == _Float);
}

}  // namespace

void TKelUnMinus::Eval(TKelValue& out) {
  Ready();
  TKelValue a;
  ReadFirst(a);
  Need(a);
  if (a.Whole()) {
    // Widened before negating, as -2147483648 has no positive counterpart in 32 bits; it wraps
    // back to itself.
    out.Set(_Integer, Wrapped(-int64_t{a.Int}));
  } else if (a.Type == _Float) {
    out.SetFloat(-a.Float);
  } else {
    throw TLangError(3);
  }
}
void TKelUnMinus::GetTypeInfo() { SetTypes(UnaryTypeMask(FirstTypes(), SignTypes)); }

void TKelNot::Eval(TKelValue& out) {
  Ready();
  TKelValue a;
  ReadFirst(a);
  Need(a);
  if (a.Type != _Boolean) throw TLangError(3);
  out.Set(_Boolean, a.Int ? 0 : 1);
}
void TKelNot::GetTypeInfo() { SetTypes(UnaryTypeMask(FirstTypes(), NotTypes)); }

void TKelPlus::Eval(TKelValue& out) {
  Binary([&](const TKelValue& a, const TKelValue& b, TKelValue* owned)
             __attribute__((always_inline)) {
               if (a.Whole() && b.Whole()) {
                 out.Set(_Integer, Wrapped(int64_t{a.Int} + b.Int));
               } else if (WithFloat(a, b)) {
                 const double x = a.AsFloat(), y = b.AsFloat();
                 out.SetFloat(CheckedFloat(x + y, {x, y}));
               } else if (a.Textual() && b.Textual()) {
                 // When the left text is a temporary handed over in `owned`, the right one is
                 // appended to its buffer and the buffer moves on, which spares a copy of the left
                 // text. A char on the left has no such buffer and takes the other branch.
                 if (a.Type == _String && owned) {
                   owned->MutableText() += b.AsString();
                   out = std::move(*owned);
                 } else {
                   out.SetString(a.AsString() + b.AsString());
                 }
               } else {
                 throw TLangError(3);
               }
             });
}
void TKelPlus::GetTypeInfo() { BinaryTypes(PlusTypes); }

void TKelMinus::Eval(TKelValue& out) {
  Binary([&](const TKelValue& a, const TKelValue& b, TKelValue*) {
    if (a.Whole() && b.Whole()) {
      out.Set(_Integer, Wrapped(int64_t{a.Int} - b.Int));
    } else {
      // Floats take this way too; ValueDifference decides which pairs have a difference, and none
      // means error 3.
      ByElements(ValueDifference, a, b, out);
    }
  });
}
void TKelMinus::GetTypeInfo() { BinaryTypes(SumTypes); }

void TKelKrat::Eval(TKelValue& out) {
  Binary([&](const TKelValue& a, const TKelValue& b, TKelValue*) {
    if (a.Whole() && b.Whole()) {
      // whole while the product's magnitude fits, else a float
      const double product = double(a.Int) * double(b.Int);
      // The bound is symmetric: 65536 * 32768 = 2147483648 becomes a float, and so does
      // -2147483648 * 1, although that would fit 32 bits. Products within the bound are exact in a
      // double, so the cast back loses nothing.
      if (std::fabs(product) <= 2147483647.0) {
        out.Set(_Integer, Wrapped(static_cast<int64_t>(product)));
      } else {
        out.SetFloat(product);
      }
      return;
    }
    ByElements(ValueProduct, a, b, out);
  });
}
void TKelKrat::GetTypeInfo() { BinaryTypes(ProductTypes); }

namespace {
// A zero divisor is a fault of the operator, which TRY does not discard: DIV and MOD give
// no value (error 3), "/" raises the platform's float division error.
template <class Operation>
void Division(const TKelValue& a, const TKelValue& b, bool fits, Operation operation,
              TKelValue& out) {
  // Tested before the element operation, so a wrong type gives error 3 whatever the divisor is.
  // With `fits` true, the callers come here only for a zero divisor.
  if (!fits) throw TLangError(3);
  ByElements(operation, a, b, out);
}

void Quotient(const TKelValue& a, const TKelValue& b, TKelValue& out) {
  const double x = a.AsFloat(), y = b.AsFloat();
  // The result is a float even for two whole numbers: 7 / 2 gives 3.5.
  out.SetFloat(CheckedFloat(x / y, {x, y}));
}
}  // namespace

void TKelDeleno::Eval(TKelValue& out) {
  Binary([&](const TKelValue& a, const TKelValue& b, TKelValue*) {
    const bool fits = a.Numeric() && b.Numeric();
    if (fits && b.AsFloat() != 0) {
      Quotient(a, b, out);
      return;
    }
    Division(a, b, fits, ValueQuotient, out);
  });
}
void TKelDeleno::GetTypeInfo() { BinaryTypes(QuotientTypes); }

void TKelMod::Eval(TKelValue& out) {
  Binary([&](const TKelValue& a, const TKelValue& b, TKelValue*) {
    const bool fits = a.Whole() && b.Whole();
    if (fits && b.Int != 0) {
      // The remainder takes the sign of the dividend: -7 MOD 2 is -1. In 64 bits -2147483648 MOD
      // -1 is simply 0, where the 32-bit operation would overflow.
      out.Set(_Integer, Wrapped(int64_t{a.Int} % b.Int));
      return;
    }
    Division(a, b, fits, ValueModulo, out);
  });
}
void TKelMod::GetTypeInfo() { BinaryTypes(WholeOperationTypes); }

void TKelDiv::Eval(TKelValue& out) {
  Binary([&](const TKelValue& a, const TKelValue& b, TKelValue*) {
    const bool fits = a.Whole() && b.Whole();
    if (fits && b.Int != 0) {
      // Rounds toward zero: -7 DIV 2 is -3. -2147483648 DIV -1 is 2147483648 in 64 bits and wraps
      // to -2147483648.
      out.Set(_Integer, Wrapped(int64_t{a.Int} / b.Int));
      return;
    }
    Division(a, b, fits, ValueWholeQuotient, out);
  });
}
void TKelDiv::GetTypeInfo() { BinaryTypes(WholeOperationTypes); }

// ---- comparisons

namespace {
template <class T>
int Sign(T x, T y) {
  // NaN is neither less nor greater and would come out as 0, equal; Order therefore tests for it
  // separately.
  return x < y ? -1 : (x > y ? 1 : 0);
}

// The order as ValueOrder gives it: numbers as floats, chars by code, texts byte by byte,
// references as signed numbers; false for a pair without an order.
bool Order(const TKelValue& a, const TKelValue& b, int& order) {
  if (a.Whole() && b.Whole()) {
    order = Sign(a.Int, b.Int);
    return true;
  }
  if (a.Numeric() && b.Numeric()) {
    const double x = a.AsFloat(), y = b.AsFloat();
    order = Sign(x, y);
    return !(std::isnan(x) || std::isnan(y));
  }
  // Past the numbers, both sides need the same type: a char and a text have no order, and neither
  // do two Booleans.
  if (a.Type != b.Type) return false;
  switch (a.Type) {
    case _Char:
    case _Pointer: order = Sign(a.Int, b.Int); return true;
    case _String: order = Sign(a.Text().compare(b.Text()), 0); return true;
    default: return false;
  }
}
}  // namespace

void TKelCompare::Prepare() {
  TKelTwoPtrOperator::Prepare();
  // Matches the exact class, so a class derived from one of the six gets NotKnown.
  const ClassInfo* cls = ClassType();
  whole_ = cls == TKelVetsi::StaticClass()        ? Greater
           : cls == TKelMensi::StaticClass()      ? Less
           : cls == TKelVetsiRovno::StaticClass() ? NotLess
           : cls == TKelMensiRovno::StaticClass() ? NotGreater
           : cls == TKelRovno::StaticClass()      ? Same
           : cls == TKelRuzne::StaticClass()      ? NotSame
                                                  : NotKnown;
}

bool TKelCompare::Condition() { return Decide(); }

// The qualified call bypasses virtual dispatch, so an override of Condition in a derived class
// does not affect Eval.
void TKelCompare::Eval(TKelValue& out) { out.Set(_Boolean, TKelCompare::Condition() ? 1 : 0); }

void TKelCompare::GetTypeInfo() { BinaryTypes(OrderedTypes); }

bool TKelCompare::Compare(const TKelValue& a, const TKelValue& b) {
  int order = 0;
  // A pair without an order, NaN included, raises an error instead of comparing as false.
  if (!Order(a, b, order)) throw TLangError(3);
  return Holds(order);
}

bool TKelCompare::Holds(int) const { return false; }

bool TKelCompare::Equal(const TKelValue& a, const TKelValue& b) {
  // Numbers are equal within the tolerance of NearlyEqual, whereas Order compares them exactly;
  // two floats that differ slightly can thus be both equal and less.
  if (a.Numeric() && b.Numeric()) return NearlyEqual(a.AsFloat(), b.AsFloat());
  if (a.Type != b.Type) throw TLangError(3);
  switch (a.Type) {
    case _Boolean:
    case _Char:
    case _Pointer: return a.Int == b.Int;
    case _String: return a.Text() == b.Text();
    default: throw TLangError(3);
  }
}

void TKelCompare::EqualityTypes() {
  // Equality accepts what can be ordered and, in addition, two Booleans, matching the Boolean case
  // in Equal.
  BinaryTypes([](TType a, TType b) {
    return OrderedTypes(a, b) | (a == _Boolean && b == _Boolean ? TypeBit(_Boolean) : 0);
  });
}

void TKelRovno::GetTypeInfo() { EqualityTypes(); }
bool TKelRovno::Compare(const TKelValue& a, const TKelValue& b) { return Equal(a, b); }

void TKelRuzne::GetTypeInfo() { EqualityTypes(); }
bool TKelRuzne::Compare(const TKelValue& a, const TKelValue& b) { return !Equal(a, b); }

// ---- logic

namespace {
unsigned LogicalTypes(TType a, TType b) {
  return a == _Boolean && b == _Boolean ? TypeBit(_Boolean) : 0;
}
}  // namespace

// Shared by AND and OR; `deciding` is the first operand's value that settles the result alone. AND
// passes false, so `false AND x` gives false without evaluating x, and x's side effects or errors
// do not occur; OR passes true likewise.
void TKelTwoPtrOperator::Decide(TKelValue& out, bool deciding) {
  Ready();
  TKelValue first;
  ReadFirst(first);
  Need(first);
  // A first operand of another type leaves `out` without a value, while a second one raises error
  // 3.
  if (first.Type != _Boolean) {
    out.Clear();
    return;
  }
  if ((first.Int != 0) == deciding) {
    out.Set(_Boolean, deciding ? 1 : 0);
    return;
  }
  TKelValue second;
  if (second_op_) second_op_->Eval(second);
  Need(second);
  if (second.Type != _Boolean) throw TLangError(3);
  // The first operand did not decide, so the result is the second: `true AND x` and `false OR x`
  // are both x.
  out.Set(_Boolean, second.Int);
}

void TKelAnd::Eval(TKelValue& out) { Decide(out, false); }
void TKelAnd::GetTypeInfo() { BinaryTypes(LogicalTypes); }
void TKelOr::Eval(TKelValue& out) { Decide(out, true); }
void TKelOr::GetTypeInfo() { BinaryTypes(LogicalTypes); }

}  // namespace ulmar
