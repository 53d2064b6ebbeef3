#include "script/block/kel_lines.h"

#include "model/world/world.h"
#include "platform/user_service.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TKelLine, "language")
ULMAR_DEFINE_CLASS(TKelBlock, "language")
ULMAR_DEFINE_CLASS(TKelProc, "language")
ULMAR_DEFINE_CLASS(TKelFunc, "language")
ULMAR_DEFINE_CLASS(TKelProgram, "language")
ULMAR_DEFINE_CLASS(TAssignLine, "language")
ULMAR_DEFINE_CLASS(TExprLine, "language")
ULMAR_DEFINE_CLASS(TIfLine, "language")
ULMAR_DEFINE_CLASS(TForLine, "language")
ULMAR_DEFINE_CLASS(TWhileLine, "language")
ULMAR_DEFINE_CLASS(TRepeatline, "language")
ULMAR_DEFINE_CLASS(TCaseLine, "language")
ULMAR_DEFINE_CLASS(TProtectBlock, "language")

void TKelProc::DescribeProperties(PropertyBuilder<TKelProc>& b) {
  b.Integer("Calls", &TKelProc::Calls, &TKelProc::Calls);
}

void TKelProgram::DescribeProperties(PropertyBuilder<TKelProgram>& b) {
  b.Boolean("Running", &TKelProgram::GetRunning, nullptr).StoredNever();
}

namespace {

// Puts the item at the position (appending at or beyond the end); the displaced one is freed.
void PutItem(TEntity& list, int index, TElement* item) {
  if (!item) return;
  if (index < 0 || index >= list.ElementsCount()) {
    list.AddElement(item);
    return;
  }
  TElement* displaced = list.Get(index);
  list.InsertElement(index, item);
  list.FreeElement(displaced);
}

// An operator's value while a statement looks at it; released afterwards.
class Evaluated {
public:
  // The value leaves the operator at once: the statement may run again (a recursive call)
  // while this one still holds it.
  explicit Evaluated(TKelOperator* op) : op_(op) {
    if (op_) {
      op_->DoIt();
      value_ = op_->GetOutput();
      op_->SetOutput(nullptr);
    }
  }
  ~Evaluated() {
    if (value_ && value_->NoOwners()) value_->Free();
  }
  Evaluated(const Evaluated&) = delete;
  Evaluated& operator=(const Evaluated&) = delete;

  TElement* Value() const { return value_; }
  TTypeElement* Typed() const { return AsValue(value_); }
  TType Type() const { return ValueType(value_); }
  // The value, which the caller now owns.
  TElement* Take() {
    TElement* value = value_;
    value_ = nullptr;
    return value;
  }

private:
  TKelOperator* op_ = nullptr;
  TElement* value_ = nullptr;
};

// The truth of a condition: error 2 without a value, 10 for one that is no truth value.
bool Truth(TKelOperator* condition) {
  Evaluated value(condition);
  if (!value.Value()) throw TRunTimeError(2);
  if (value.Type() != _Boolean) throw TRunTimeError(10);
  return value.Typed()->GetAsBoolean();
}

void Run(TKelLine* line) {
  if (line) line->DoIt();
}

}  // namespace

// ---- blocks

TTypeElement* TKelBlock::GetVariable(int index) {
  TOwnerEntity* stack = GetStack();
  return index >= 0 && index < stack->ElementsCount() ? AsValue(stack->Get(index)) : nullptr;
}

void TKelBlock::SetStack(TOwnerEntity* stack) { ReplaceHeld(stack_, stack); }

TOwnerEntity* TKelBlock::GetStack() {
  // every variable reaches its slot through here: the name is made only for a new stack
  if (TOwnerEntity* stack = stack_.Get()) return stack;
  return HeldChild<TOwnerEntity>(stack_, ("STACK" + GetName()).c_str());
}

void TKelBlock::SetPrgLineList(TNameEntity* list) { ReplaceHeld(lines_, list); }

TNameEntity* TKelBlock::GetPrgLineList() { return HeldChild<TNameEntity>(lines_, "Program Lines"); }

TKelLine* TKelBlock::GetPrgLine(int index) {
  TNameEntity* list = GetPrgLineList();
  return index >= 0 && index < list->ElementsCount() ? dynamic_cast<TKelLine*>(list->Get(index))
                                                     : nullptr;
}

void TKelBlock::SetPrgline(int index, TKelLine* line) { PutItem(*GetPrgLineList(), index, line); }

void TKelBlock::AddPrgLine(TKelLine* line) {
  if (line) GetPrgLineList()->AddElement(line);
}

void TKelBlock::SetVarInfoList(TNameEntity* list) { ReplaceHeld(var_infos_, list); }

TNameEntity* TKelBlock::GetVarInfoList() { return HeldChild<TNameEntity>(var_infos_, "VarInfo"); }

int TKelBlock::VarCount() { return GetVarInfoList()->ElementsCount(); }

TVarInfo* TKelBlock::GetVarInfo(int index) {
  TNameEntity* list = GetVarInfoList();
  return index >= 0 && index < list->ElementsCount() ? dynamic_cast<TVarInfo*>(list->Get(index))
                                                     : nullptr;
}

TType TKelBlock::GetVarType(int index) {
  TVarInfo* info = GetVarInfo(index);
  return info ? info->VarType : _Other;
}

void TKelBlock::SetVarType(int index, TType type) {
  if (TVarInfo* info = GetVarInfo(index)) info->VarType = type;
}

std::string TKelBlock::GetVarTypeName(int index) {
  TVarInfo* info = GetVarInfo(index);
  return info ? info->TypeName : std::string();
}

void TKelBlock::SetVarTypeName(int index, const std::string& name) {
  if (TVarInfo* info = GetVarInfo(index)) info->TypeName = name.substr(0, 30);
}

std::string TKelBlock::GetVarName(int index) {
  TStringListElement* names = GetNameStack();
  return names && index >= 0 && index < names->ElementsCount() ? names->GetString(index)
                                                               : std::string();
}

std::string TKelBlock::GetVarDBInfoName(int index) {
  auto* info = dynamic_cast<TDBVarInfo*>(GetVarInfo(index));
  return info ? info->VarName : std::string();
}

void TKelBlock::SetVarDBInfoName(int index, const std::string& name) {
  if (auto* info = dynamic_cast<TDBVarInfo*>(GetVarInfo(index))) info->VarName = name;
}

void TKelBlock::NewDBVarName(const std::string& name) {
  if (TStringListElement* names = GetNameStack()) names->AddString(name);
}

void TKelBlock::ClearLastDBVarName() {
  if (TStringListElement* names = GetNameStack()) names->FreeElementIndex(names->GetLastIndex());
}

TTypeElement* TKelBlock::NewSlot(int index) {
  TVarInfo* info = GetVarInfo(index);
  switch (info ? info->VarType : _Other) {
    case _Boolean: return TBooleanElement::Create(false);
    case _Char: return TCharElement::Create('\0');
    case _Byte: return TByteElement::Create(0);
    case _Float: return TFloatElement::Create(0.0);
    case _String: return TStringElement::Create("");
    case _Integer: return TIntegerElement::Create(0);
    case _Pointer: {
      TPointerElement* reference = TPointerElement::Create(0);
      reference->aClassName = info->TypeName;
      return reference;
    }
    default: return nullptr;
  }
}

void TKelBlock::CreateVarsInStack() {
  TOwnerEntity* stack = GetStack();
  FrameBase = stack->ElementsCount();
  const int count = VarCount();
  for (int i = 0; i < count; ++i)
    if (TTypeElement* slot = NewSlot(i)) stack->AddElement(slot);
}

void TKelBlock::DestroyVarsInStack() {
  TOwnerEntity* stack = GetStack();
  for (int i = VarCount(); i > 0 && stack->ElementsCount() > 0; --i)
    stack->FreeElementIndex(stack->GetLastIndex());
}

void TKelBlock::TruncateStack(int count) {
  TOwnerEntity* stack = GetStack();
  while (stack->ElementsCount() > count && stack->ElementsCount() > 0)
    stack->FreeElementIndex(stack->GetLastIndex());
}

void TKelBlock::RunLines() {
  TNameEntity* lines = GetPrgLineList();
  for (int i = 0; i < lines->ElementsCount(); ++i) Run(GetPrgLine(i));
}

void TKelBlock::DoIt() {
  Activate([this] {
    CreateVarsInStack();
    RunLines();
    DestroyVarsInStack();
  });
}

// ---- routines

TNameEntity* TKelProc::GetSubProcs() { return HeldChild<TNameEntity>(sub_procs_, "Podprocedury"); }

TTypeElement* TKelProc::NewSlot(int index) {
  // A by-reference slot refers to the caller's slot whatever the parameter's type.
  if (index < Calls) return TPointerElement::Create(0);
  return TKelBlock::NewSlot(index);
}

void TKelProc::DoIt() {
  const int32_t caller_base = caller_frame_base_;
  caller_frame_base_ = FrameBase;
  try {
    Activate([this] {
      CreateVarsInStack();
      ReadParameters();
      RunLines();
      Finish();
      DestroyVarsInStack();
    });
  } catch (...) {
    caller_frame_base_ = caller_base;
    throw;
  }
  caller_frame_base_ = caller_base;
}

void TKelProc::ReadParameters() {
  TEntity* params = actual_params_.Get();
  if (!params) return;
  const int32_t own_base = FrameBase;
  const int count = params->ElementsCount();
  for (int i = 0; i < count; ++i) {
    auto* param = dynamic_cast<TParametr*>(params->Get(i));
    if (!param || !param->GetExp()) continue;
    const int index = param->Index;
    // Arguments are read in the caller's frame, also when the caller is this routine.
    FrameBase = caller_frame_base_;
    Evaluated argument(param->GetExp());
    if (!argument.Value()) throw TRunTimeError(2);
    TElement* value = nullptr;
    if (index < Calls) {
      auto* variable = dynamic_cast<TNormalVariable*>(
          argument.Type() == _Pointer ? ElementByHandle(argument.Typed()->GetAsPointer())
                                      : nullptr);
      if (!variable) throw TRunTimeError(2);
      value = TPointerElement::Create(HandleOf(variable->Slot()));
    } else {
      if (!AssignmentCompatible(GetVarType(index), argument.Type())) throw TRunTimeError(3);
      value = argument.Take();
    }
    FrameBase = own_base;
    SetVariable(FrameBase + index, value);
  }
}

void TKelProc::BeforeDestruction() {
  // Routines that call themselves (or each other) own one another; the routine that
  // declares them ends them.
  if (TNameEntity* subs = sub_procs_.Get()) subs->HardFreeAll();
  inherited::BeforeDestruction();
}

void TKelFunc::Finish() {
  TTypeElement* slot = GetVariable(FrameBase + Calls);
  TTypeElement* copy = slot ? slot->SelfCopy() : nullptr;
  if (result_) result_->Free();
  result_ = copy;
}

TTypeElement* TKelFunc::GetFuncResult() {
  TTypeElement* result = result_;
  result_ = nullptr;
  return result;
}

void TKelFunc::BeforeDestruction() {
  if (result_) result_->Free();
  result_ = nullptr;
  inherited::BeforeDestruction();
}

// ---- the program

void TKelProgram::Run() {
  LastError = 0;
  FrameBase = 0;
  CreateVarsInStack();
  TElement* world = World;
  TElement* main_tool = World ? World->GetMainTool() : nullptr;
  SetVariable(FrameBase + 0, TPointerElement::Create(HandleOf(world)));
  SetVariable(FrameBase + 1, TPointerElement::Create(HandleOf(main_tool)));
  SetVariable(FrameBase + 2, TPointerElement::Create(HandleOf(world)));
  try {
    RunLines();
  } catch (const TRunTimeError& error) {
    TruncateStack(FrameBase + VarCount());
    LastError = error.Code;
    HandleError(error);
  }
  if (on_end_) on_end_();
}

void TKelProgram::HandleError(const TRunTimeError& error) { ShowMessage(error.Message()); }

void TKelProgram::CleanUp() { DestroyVarsInStack(); }

void TKelProgram::DestroyVarsInStack() { TruncateStack(0); }

// ---- statements

void TAssignLine::DoIt() {
  Evaluated value(GetExpr());
  if (!value.Value()) throw TRunTimeError(1);
  TVariable* target = GetLeftVar();
  if (!target) throw TRunTimeError(2);
  if (!AssignmentCompatible(target->GetConstTyp(), value.Type())) throw TRunTimeError(3);
  target->SetConst(value.Take());
}

void TExprLine::DoIt() { Evaluated value(GetKelOperator()); }

void TIfLine::DoIt() { Run(Truth(GetExpr()) ? GetThenBlock() : GetElseBlock()); }

void TWhileLine::DoIt() {
  while (Truth(GetExpr())) Run(GetBlock());
}

void TRepeatline::DoIt() {
  do {
    RunLines();
  } while (!Truth(GetExpr()));
}

namespace {
// A FOR bound as a whole number: a char variable counts in char codes.
int64_t Bound(Evaluated& bound, bool chars) {
  if (!bound.Value()) throw TRunTimeError(2);
  const unsigned fits = chars ? TypeBit(_Char) : kWholeTypes;
  if (!InTypes(bound.Type(), fits)) throw TRunTimeError(3);
  return bound.Typed()->GetAsInteger();
}
}  // namespace

void TForLine::DoIt() {
  TNormalVariable* var = GetVar();
  const TType type = var ? var->GetConstTyp() : _Other;
  if (type != _Char && type != _Byte && type != _Integer) throw TRunTimeError(2);
  const bool chars = type == _Char;
  Evaluated start(GetStart());
  const int64_t first = Bound(start, chars);
  var->SetConst(start.Take());
  Evaluated end(GetEnd());
  const int64_t last = Bound(end, chars);
  // The passes are counted now; the body cannot change them.
  const int64_t passes = Up ? last - first + 1 : first - last + 1;
  for (int64_t pass = 0; pass < passes; ++pass) {
    const int64_t counter = Up ? first + pass : first - pass;
    var->Slot()->SetAsInteger(static_cast<int32_t>(counter));
    Run(GetBlock());
  }
}

TEntity* TCaseLine::GetCaseList() { return HeldChild<TEntity>(cases_); }

TEntity* TCaseLine::GetBlockList() { return HeldChild<TEntity>(branches_); }

void TCaseLine::SetCaseItem(int index, TTypeElement* value) {
  PutItem(*GetCaseList(), index, value);
}

void TCaseLine::SetBlockItem(int index, TKelLine* line) { PutItem(*GetBlockList(), index, line); }

TKelLine* TCaseLine::GetBlockItem(int index) {
  TEntity* list = GetBlockList();
  return index >= 0 && index < list->ElementsCount() ? dynamic_cast<TKelLine*>(list->Get(index))
                                                     : nullptr;
}

namespace {
bool Matches(const TTypeElement& label, const TTypeElement& selector) {
  const TType a = label.GetType(), b = selector.GetType();
  if (a == _Boolean && b == _Boolean) return label.GetAsBoolean() == selector.GetAsBoolean();
  if (InTypes(a, kTextTypes) && InTypes(b, kTextTypes))
    return label.GetAsString() == selector.GetAsString();
  const unsigned numbers = TypeBit(_Float) | TypeBit(_Integer);
  if (InTypes(a, numbers) && InTypes(b, numbers))
    return label.GetAsFloat() == selector.GetAsFloat();
  return false;
}
}  // namespace

void TCaseLine::DoIt() {
  Evaluated selector(GetExp());
  if (!selector.Value()) throw TRunTimeError(2);
  if (selector.Type() == _Pointer || selector.Type() == _Other) throw TRunTimeError(13);
  TEntity* labels = GetCaseList();
  for (int i = 0; i < labels->ElementsCount(); ++i) {
    TTypeElement* label = AsValue(labels->Get(i));
    if (!label || !Matches(*label, *selector.Typed())) continue;
    TKelLine* branch = GetBlockItem(i);
    if (!branch) throw TRunTimeError(12);
    branch->DoIt();
    return;
  }
  Run(GetElseBlock());
}

void TProtectBlock::DoIt() {
  Activate([this] {
    CreateVarsInStack();
    try {
      RunLines();
    } catch (const TRunTimeError&) {
      TruncateStack(FrameBase + VarCount());
    }
    DestroyVarsInStack();
  });
}

}  // namespace ulmar
