/*
 * Evaluates variables, properties, element paths and tool calls, and prepares the arguments of
 * routine calls. References travel as _Pointer values that hold a handle; a path step resolves the
 * handle of its first operand, moves to another element and yields that one's handle, so steps can
 * be chained. Property access goes through value elements and the raw form of the property's kind,
 * and assignments share their conversion with the filling of a tool's inputs. Child pointers must
 * be resolved by Ready before an evaluation uses them. Run-time failures leave as numbered
 * TRunTimeError exceptions, so temporaries are held by scope guards.
 */
#include "script/block/kel_variables.h"

#include "model/core/class_registry.h"
#include "model/core/property_text.h"
#include "model/tools/tool.h"
#include "platform/text/text_case.h"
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

// A published property's value in the raw form of its kind. Tool arguments also take 64-bit
// integers and methods, and _Other for references. Error 15 for a kind the language cannot
// carry, 3 for a value that does not fit the kind.
PropValue ToPropValue(TTypeKind kind, const TTypeElement& value, bool toolArgument) {
  const TType type = value.GetType();
  // Checks the value's type against a mask before the conversion, so that a getter is not asked to
  // convert a type the kind does not accept.
  auto need = [&](unsigned types) {
    if (!InTypes(type, types)) throw TRunTimeError(3);
  };
  switch (kind) {
    case tkInteger: need(kWholeTypes); return value.GetAsInteger();
    case tkChar:
    case tkWChar:
      need(TypeBit(_Char));
      // Going through unsigned char keeps codes above 127 positive: code 200 stays 200 where a
      // signed char would give -56.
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
      // Leaving the switch leads to the throw at the end, so a 64-bit or method property cannot be
      // assigned although a tool argument of that kind can.
      if (!toolArgument) break;
      need(kWholeTypes);
      return int64_t{value.GetAsInteger()};
    case tkMethod:
      if (!toolArgument) break;
      need(TypeBit(_Pointer) | TypeBit(_Other));
      return TMethod{value.GetAsPointer(), 0};
    default: break;
  }
  // For a tool argument an unsupported kind is reported as a mismatch, for a property assignment
  // as a kind the language cannot carry.
  throw TRunTimeError(toolArgument ? 3 : 15);
}

// Writes the property; a read-only one cannot be assigned (7), a refused value is a
// mismatch (3).
void WriteProperty(TElement& element, const PropInfo& property, const PropValue& value) {
  if (!property.HasSetter()) throw TRunTimeError(7);
  if (!property.Set(element, value)) throw TRunTimeError(3);
}

// The entity that a path step starts from.
TEntity& BaseEntity(const TKelValue& base) {
  // No value, a value that is no reference and a handle without a live element all give error 2; a
  // live element that is no entity gives 14.
  if (!base.Has || base.Type != _Pointer) throw TRunTimeError(2);
  TElement* element = ElementByHandle(base.Int);
  if (!element) throw TRunTimeError(2);
  auto* entity = ElementAs<TEntity>(element);
  if (!entity) throw TRunTimeError(14);
  return *entity;
}

}  // namespace

// ---- variables

TElement* TVariable::GetConst() {
  TKelValue value;
  Read(value);
  return value.ToElement();
}

void TVariable::SetConst(TElement* value) {
  // Declared first, so the element is released after Write has finished and also when Write
  // throws. The plain copy does not depend on the element.
  Released release{value};
  TKelValue plain;
  plain.FromElement(value);
  Write(std::move(plain));
}

void TVariable::GetTypeInfo() {
  const TType type = GetConstTyp();
  // With no known type the mask takes all the bits below that of _Other, so the variable counts as
  // possibly yielding any of those types.
  SetTypes(type == _Other ? TypeBit(_Other) - 1 : TypeBit(type));
}

void TNormalVariable::Prepare() {
  TKelBlock* block = block_.Get();
  // The address is kept, not the number, so a frame base that moves during the run is seen without
  // preparing again. The type, in contrast, is read once per preparation.
  frame_base_ = block ? &block->FrameBase : nullptr;
  stack_ = block ? block->GetStack() : nullptr;
  type_ = block ? block->GetVarType(VarIndex) : _Other;
}

TType TNormalVariable::GetConstTyp() {
  // Outside a run Ready prepares on each call, so a query made then sees the block as it is now.
  Ready();
  return type_;
}

std::string TNormalVariable::GetConstName() {
  TKelBlock* block = block_.Get();
  return block ? block->GetVarTypeName(VarIndex) : std::string();
}

// ---- property variables

void TPropVariable::SetInitialExp(TKelOperator* op) { ReplaceHeldTool(initial_, op); }

const PropInfo& TPropVariable::FindProperty(TElement*& element) {
  Ready();
  if (!initial_op_) throw TRunTimeError(2);
  TKelValue base;
  initial_op_->Eval(base);
  // A base that is no reference counts as handle 0 and gives error 2, while a nonzero handle whose
  // element no longer exists gives 4. An unknown property name gives 5.
  const THandle handle = base.Has && base.Type == _Pointer ? base.Int : 0;
  if (!handle) throw TRunTimeError(2);
  element = ElementByHandle(handle);
  if (!element) throw TRunTimeError(4);
  const PropInfo* property = GetPropRecord(element, GetPropIndex(element, PropertyName));
  if (!property) throw TRunTimeError(5);
  return *property;
}

namespace {
// The property's value as a new value element in the type of its kind.
TElement* PropertyValue(TElement& element, const PropInfo& property) {
  if (!property.HasGetter()) throw TRunTimeError(5);
  const PropValue raw = property.Get(element);
  switch (property.Kind) {
    case tkInteger: return TIntegerElement::Create(std::get<int32_t>(raw));
    case tkChar:
    case tkWChar: {
      TCharElement* value = New<TCharElement>();
      value->SetAsInteger(std::get<int32_t>(raw));
      return value;
    }
    case tkEnumeration: {
      // The enumeration is recognised by its text, not its number: "True" becomes a _Boolean,
      // while an enumeration with other names gives error 15. This matches assignment, which takes
      // a _Boolean for this kind.
      const std::string text = UpperCase(FillWithData(&element, &property));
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
}  // namespace

void TPropVariable::Read(TKelValue& out) {
  TElement* element = nullptr;
  const PropInfo& property = FindProperty(element);
  // The temporary element is freed at the end of the scope, after FromElement has copied its value
  // into `out`.
  ElementPtr<TElement> value(PropertyValue(*element, property));
  out.FromElement(value.get());
}

void TPropVariable::Write(TKelValue&& value) {
  ElementPtr<TTypeElement> typed(value.ToElement());
  TElement* element = nullptr;
  const PropInfo& property = FindProperty(element);
  // Tested after the lookup, so a missing object or property is reported before an unsuitable
  // value. The _Other test is needed because such a value still makes a non-null element.
  if (!typed || value.Type == _Other) throw TRunTimeError(3);
  WriteProperty(*element, property, ToPropValue(property.Kind, *typed, false));
}

// ---- element paths

void TElementOperator::Eval(TKelValue& out) {
  Ready();
  TKelValue base;
  // Without a first operand the base stays without a value, which BaseEntity turns into error 2.
  ReadFirst(base);
  out.Set(_Pointer, HandleOf(Step(BaseEntity(base))));
}

void TElementOperator::GetTypeInfo() { SetTypes(TypeBit(_Pointer)); }

TElement* TElementOperator::Step(TEntity& base) { return base.FindElementName(ElementName); }

TElement* TOwnerOperator::Step(TEntity& base) { return base.FindOwnerName(ElementName); }

void TElementByNumberOperator::SetPositionIndex(TKelOperator* op) {
  ReplaceHeldTool(position_, op);
}

void TElementByNumberOperator::Eval(TKelValue& out) {
  Ready();
  TKelValue base;
  ReadFirst(base);
  // The base is checked before the position is evaluated, so a bad base raises its error without
  // running the position expression.
  TEntity& entity = BaseEntity(base);
  if (!position_op_) throw TRunTimeError(3);
  TKelValue position;
  position_op_->Eval(position);
  // A _Float is refused even when it is whole, such as 2.0; _Integer and _Byte pass.
  if (!position.Has || !position.Whole()) throw TRunTimeError(3);
  out.Set(_Pointer, HandleOf(Step(entity, position.Int)));
}

void TElementByNumberOperator::GetTypeInfo() { SetTypes(TypeBit(_Pointer)); }

TElement* TElementByNumberOperator::Step(TEntity& base, int32_t position) {
  // Positions count from 0: with 3 elements 0 to 2 are valid, and -1 or 3 gives null instead of an
  // error.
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
  return index >= 0 && index < list->ElementsCount() ? ElementAs<TToolInputInfo>(list->Get(index))
                                                     : nullptr;
}

void TToolOperator::Eval(TKelValue& out) {
  Ready();
  TElement* input = nullptr;
  if (first_op_) {
    TKelValue base;
    ReadFirst(base);
    // A tool without an operand runs with a null input, but an operand that is present must yield
    // a reference. One whose handle finds no element also gives a null input.
    if (!base.Has || base.Type != _Pointer) throw TRunTimeError(8);
    input = ElementByHandle(base.Int);
  }
  if (!ToolClass) throw TRunTimeError(9);
  // The guard owns the tool while its arguments are evaluated, so an error in one of them does not
  // leave the tool behind.
  ElementPtr<TElement> made(ToolClass->Create());
  auto* tool = ElementAs<TTool>(made.get());
  if (!tool) throw TRunTimeError(9);
  tool->SetInput(input);
  const int count = GetPropInputList()->ElementsCount();
  for (int i = 0; i < count; ++i) {
    TToolInputInfo* item = GetInputItem(i);
    if (!item) continue;
    // PropIndex counts from 1 and the property records from 0, so PropIndex 1 selects record 0.
    const PropInfo* property = GetPropRecord(tool, item->PropIndex - 1);
    if (!property) throw TRunTimeError(5);
    TKelOperator* expr = item->GetInputExpr();
    if (!expr) throw TRunTimeError(12);
    TKelValue value;
    expr->Eval(value);
    ElementPtr<TTypeElement> typed(value.ToElement());
    // Arguments are evaluated and written one by one in list order; the first that fails ends the
    // call before the tool has run.
    if (!typed || value.Type == _Other) throw TRunTimeError(3);
    WriteProperty(*tool, *property, ToPropValue(property->Kind, *typed, true));
  }
  try {
    tool->DoIt();
  } catch (...) {
    // What the tool made for its output before it failed goes with this call too.
    KeepOrphan(FreeToolKeepingOutput(static_cast<TTool*>(made.release())));
    throw;
  }
  TElement* output = FreeToolKeepingOutput(static_cast<TTool*>(made.release()));
  // The result is a bare handle that owns nothing, so an output without an owner has to be
  // remembered for later release.
  out.Set(_Pointer, HandleOf(output));
  KeepOrphan(output);
}

void TToolOperator::KeepOrphan(TElement* output) {
  // An output that has an owner or sits in a container is left to them. The others are kept by
  // weak reference until this operator is destroyed.
  if (output && output->NoOwners() && !output->HeldByContainers()) orphans_.push_back(output);
}

void TToolOperator::GetTypeInfo() { SetTypes(TypeBit(_Pointer)); }

void TToolOperator::BeforeDestruction() {
  for (const TWeakRef<TElement>& ref : orphans_) {
    TElement* output = ref.Get();
    // The conditions are tested again because the program may have given the output an owner, or
    // freed it, since the call.
    if (output && output->NoOwners() && !output->HeldByContainers()) output->Free();
  }
  orphans_.clear();
  inherited::BeforeDestruction();
}

// ---- routine calls

void TParametr::SetExp(TKelOperator* op) { ReplaceHeld(expr_, op); }

TNameEntity* TCaller::GetParams() { return HeldChild<TNameEntity>(params_, "Parametry"); }

void TProcCaller::SetProc(TKelProc* proc) { ReplaceHeld(proc_, proc); }

void TProcCaller::Prepare() {
  proc_ptr_ = proc_.Get();
  if (proc_ptr_) proc_ptr_->ReadyNow();  // so that Eval calls it without asking again
  // Prepare runs again for a new run, so the old list must go first. Parameters without an
  // expression get no entry.
  arguments_.clear();
  TNameEntity* params = GetParams();
  for (int i = 0; i < params->ElementsCount(); ++i)
    if (auto* param = ElementAs<TParametr>(params->Get(i)))
      if (TKelOperator* expr = param->GetExp()) {
        const int index = param->Index;
        // True for an index inside the routine's frame that is not below Calls: with Calls 1 and a
        // frame size of 4, indices 1 to 3 qualify and 0 does not.
        const bool own =
            proc_ptr_ && index >= 0 && index >= proc_ptr_->Calls && index < proc_ptr_->FrameSize();
        arguments_.push_back({index, expr, ReadsOnly(expr), own});
      }
}

bool TProcCaller::ReadsOnly(TKelOperator* expr) {
  // Classes are compared exactly, not by inheritance, because a derived class could evaluate
  // differently and run other code.
  const ClassInfo* cls = expr->ClassType();
  if (cls == TKelConst::StaticClass() || cls == TNormalVariable::StaticClass()) return true;
  const bool arithmetic = cls == TKelPlus::StaticClass() || cls == TKelMinus::StaticClass() ||
                          cls == TKelKrat::StaticClass() || cls == TKelDiv::StaticClass() ||
                          cls == TKelMod::StaticClass() || cls == TKelDeleno::StaticClass();
  if (!arithmetic) return false;
  auto* binary = static_cast<TKelTwoPtrOperator*>(expr);
  TKelOperator* first = binary->GetFirstOperator();
  TKelOperator* second = binary->GetSecondOperator();
  // Both operands must be leaves, so `n - 1` qualifies and `(n - 1) * 2` does not. A qualifying
  // expression makes no call and changes no variable, but may still raise an error such as a zero
  // divisor.
  return first && second && first->Leaf() != NoLeaf && second->Leaf() != NoLeaf;
}

void TProcCaller::GetTypeInfo() {
  auto* function = ElementAs<TKelFunc>(proc_.Get());
  // The result type is that of the function's variable at index Calls; a routine that is no
  // function yields an empty set.
  SetTypes(function ? TypeBit(function->GetVarType(function->Calls)) : 0);
}

}  // namespace ulmar
