#include "script/block/kel_variables.h"

#include "model/core/class_registry.h"
#include "model/core/property_text.h"
#include "model/tools/tool.h"
#include "platform/text_case.h"
#include "script/block/kel_lines.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TVarInfo, "T_KelVar")
ULMAR_DEFINE_CLASS(TDBVarInfo, "T_KelVar")
ULMAR_DEFINE_CLASS(TVariable, "T_KelVar")
ULMAR_DEFINE_CLASS(TNormalVariable, "T_KelVar")
ULMAR_DEFINE_CLASS(TCalledVariable, "T_KelVar")
ULMAR_DEFINE_CLASS(TPropVariable, "T_KelVar")
ULMAR_DEFINE_CLASS(TElementOperator, "T_KelVar")
ULMAR_DEFINE_CLASS(TOwnerOperator, "T_KelVar")
ULMAR_DEFINE_CLASS(TElementByNumberOperator, "T_KelVar")
ULMAR_DEFINE_CLASS(TOwnerByNumberOperator, "T_KelVar")
ULMAR_DEFINE_CLASS(TToolInputInfo, "T_KelVar")
ULMAR_DEFINE_CLASS(TToolOperator, "T_KelVar")
ULMAR_DEFINE_CLASS(TParametr, "T_KelVar")
ULMAR_DEFINE_CLASS(TCaller, "T_KelVar")
ULMAR_DEFINE_CLASS(TProcCaller, "T_KelVar")

void TNormalVariable::DescribeProperties(PropertyBuilder<TNormalVariable>& b) {
  b.Integer("VarIndex", &TNormalVariable::VarIndex, &TNormalVariable::VarIndex);
}

void TPropVariable::DescribeProperties(PropertyBuilder<TPropVariable>& b) {
  b.String("PropertyName", &TPropVariable::PropertyName, &TPropVariable::PropertyName);
}

void TElementOperator::DescribeProperties(PropertyBuilder<TElementOperator>& b) {
  b.String("ElementName", &TElementOperator::ElementName, &TElementOperator::ElementName);
}

void TElementByNumberOperator::DescribeProperties(PropertyBuilder<TElementByNumberOperator>& b) {
  b.Element<TKelOperator>("PositionIndex", &TElementByNumberOperator::GetPositionIndex,
                          &TElementByNumberOperator::SetPositionIndex);
}

void TToolInputInfo::DescribeProperties(PropertyBuilder<TToolInputInfo>& b) {
  b.Integer("PropIndex", &TToolInputInfo::PropIndex, &TToolInputInfo::PropIndex);
}

namespace {

// Frees a value that nothing else owns when it goes out of scope.
struct Released {
  TElement* value;
  ~Released() {
    if (value && value->NoOwners()) value->Free();
  }
};

// The value that an operator gives, taken over from it; none when it gave none.
TElement* TakeValue(TKelOperator& op) {
  op.DoIt();
  TElement* value = op.GetOutput();
  op.SetOutput(nullptr);
  return value;
}

void AssignBySlotType(TTypeElement& slot, const TTypeElement& value) {
  switch (slot.GetType()) {
    case _Boolean: slot.SetAsBoolean(value.GetAsBoolean()); break;
    case _Char: slot.SetAsChar(value.GetAsChar()); break;
    case _Float: slot.SetAsFloat(value.GetAsFloat()); break;
    case _Integer: slot.SetAsInteger(value.GetAsInteger()); break;
    case _Pointer: slot.SetAsPointer(value.GetAsPointer()); break;
    default: slot.SetAsString(value.GetAsString()); break;
  }
}

// A published property's value in the raw form of its kind. Tool arguments also take 64-bit
// integers and methods, and _Other for references. Error 15 for a kind the language cannot
// carry, 3 for a value that does not fit the kind.
PropValue ToPropValue(TTypeKind kind, const TTypeElement& value, bool toolArgument) {
  const TType type = value.GetType();
  auto need = [&](unsigned types) {
    if (!InTypes(type, types)) throw TRunTimeError(3);
  };
  switch (kind) {
    case tkInteger: need(kWholeTypes); return value.GetAsInteger();
    case tkChar:
    case tkWChar:
      need(TypeBit(_Char));
      return int32_t{static_cast<unsigned char>(value.GetAsChar())};
    case tkEnumeration: need(TypeBit(_Boolean)); return int32_t{value.GetAsBoolean() ? 1 : 0};
    case tkFloat: need(kNumericTypes); return static_cast<long double>(value.GetAsFloat());
    case tkString:
    case tkLString:
    case tkWString: need(kTextTypes); return value.GetAsString();
    case tkClass:
      need(TypeBit(_Pointer) | (toolArgument ? TypeBit(_Other) : 0));
      return value.GetAsPointer();
    case tkInt64:
      if (!toolArgument) break;
      need(kWholeTypes);
      return int64_t{value.GetAsInteger()};
    case tkMethod:
      if (!toolArgument) break;
      need(TypeBit(_Pointer) | TypeBit(_Other));
      return TMethod{value.GetAsPointer(), 0};
    default: break;
  }
  throw TRunTimeError(toolArgument ? 3 : 15);
}

// Writes the property; a read-only one cannot be assigned (7), a refused value is a
// mismatch (3).
void WriteProperty(TElement& element, const PropInfo& property, const PropValue& value) {
  if (!property.HasSetter()) throw TRunTimeError(7);
  if (!property.Set(element, value)) throw TRunTimeError(3);
}

// The entity that a path step starts from.
TEntity& BaseEntity(TElement* result) {
  if (ValueType(result) != _Pointer) throw TRunTimeError(2);
  TElement* element = ElementByHandle(AsValue(result)->GetAsPointer());
  if (!element) throw TRunTimeError(2);
  auto* entity = dynamic_cast<TEntity*>(element);
  if (!entity) throw TRunTimeError(14);
  return *entity;
}

TPointerElement* ReferenceTo(TElement* element) {
  return TPointerElement::Create(HandleOf(element));
}

}  // namespace

void StoreInSlot(TTypeElement& slot, TElement* value) {
  Released release{value};
  TTypeElement* typed = AsValue(value);
  if (!typed) throw TRunTimeError(3);
  if (slot.GetType() == _Pointer && typed->GetType() == _Pointer) {
    const std::string& className = static_cast<TPointerElement&>(slot).aClassName;
    TElement* target = ElementByHandle(typed->GetAsPointer());
    if (target && !className.empty()) {
      const ClassInfo* cls = GetUlmarClass(className);
      if (!cls || !target->InheritsFrom(cls)) throw TRunTimeError(3);
    }
  }
  AssignBySlotType(slot, *typed);
}

// ---- TKelBlock's slots (declared with the blocks)

void TKelBlock::SetVariable(int index, TElement* value) {
  TOwnerEntity* stack = GetStack();
  if (index >= stack->ElementsCount()) {
    stack->AddElement(value);
    return;
  }
  Released release{value};
  TTypeElement* slot = GetVariable(index);
  TTypeElement* typed = AsValue(value);
  if (slot && typed) AssignBySlotType(*slot, *typed);
}

// ---- variables

void TVariable::SetConst(TElement* value) { Released release{value}; }

void TVariable::DoIt() {
  BeginEvaluation();
  SetOutput(GetConst());
}

void TVariable::GetTypeInfo() {
  const TType type = GetConstTyp();
  SetTypes(type == _Other ? TypeBit(_Other) - 1 : TypeBit(type));
}

TTypeElement* TNormalVariable::Slot() {
  TKelBlock* block = block_.Get();
  TTypeElement* slot = block ? block->GetVariable(block->FrameBase + VarIndex) : nullptr;
  if (!slot) throw TRunTimeError(2);
  return slot;
}

TElement* TNormalVariable::GetConst() { return Slot()->SelfCopy(); }

void TNormalVariable::SetConst(TElement* value) {
  Released release{value};
  TTypeElement& slot = *Slot();
  release.value = nullptr;
  StoreInSlot(slot, value);
}

TType TNormalVariable::GetConstTyp() {
  TKelBlock* block = block_.Get();
  return block ? block->GetVarType(VarIndex) : _Other;
}

std::string TNormalVariable::GetConstName() {
  TKelBlock* block = block_.Get();
  return block ? block->GetVarTypeName(VarIndex) : std::string();
}

TTypeElement* TCalledVariable::Slot() {
  TTypeElement* target = AsValue(ElementByHandle(TNormalVariable::Slot()->GetAsPointer()));
  if (!target) throw TRunTimeError(2);
  return target;
}

// ---- property variables

void TPropVariable::SetInitialExp(TKelOperator* op) { ReplaceHeldTool(initial_, op); }

namespace {
// The element that the initial expression names and its property of the name.
const PropInfo& FindProperty(TKelOperator* initial, const std::string& name, TElement*& element) {
  if (!initial) throw TRunTimeError(2);
  initial->DoIt();
  TElement* value = initial->GetOutput();
  const THandle handle = ValueType(value) == _Pointer ? AsValue(value)->GetAsPointer() : 0;
  initial->CleanData();
  if (!handle) throw TRunTimeError(2);
  element = ElementByHandle(handle);
  if (!element) throw TRunTimeError(4);
  const PropInfo* property = GetPropRecord(element, GetPropIndex(element, name));
  if (!property) throw TRunTimeError(5);
  return *property;
}
}  // namespace

TElement* TPropVariable::GetConst() {
  TElement* element = nullptr;
  const PropInfo& property = FindProperty(initial_.Get(), PropertyName, element);
  if (!property.HasGetter()) throw TRunTimeError(5);
  const PropValue raw = property.Get(*element);
  switch (property.Kind) {
    case tkInteger: return TIntegerElement::Create(std::get<int32_t>(raw));
    case tkChar:
    case tkWChar: {
      TCharElement* value = New<TCharElement>();
      value->SetAsInteger(std::get<int32_t>(raw));
      return value;
    }
    case tkEnumeration: {
      const std::string text = UpperCase(FillWithData(element, &property));
      if (text != "TRUE" && text != "FALSE") throw TRunTimeError(15);
      return TBooleanElement::Create(text == "TRUE");
    }
    case tkFloat: return TFloatElement::Create(static_cast<double>(std::get<long double>(raw)));
    case tkString:
    case tkLString:
    case tkWString: return TStringElement::Create(std::get<std::string>(raw));
    case tkClass: return TPointerElement::Create(std::get<int32_t>(raw));
    default: throw TRunTimeError(15);
  }
}

void TPropVariable::SetConst(TElement* value) {
  Released release{value};
  TElement* element = nullptr;
  const PropInfo& property = FindProperty(initial_.Get(), PropertyName, element);
  TTypeElement* typed = AsValue(value);
  if (!typed) throw TRunTimeError(3);
  WriteProperty(*element, property, ToPropValue(property.Kind, *typed, false));
}

// ---- element paths

void TElementOperator::DoIt() {
  Evaluate([this] {
    ReadFirstResult();
    SetOutput(ReferenceTo(Step(BaseEntity(GetFirstResult()))));
  });
}

void TElementOperator::GetTypeInfo() { SetTypes(TypeBit(_Pointer)); }

TElement* TElementOperator::Step(TEntity& base) { return base.FindElementName(ElementName); }

TElement* TOwnerOperator::Step(TEntity& base) { return base.FindOwnerName(ElementName); }

void TElementByNumberOperator::SetPositionIndex(TKelOperator* op) {
  ReplaceHeldTool(position_, op);
}

void TElementByNumberOperator::DoIt() {
  Evaluate([this] {
    ReadFirstResult();
    TEntity& base = BaseEntity(GetFirstResult());
    TKelOperator* index = position_.Get();
    if (!index) throw TRunTimeError(3);
    TElement* value = TakeValue(*index);
    Released release{value};
    if (!InTypes(ValueType(value), kWholeTypes)) throw TRunTimeError(3);
    SetOutput(ReferenceTo(Step(base, AsValue(value)->GetAsInteger())));
  });
}

void TElementByNumberOperator::GetTypeInfo() { SetTypes(TypeBit(_Pointer)); }

TElement* TElementByNumberOperator::Step(TEntity& base, int32_t position) {
  return position >= 0 && position < base.ElementsCount() ? base.Get(position) : nullptr;
}

TElement* TOwnerByNumberOperator::Step(TEntity& base, int32_t position) {
  return position >= 0 && position < base.GetOwnersCount() ? base.GetOwnerEntity(position)
                                                           : nullptr;
}

// ---- tool calls

void TToolInputInfo::SetInputExpr(TKelOperator* op) { ReplaceHeld(expr_, op); }

TEntity* TToolOperator::GetPropInputList() { return HeldChild<TEntity>(inputs_); }

TToolInputInfo* TToolOperator::GetInputItem(int index) {
  TEntity* list = GetPropInputList();
  return index >= 0 && index < list->ElementsCount()
             ? dynamic_cast<TToolInputInfo*>(list->Get(index))
             : nullptr;
}

void TToolOperator::DoIt() {
  Evaluate([this] {
    TElement* input = nullptr;
    if (GetFirstOperator()) {
      ReadFirstResult();
      if (ValueType(GetFirstResult()) != _Pointer) throw TRunTimeError(8);
      input = ElementByHandle(AsValue(GetFirstResult())->GetAsPointer());
    }
    if (!ToolClass) throw TRunTimeError(9);
    ElementPtr<TElement> made(ToolClass->Create());
    auto* tool = dynamic_cast<TTool*>(made.get());
    if (!tool) throw TRunTimeError(9);
    tool->SetInput(input);
    const int count = GetPropInputList()->ElementsCount();
    for (int i = 0; i < count; ++i) {
      TToolInputInfo* item = GetInputItem(i);
      if (!item) continue;
      const PropInfo* property = GetPropRecord(tool, item->PropIndex - 1);
      if (!property) throw TRunTimeError(5);
      TKelOperator* expr = item->GetInputExpr();
      if (!expr) throw TRunTimeError(12);
      TElement* value = TakeValue(*expr);
      Released release{value};
      TTypeElement* typed = AsValue(value);
      if (!typed) throw TRunTimeError(3);
      WriteProperty(*tool, *property, ToPropValue(property->Kind, *typed, true));
    }
    tool->DoIt();
    TElement* output = FreeToolKeepingOutput(static_cast<TTool*>(made.release()));
    SetOutput(ReferenceTo(output));
    if (output && output->NoOwners() && !output->HeldByContainers()) orphans_.push_back(output);
  });
}

void TToolOperator::GetTypeInfo() { SetTypes(TypeBit(_Pointer)); }

void TToolOperator::BeforeDestruction() {
  for (const TWeakRef<TElement>& ref : orphans_) {
    TElement* output = ref.Get();
    if (output && output->NoOwners() && !output->HeldByContainers()) output->Free();
  }
  orphans_.clear();
  inherited::BeforeDestruction();
}

// ---- routine calls

void TParametr::SetExp(TKelOperator* op) { ReplaceHeld(expr_, op); }

TNameEntity* TCaller::GetParams() { return HeldChild<TNameEntity>(params_, "Parametry"); }

void TProcCaller::SetProc(TKelProc* proc) { ReplaceHeld(proc_, proc); }

void TProcCaller::DoIt() {
  BeginEvaluation();
  TKelProc* proc = proc_.Get();
  if (!proc) return;
  proc->SetActualParams(GetParams());
  proc->DoIt();
  SetOutput(proc->GetFuncResult());
}

void TProcCaller::GetTypeInfo() {
  auto* function = dynamic_cast<TKelFunc*>(proc_.Get());
  SetTypes(function ? TypeBit(function->GetVarType(function->Calls)) : 0);
}

}  // namespace ulmar
