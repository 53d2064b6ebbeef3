#include "script/block/kel_operators.h"

namespace ulmar {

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
  return type_list_ && type < type_list_->size() && (*type_list_)[type];
}

void TKelOperator::SetTypeItem(TType type, bool flag) {
  if (type_list_ && type < type_list_->size()) (*type_list_)[type] = flag;
}

void TKelOperator::CleanData() {
  TElement* value = GetOutput();
  SetOutput(nullptr);
  if (value && value->NoOwners()) value->Free();
}

void TKelOperator::GetTypeInfo() { SetTypes(0); }

bool TKelOperator::TypeCheck() {
  GetTypeInfo();
  const bool any = TypeMask() != 0;
  ClearTypeInfo();
  return any;
}

unsigned TKelOperator::TypeMask() const { return type_list_ ? TypeMaskOf(*type_list_) : 0; }

unsigned TKelOperator::TypesOf(TKelOperator* op) {
  if (!op) return 0;
  op->GetTypeInfo();
  const unsigned mask = op->TypeMask();
  op->ClearTypeInfo();
  return mask;
}

void TKelOperator::BeginEvaluation() {
  TTool::DoIt();
  SetOutput(nullptr);
}

// ---- operands

void TKelPtrOperator::SetFirstOperator(TKelOperator* op) { ReplaceHeldTool(first_, op); }

TElement* TKelPtrOperator::TakeOperandResult(TKelOperator* op) {
  TElement* value = op->GetOutput();
  op->SetOutput(nullptr);
  return value;
}

void TKelPtrOperator::ReleaseResult(TElement* value) {
  if (value && value->NoOwners()) value->Free();
}

void TKelPtrOperator::ReadFirstResult() {
  first_result_ = nullptr;  // a value still pending belongs to the evaluation that waits
  if (TKelOperator* op = first_.Get()) {
    op->DoIt();
    first_result_ = TakeOperandResult(op);
  }
}

void TKelPtrOperator::ClearResults() {
  ReleaseResult(first_result_);
  first_result_ = nullptr;
}

namespace {
TTypeElement& ValueOf(TElement* result) {
  if (!result) throw TLangError(12);
  TTypeElement* value = AsValue(result);
  if (!value) throw TLangError(3);
  return *value;
}
}  // namespace

TTypeElement& TKelPtrOperator::FirstValue() { return ValueOf(first_result_); }

void TKelTwoPtrOperator::SetSecondOperator(TKelOperator* op) { ReplaceHeldTool(second_, op); }

void TKelTwoPtrOperator::ReadSecondResult() {
  second_result_ = nullptr;
  TKelOperator* op = second_.Get();
  if (!op || !GetFirstResult()) return;
  op->DoIt();
  second_result_ = TakeOperandResult(op);
}

void TKelTwoPtrOperator::ClearResults() {
  TKelPtrOperator::ClearResults();
  ReleaseResult(second_result_);
  second_result_ = nullptr;
}

TTypeElement& TKelTwoPtrOperator::SecondValue() { return ValueOf(second_result_); }

// ---- constants

void TKelConst::SetConst(TTypeElement* value) { ReplaceHeld(const_, value); }

void TKelConst::DoIt() {
  BeginEvaluation();
  if (TTypeElement* constant = const_.Get()) SetOutput(constant->SelfCopy());
}

void TKelConst::GetTypeInfo() {
  TTypeElement* constant = const_.Get();
  SetTypes(constant ? TypeBit(constant->GetType()) : 0);
}

// ---- arithmetic

void TKelUnMinus::DoIt() { EvaluateUnary(ValueNegation); }
void TKelUnMinus::GetTypeInfo() { SetTypes(UnaryTypeMask(FirstTypes(), SignTypes)); }

void TKelNot::DoIt() { EvaluateUnary(ValueNot); }
void TKelNot::GetTypeInfo() { SetTypes(UnaryTypeMask(FirstTypes(), NotTypes)); }

void TKelPlus::DoIt() { EvaluateBinary(ValueSum); }
void TKelPlus::GetTypeInfo() { BinaryTypes(PlusTypes); }

void TKelMinus::DoIt() { EvaluateBinary(ValueDifference); }
void TKelMinus::GetTypeInfo() { BinaryTypes(SumTypes); }

void TKelKrat::DoIt() { EvaluateBinary(ValueProduct); }
void TKelKrat::GetTypeInfo() { BinaryTypes(ProductTypes); }

namespace {
// A zero divisor is the program's error, which TRY catches, not a fault of the operator.
template <class Compute>
TTypeElement* Division(const TTypeElement& a, const TTypeElement& b, bool fits, Compute compute) {
  if (!fits) return nullptr;
  if (b.GetAsFloat() == 0) throw TRunTimeError(3);
  return compute(a, b);
}
}  // namespace

void TKelDeleno::DoIt() {
  EvaluateBinary([](const TTypeElement& a, const TTypeElement& b) {
    return Division(a, b, IsNumeric(a) && IsNumeric(b), ValueQuotient);
  });
}
void TKelDeleno::GetTypeInfo() { BinaryTypes(QuotientTypes); }

void TKelMod::DoIt() {
  EvaluateBinary([](const TTypeElement& a, const TTypeElement& b) {
    return Division(a, b, IsWhole(a) && IsWhole(b), ValueModulo);
  });
}
void TKelMod::GetTypeInfo() { BinaryTypes(WholeOperationTypes); }

void TKelDiv::DoIt() {
  EvaluateBinary([](const TTypeElement& a, const TTypeElement& b) {
    return Division(a, b, IsWhole(a) && IsWhole(b), ValueWholeQuotient);
  });
}
void TKelDiv::GetTypeInfo() { BinaryTypes(WholeOperationTypes); }

// ---- comparisons

void TKelCompare::DoIt() {
  EvaluateBinary([this](const TTypeElement& a, const TTypeElement& b) {
    return TBooleanElement::Create(Compare(a, b));
  });
}

void TKelCompare::GetTypeInfo() { BinaryTypes(OrderedTypes); }

bool TKelCompare::Compare(const TTypeElement& a, const TTypeElement& b) {
  int order = 0;
  if (!ValueOrder(a, b, order)) throw TLangError(3);
  return Holds(order);
}

bool TKelCompare::Holds(int) const { return false; }

bool TKelCompare::Equal(const TTypeElement& a, const TTypeElement& b) {
  if (IsNumeric(a) && IsNumeric(b)) return NearlyEqual(a.GetAsFloat(), b.GetAsFloat());
  bool ok = false;
  const bool same = SameValue(a, b, ok);
  if (!ok) throw TLangError(3);
  return same;
}

void TKelCompare::EqualityTypes() {
  BinaryTypes([](TType a, TType b) {
    return OrderedTypes(a, b) | (a == _Boolean && b == _Boolean ? TypeBit(_Boolean) : 0);
  });
}

void TKelRovno::GetTypeInfo() { EqualityTypes(); }
bool TKelRovno::Compare(const TTypeElement& a, const TTypeElement& b) { return Equal(a, b); }

void TKelRuzne::GetTypeInfo() { EqualityTypes(); }
bool TKelRuzne::Compare(const TTypeElement& a, const TTypeElement& b) { return !Equal(a, b); }

// ---- logic

namespace {
template <class Op>
void Logical(Op& op, bool deciding) {
  op.Evaluate([&] {
    op.ReadFirstResult();
    TTypeElement& first = op.FirstValue();
    if (first.GetType() != _Boolean) return;
    if (first.GetAsBoolean() == deciding) {
      op.SetOutput(TBooleanElement::Create(deciding));
      return;
    }
    op.ReadSecondResult();
    TTypeElement& second = op.SecondValue();
    if (second.GetType() != _Boolean) throw TLangError(3);
    op.SetOutput(TBooleanElement::Create(second.GetAsBoolean()));
  });
}

unsigned LogicalTypes(TType a, TType b) {
  return a == _Boolean && b == _Boolean ? TypeBit(_Boolean) : 0;
}
}  // namespace

void TKelAnd::DoIt() { Logical(*this, false); }
void TKelAnd::GetTypeInfo() { BinaryTypes(LogicalTypes); }
void TKelOr::DoIt() { Logical(*this, true); }
void TKelOr::GetTypeInfo() { BinaryTypes(LogicalTypes); }

bool AssignmentCompatible(TType target, TType source) {
  if (target == source || target == _Other) return true;
  switch (target) {
    case _Float: return source == _Byte || source == _Integer;
    case _String: return source == _Char;
    case _Integer: return source == _Byte;
    default: return false;
  }
}

}  // namespace ulmar
