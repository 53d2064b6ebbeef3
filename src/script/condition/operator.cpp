/*
 * Carries the machinery that concrete operators build on: handing down the parameter table,
 * running operands, releasing their values and keeping type lists. A parent evaluates by
 * ReadFirstResult and then ReadSecondResult, which run the operand's DoIt and keep a bare pointer
 * to its Output. ClearResults ends the evaluation by having the operands clean their data, so
 * those pointers must not be used after it. TConstOperator ends a branch with a value that
 * outlives evaluations, and TCondition turns the tree into a plain truth value.
 */
#include "script/condition/operator.h"

#include <cmath>

#include "platform/exception.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TOperator, "operators")
ULMAR_DEFINE_CLASS(TNoPtrOperator, "operators")
ULMAR_DEFINE_CLASS(TOnePtrOperator, "operators")
ULMAR_DEFINE_CLASS(TTwoPtrOperator, "operators")
ULMAR_DEFINE_CLASS(TConstOperator, "operators")
ULMAR_DEFINE_CLASS(TCondition, "operators")

int32_t LowBits32(double whole) {
  constexpr double kTwo32 = 4294967296.0;
  double low = std::fmod(whole, kTwo32);  // exact
  // fmod keeps the sign of whole, and a negative double has no defined conversion to uint32_t. So
  // -1.0 first becomes 4294967295, which the signed cast turns into -1; 3000000000.0 gives
  // -1294967296.
  if (low < 0) low += kTwo32;
  return static_cast<int32_t>(static_cast<uint32_t>(low));
}

// --- TNoPtrOperator

void TNoPtrOperator::SetFirstOperator(TOperator* op) {
  if (op) throw EInvalidOp(ClassName() + " takes no operand");
}

void TNoPtrOperator::SetSecondOperator(TOperator* op) {
  if (op) throw EInvalidOp(ClassName() + " takes no second operand");
}

void TNoPtrOperator::SetParamsTable(TShortList* table) {
  TShortList* present = params_.Get();
  if (present == table) return;
  params_ = nullptr;
  // The table is shared by the whole tree: freeing it here only detaches it while other
  // nodes still hold it.
  if (present) FreeElement(present);
  if (table) AddElement(table);
  params_ = table;
}

TShortList* TNoPtrOperator::GetParamsTable() {
  // The new table goes to this node alone; this call does not pass it to the operands as
  // SetParamsTable does.
  if (!params_) {
    TShortList* table = New<TShortList>();
    AddElement(table);
    params_ = table;
  }
  return params_.Get();
}

bool TNoPtrOperator::GetTypeItem(TType type) const {
  return type_list_ && type < type_list_->size() && (*type_list_)[type];
}

void TNoPtrOperator::SetTypeItem(TType type, bool flag) {
  if (type_list_ && type < type_list_->size()) (*type_list_)[type] = flag;
}

void TNoPtrOperator::SetParamItem(int index, TElement* element) {
  GetParamsTable()->SetItem(index, element);
}

TElement* TNoPtrOperator::GetParamItem(int index) { return GetParamsTable()->GetItem(index); }

void TNoPtrOperator::CleanData() {
  TElement* value = GetOutput();
  SetOutput(nullptr);
  if (value && value->NoOwners()) value->Free();
}

bool TNoPtrOperator::TypeCheck() {
  GetTypeInfo();
  bool any = false;
  if (type_list_)
    for (bool flag : *type_list_) any = any || flag;
  // The list is only scratch here, so a type list set earlier is gone after the check as well.
  ClearTypeInfo();
  return any;
}

void TNoPtrOperator::ClearTypeInfo() { type_list_.reset(); }

TTypeList& TNoPtrOperator::NewTypeList() {
  type_list_ = std::make_unique<TTypeList>();
  type_list_->fill(false);
  return *type_list_;
}

// --- TOnePtrOperator

void TOnePtrOperator::SetFirstOperator(TOperator* op) { ReplaceHeldTool(first_, op); }

void TOnePtrOperator::ReadFirstResult() {
  TOperator* op = first_.Get();
  // Forgotten before the operand runs, so that a DoIt that raises leaves no pointer to the value
  // of an earlier run.
  first_result_ = nullptr;
  if (!op) return;
  op->DoIt();
  first_result_ = op->GetOutput();
}

void TOnePtrOperator::ClearResults() {
  if (TOperator* op = first_.Get()) op->CleanData();
  first_result_ = nullptr;
}

void TOnePtrOperator::SetParamsTable(TShortList* table) {
  TNoPtrOperator::SetParamsTable(table);
  // Reached even when this node already has the table, so calling again with the same table still
  // supplies an operand added since.
  if (TOperator* op = first_.Get()) op->SetParamsTable(table);
}

// --- TTwoPtrOperator

void TTwoPtrOperator::SetSecondOperator(TOperator* op) { ReplaceHeldTool(second_, op); }

void TTwoPtrOperator::ReadSecondResult() {
  TOperator* op = second_.Get();
  second_result_ = nullptr;
  if (!op || !GetFirstResult()) return;
  op->DoIt();
  second_result_ = op->GetOutput();
}

void TTwoPtrOperator::ClearResults() {
  TOnePtrOperator::ClearResults();
  // Also done when the second operand was skipped; without an Output there is nothing to free.
  if (TOperator* op = second_.Get()) op->CleanData();
  second_result_ = nullptr;
}

void TTwoPtrOperator::SetParamsTable(TShortList* table) {
  TOnePtrOperator::SetParamsTable(table);
  if (TOperator* op = second_.Get()) op->SetParamsTable(table);
}

// --- TConstOperator

void TConstOperator::SetConst(TElement* value) {
  TElement* present = constant_.Get();
  if (present == value) return;
  constant_ = nullptr;
  if (present) FreeElement(present);
  if (value) AddElement(value);
  constant_ = value;
  // Remembered so that PlainValue can cast statically instead of testing the class at each
  // evaluation.
  typed_ = ElementAs<TTypeElement>(value) != nullptr;
}

void TConstOperator::DoIt() { SetValue(constant_.Get()); }

bool TConstOperator::PlainValue(TPlainValue& value) {
  TElement* constant = typed_ ? constant_.Get() : nullptr;
  return constant && PlainValueOf(*static_cast<TTypeElement*>(constant), value);
}

void TConstOperator::GetTypeInfo() {
  TTypeList& list = NewTypeList();
  if (TElement* constant = constant_.Get()) list[ValueType(constant)] = true;
}

// --- TCondition

bool TCondition::IsTrue() {
  TPlainValue plain;
  // A plain answer of another type, such as the integer 1, makes the condition false at once,
  // without running DoIt.
  if (TOperator* op = GetFirstOperator(); op && op->PlainValue(plain))
    return plain.Type == _Boolean && plain.Whole != 0;
  bool answer = false;
  try {
    ReadFirstResult();
    TElement* value = GetFirstResult();
    answer = ValueType(value) == _Boolean && AsValue(value)->GetAsBoolean();
  } catch (...) {
    ClearResults();
    throw;
  }
  // Only after answer has been read, since this may free the value it came from.
  ClearResults();
  return answer;
}

void TCondition::DoIt() {
  SetValue(nullptr);
  SetValue(TBooleanElement::Create(IsTrue()));
}

void TCondition::GetTypeInfo() {
  if (TOperator* op = GetFirstOperator()) {
    op->GetTypeInfo();
    op->ClearTypeInfo();
  }
  // A value that is no _Boolean counts as false, so the result is a _Boolean whatever the
  // operand's types are.
  NewTypeList()[_Boolean] = true;
}

}  // namespace ulmar
