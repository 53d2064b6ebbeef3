/*
 * Builds the object tree of a script program: blocks and routines with their variables, operators,
 * and the lines that use them. Callers work bottom up, making operators first and passing them to
 * the line or operator that holds them. Variables are found by name through names_, a table of
 * upper-case names per block whose positions equal the block's variable slots. When debug_ is set,
 * blocks, lines and variable records are made in their debug classes, with source lines and names.
 */
#include "script/block/block_builder.h"

#include "model/core/property_text.h"
#include "model/tools/tool.h"
#include "platform/text/text_case.h"

namespace ulmar {

// Plain and Debug must be a matching pair, as the result is returned as Plain. The debug object
// takes the value SourceLine has at this moment, so set that before building each block or line.
template <class Plain, class Debug>
Plain* BlockBuilder::Make() {
  if (!debug_) return New<Plain>();
  Debug* made = New<Debug>();
  made->SetSourceLine(SourceLine);
  return made;
}

// A nested block uses the stack of the block around it, and in debug mode its name stack too. With
// no enclosing block it keeps what it has.
void BlockBuilder::Enclose(TKelBlock* block, TKelBlock* enclosing) {
  if (!enclosing) return;
  block->SetStack(enclosing->GetStack());
  if (debug_) block->SetNameStack(enclosing->GetNameStack());
}

int BlockBuilder::AddVariable(TKelBlock* block, const std::string& name, const std::string& shown,
                              TType type, const std::string& typeName) {
  TVarInfo* info = nullptr;
  if (debug_) {
    auto* named = New<TDBVarInfo>();
    named->VarName = shown;
    info = named;
  } else {
    info = New<TVarInfo>();
  }
  block->GetVarInfoList()->AddElement(info);
  // The slot is the place of the record just added, so the list must grow before the type and name
  // are set.
  const int slot = block->VarCount() - 1;
  block->SetVarType(slot, type);
  block->SetVarTypeName(slot, typeName);
  // Names are kept here in both modes, because the plain record is given none. The resize keeps
  // positions equal to slots, leaving empty names for variables added by other means.
  std::vector<std::string>& names = names_[block];
  names.resize(slot + 1);
  names[slot] = AnsiUpperCase(name);
  return slot;
}

int BlockBuilder::Declare(TKelBlock* block, const std::string& name, TType type,
                          const std::string& typeName) {
  return AddVariable(block, name, AnsiUpperCase(name), type, typeName);
}

// Looks in this block alone, not in enclosing ones, and gives -1 if nothing fits. The search runs
// from the end, so of two equal names the later declaration wins: a value parameter called Result
// hides the function's own RESULT.
int BlockBuilder::SlotOf(const TKelBlock* block, const std::string& name) const {
  auto found = names_.find(block);
  if (found == names_.end()) return -1;
  const std::string wanted = AnsiUpperCase(name);
  for (int i = static_cast<int>(found->second.size()) - 1; i >= 0; --i)
    if (found->second[i] == wanted) return i;
  return -1;
}

TKelProgram* BlockBuilder::Program(const std::string& name) {
  TKelProgram* program = Make<TKelProgram, TDBKelProgram>();
  program->SetName(name);
  // Declared before anything else, so these three come ahead of the program's own variables.
  Declare(program, "WORLD", _Pointer, "TELEMENT");
  Declare(program, "MAINTOOL", _Pointer, "TTOOL");
  Declare(program, "ACTIVEELEMENT", _Pointer, "TELEMENT");
  return program;
}

// Slots follow the kind of parameter, not the written order: by-reference ones, then RESULT, then
// values. For a function with value A and by-reference B, a new routine gets B in 0, RESULT in 1
// and A in 2, with Calls 1.
TKelProc* BlockBuilder::Routine(TKelProc* enclosing, const std::string& name,
                                const std::vector<BlockParam>& params,
                                std::optional<BlockParam> result) {
  TKelProc* routine =
      result ? static_cast<TKelProc*>(Make<TKelFunc, TDBKelFunc>()) : Make<TKelProc, TDBKelProc>();
  routine->SetName(name);
  Enclose(routine, enclosing);
  for (const BlockParam& p : params)
    if (p.ByReference)
      AddVariable(routine, p.Name, AnsiUpperCase(p.Name) + "+", p.Type, p.TypeName);
  // Must be read right here, between the two groups: Var takes each slot below Calls for a
  // by-reference parameter.
  routine->Calls = routine->VarCount();
  if (result) Declare(routine, "RESULT", result->Type, result->TypeName);
  for (const BlockParam& p : params)
    if (!p.ByReference) Declare(routine, p.Name, p.Type, p.TypeName);
  if (enclosing) enclosing->GetSubProcs()->AddElement(routine);
  return routine;
}

TKelBlock* BlockBuilder::Block(TKelBlock* enclosing) {
  TKelBlock* block = Make<TKelBlock, TDBKelBlock>();
  Enclose(block, enclosing);
  return block;
}

TProtectBlock* BlockBuilder::Try(TKelBlock* enclosing) {
  TProtectBlock* block = Make<TProtectBlock, TDBProtectBlock>();
  Enclose(block, enclosing);
  return block;
}

TRepeatline* BlockBuilder::Repeat(TKelBlock* enclosing, TKelOperator* until) {
  TRepeatline* block = Make<TRepeatline, TDBRepeatLine>();
  Enclose(block, enclosing);
  block->SetExpr(until);
  return block;
}

TKelConst* BlockBuilder::Constant(TTypeElement* value) {
  auto* op = New<TKelConst>();
  op->SetConst(value);
  return op;
}

TKelConst* BlockBuilder::Integer(int32_t value) { return Constant(TIntegerElement::Create(value)); }
TKelConst* BlockBuilder::Float(double value) { return Constant(TFloatElement::Create(value)); }
TKelConst* BlockBuilder::Boolean(bool value) { return Constant(TBooleanElement::Create(value)); }
TKelConst* BlockBuilder::Char(char value) { return Constant(TCharElement::Create(value)); }
TKelConst* BlockBuilder::String(const std::string& value) {
  return Constant(TStringElement::Create(value));
}
// Nil is a pointer constant holding handle 0.
TKelConst* BlockBuilder::Nil() { return Constant(TPointerElement::Create(0)); }

// Gives null for an undeclared name, so a caller that wants outer variables has to try the
// enclosing blocks itself. The variable is bound to the block in which the name was found.
TNormalVariable* BlockBuilder::Var(TKelBlock* block, const std::string& name) {
  const int slot = SlotOf(block, name);
  if (slot < 0) return nullptr;
  auto* routine = dynamic_cast<TKelProc*>(block);
  // Slots below Calls belong to by-reference parameters and need the called kind of variable; a
  // block that is not a routine has none.
  TNormalVariable* var =
      routine && slot < routine->Calls ? New<TCalledVariable>() : New<TNormalVariable>();
  var->SetBlock(block);
  var->VarIndex = slot;
  return var;
}

TPropVariable* BlockBuilder::Prop(TKelOperator* base, const std::string& property) {
  auto* var = New<TPropVariable>();
  var->SetInitialExp(base);
  var->PropertyName = property;
  return var;
}

TElementOperator* BlockBuilder::Child(TKelOperator* base, const std::string& name) {
  auto* op = Unary<TElementOperator>(base);
  op->ElementName = name;
  return op;
}

TOwnerOperator* BlockBuilder::Owner(TKelOperator* base, const std::string& name) {
  auto* op = Unary<TOwnerOperator>(base);
  op->ElementName = name;
  return op;
}

TElementByNumberOperator* BlockBuilder::ChildAt(TKelOperator* base, TKelOperator* position) {
  auto* op = Unary<TElementByNumberOperator>(base);
  op->SetPositionIndex(position);
  return op;
}

TOwnerByNumberOperator* BlockBuilder::OwnerAt(TKelOperator* base, TKelOperator* position) {
  auto* op = Unary<TOwnerByNumberOperator>(base);
  op->SetPositionIndex(position);
  return op;
}

// Takes over input even on failure: if cls is null or not a tool class, input is freed and null
// returned, so the caller must not use it again.
TToolOperator* BlockBuilder::Tool(const ClassInfo* cls, TKelOperator* input) {
  if (!cls || !cls->InheritsFrom(TTool::StaticClass())) {
    if (input) input->Free();
    return nullptr;
  }
  auto* op = Unary<TToolOperator>(input);
  op->ToolClass = cls;
  return op;
}

// Counts from 1, leaving 0 for "not found": a match at position 2 of the list gives 3. The search
// runs from the end, so the last of several properties with the same name is taken.
int BlockBuilder::ToolPropertyIndex(const ClassInfo* cls, const std::string& property) {
  if (!cls) return 0;
  const auto& properties = cls->Properties();
  const std::string wanted = UpperCase(property);
  for (int i = static_cast<int>(properties.size()) - 1; i >= 0; --i)
    if (UpperCase(properties[i]->Name) == wanted) return i + 1;
  return 0;
}

std::string BlockBuilder::PositionalProperty(const ClassInfo* cls, int position) {
  return ClassNumberToPropertyName(cls, position);
}

// Stores the index unchecked; it must be in the 1-based form that ToolPropertyIndex returns.
void BlockBuilder::ArgumentAt(TToolOperator* tool, int propIndex, TKelOperator* value) {
  auto* input = New<TToolInputInfo>();
  input->PropIndex = propIndex;
  input->SetInputExpr(value);
  tool->GetPropInputList()->AddElement(input);
}

bool BlockBuilder::Argument(TToolOperator* tool, const std::string& property, TKelOperator* value) {
  const int index = ToolPropertyIndex(tool->ToolClass, property);
  if (index == 0) {
    // The value was handed over with the call, so it is freed here when no property can take it.
    if (value) value->Free();
    return false;
  }
  ArgumentAt(tool, index, value);
  return true;
}

bool BlockBuilder::Argument(TToolOperator* tool, TKelOperator* value) {
  // Each tool has its own counter, starting at 0. It moves on even if the argument is then
  // refused, while arguments given by name leave it alone.
  const int position = positions_[tool]++;
  return Argument(tool, PositionalProperty(tool->ToolClass, position), value);
}

// The first number of each pair is a slot of the routine, not the argument's place in the call.
// With B by reference in slot 0, RESULT in 1 and value A in 2, a call F(A, B) pairs A with 2 and B
// with 0.
TProcCaller* BlockBuilder::Call(TKelProc* routine,
                                const std::vector<std::pair<int, TKelOperator*>>& args) {
  auto* caller = New<TProcCaller>();
  caller->SetProc(routine);
  for (const auto& [slot, value] : args) {
    auto* param = New<TParametr>();
    param->Index = slot;
    param->SetExp(value);
    caller->GetParams()->AddElement(param);
  }
  return caller;
}

TKelConst* BlockBuilder::ByReference(TVariable* variable) {
  // Carries the variable's handle rather than its value, which is how a by-reference slot reaches
  // the caller's variable.
  TKelConst* constant = Constant(TPointerElement::Create(HandleOf(variable)));
  constant->AddElement(variable);  // the constant keeps the variable it refers to
  return constant;
}

TAssignLine* BlockBuilder::Assign(TVariable* target, TKelOperator* value) {
  TAssignLine* line = Make<TAssignLine, TDBAssignLine>();
  line->SetLeftVar(target);
  line->SetExpr(value);
  return line;
}

TExprLine* BlockBuilder::Expr(TKelOperator* op) {
  TExprLine* line = Make<TExprLine, TDBExprLine>();
  line->SeTKelOperator(op);
  return line;
}

TIfLine* BlockBuilder::If(TKelOperator* condition, TKelLine* then, TKelLine* otherwise) {
  TIfLine* line = Make<TIfLine, TDBIfLine>();
  line->SetExpr(condition);
  line->SetThenBlock(then);
  line->SetElseBlock(otherwise);
  return line;
}

TWhileLine* BlockBuilder::While(TKelOperator* condition, TKelLine* body) {
  TWhileLine* line = Make<TWhileLine, TDBWhileLine>();
  line->SetExpr(condition);
  line->SetBlock(body);
  return line;
}

// Up gives the direction of counting: true upwards, false downwards.
TForLine* BlockBuilder::For(TNormalVariable* var, TKelOperator* start, TKelOperator* end, bool up,
                            TKelLine* body) {
  TForLine* line = Make<TForLine, TDBForLine>();
  line->SetVar(var);
  line->SetStart(start);
  line->SetEnd(end);
  line->Up = up;
  line->SetBlock(body);
  return line;
}

TCaseLine* BlockBuilder::Case(TKelOperator* selector,
                              const std::vector<std::pair<TTypeElement*, TKelLine*>>& branches,
                              TKelLine* otherwise) {
  TCaseLine* line = Make<TCaseLine, TDBCaseLine>();
  line->SetExp(selector);
  int index = 0;
  // A label and its branch share one index, and branches keep the order in which they were given.
  for (const auto& [label, branch] : branches) {
    line->SetCaseItem(index, label);
    line->SetBlockItem(index, branch);
    ++index;
  }
  line->SetElseBlock(otherwise);
  return line;
}

}  // namespace ulmar
