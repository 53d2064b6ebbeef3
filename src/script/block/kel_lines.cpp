/*
 * Runs a tree of statements over a shared value stack. The program pushes its frame and runs its
 * lines; blocks and routines push frames above it and drop them at their end. Each Exec starts
 * with Ready(), and Prepare fills the plain pointers, statement kinds and frame layout that the
 * run then uses. Assignments and IFs of the exact plain classes may run by Step(), without the
 * virtual Exec. Errors are exceptions that skip the normal dropping of frames, so whoever catches
 * one cuts the stack back to its own frame.
 */
#include "script/block/kel_lines.h"

#include "model/world/world.h"
#include "platform/application/user_service.h"
#include "script/block/kel_binary.h"
#include "script/line/running_scripts.h"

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
  // Calls is the number of leading by-reference parameters. With Calls 2, slots 0 and 1 of the
  // frame refer to variables of the caller and the rest hold values of their own.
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
  // Fetched before the insertion, after which this index names the new item and the old one stands
  // one place further on.
  TElement* displaced = list.Get(index);
  list.InsertElement(index, item);
  list.FreeElement(displaced);
}

// The truth of a condition: error 2 without a value, 10 for one that is no truth value.
[[gnu::always_inline]] inline bool Truth(TKelOperator* condition) {
  if (!condition) throw TRunTimeError(2);
  return condition->Condition();
}

void Run(TKelLine* line) {
  if (line) line->Exec();
}

// The commonest statements of the own classes run without a virtual lookup.
enum TLineKind : uint8_t { OtherLine, AssignLine, IfLine };

TLineKind KindOf(TKelLine* line) {
  // The test is for the exact class. A debug twin has its own ClassInfo and counts as OtherLine,
  // which sends it through Exec; run by Step() it would miss its breakpoint and the stamping of
  // its line.
  const ClassInfo* cls = line ? line->ClassType() : nullptr;
  if (cls == TAssignLine::StaticClass()) return AssignLine;
  if (cls == TIfLine::StaticClass()) return IfLine;
  return OtherLine;
}

// The kind of a statement that its parent runs by RunStep; one that runs without a
// virtual lookup is readied now.
TLineKind ReadyKind(TKelLine* line) {
  const TLineKind kind = KindOf(line);
  // Step() does not call Ready() itself, so its cached pointers must be filled before the parent
  // runs it.
  if (kind != OtherLine) line->ReadyNow();
  return kind;
}

// Runs a statement's step by its kind.
[[gnu::always_inline]] inline void RunStep(TKelLine* line, uint8_t kind) {
  switch (kind) {
    case AssignLine: static_cast<TAssignLine*>(line)->Step(); break;
    case IfLine: static_cast<TIfLine*>(line)->Step(); break;
    default: line->Exec(); break;
  }
}

// RunStep as a call of its own, for a branch of an IF (which may hold an IF).
[[gnu::noinline]] void RunBranch(TKelLine* line, uint8_t kind) { RunStep(line, kind); }

}  // namespace

// ---- blocks

TTypeElement* TKelBlock::GetVariable(int index) { return GetStack()->View(index); }

void TKelBlock::SetVariable(int index, TElement* value) {
  ElementPtr<TElement> owned(value);  // freed unless a container holds it
  TKelValue plain;
  plain.FromElement(value);
  SetVariable(index, std::move(plain));
}

void TKelBlock::SetVariable(int index, TKelValue&& value) {
  TKelStack* stack = GetStack();
  // An index past the top adds one slot whatever the distance: with 4 slots, index 9 fills slot 4,
  // which takes the value's own type. A negative index or a slot without a value changes nothing.
  if (index >= stack->Size()) {
    TKelSlot slot;
    slot.Value = std::move(value);
    stack->Push(std::move(slot));
    return;
  }
  if (index >= 0 && stack->At(index).Value.Has)
    StoreValue(stack->At(index), std::move(value), false);
}

void TKelBlock::SetStack(TKelStack* stack) {
  // Both change together, because the frame code uses the plain pointer and would otherwise go on
  // working on the old stack.
  ReplaceHeld(stack_, stack);
  stack_ptr_ = stack;
}

TKelStack* TKelBlock::GetStack() {
  // every variable reaches its slot through here: the name is made only for a new stack
  if (TKelStack* stack = stack_.Get()) return stack;
  return HeldChild<TKelStack>(stack_, ("STACK" + GetName()).c_str());
}

void TKelBlock::Prepare() {
  stack_ptr_ = GetStack();
  line_ptrs_.clear();
  line_kinds_.clear();
  TNameEntity* lines = GetPrgLineList();
  for (int i = 0; i < lines->ElementsCount(); ++i)
    if (TKelLine* line = GetPrgLine(i)) {
      line_ptrs_.push_back(line);
      line_kinds_.push_back(ReadyKind(line));
    }
  // The frame is laid out once, with each variable's start value, so that a call can push it as a
  // whole; TakeArgument also reads the declared types from it. Two integers and a text give
  // layout_count_ 3 and texts_ true.
  layout_.clear();
  const int count = VarCount();
  for (int i = 0; i < count; ++i) layout_.push_back(NewSlot(i));
  layout_count_ = count;
  texts_ = false;
  for (const TKelSlot& slot : layout_) texts_ = texts_ || slot.Value.Type == _String;
}

void TKelBlock::SetPrgLineList(TNameEntity* list) { ReplaceHeld(lines_, list); }

TNameEntity* TKelBlock::GetPrgLineList() { return HeldChild<TNameEntity>(lines_, "Program Lines"); }

TKelLine* TKelBlock::GetPrgLine(int index) {
  TNameEntity* list = GetPrgLineList();
  return index >= 0 && index < list->ElementsCount() ? ElementAs<TKelLine>(list->Get(index))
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
  return index >= 0 && index < list->ElementsCount() ? ElementAs<TVarInfo>(list->Get(index))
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
  auto* info = ElementAs<TDBVarInfo>(GetVarInfo(index));
  return info ? info->VarName : std::string();
}

void TKelBlock::SetVarDBInfoName(int index, const std::string& name) {
  if (auto* info = ElementAs<TDBVarInfo>(GetVarInfo(index))) info->VarName = name;
}

void TKelBlock::NewDBVarName(const std::string& name) {
  if (TStringListElement* names = GetNameStack()) names->AddString(name);
}

void TKelBlock::ClearLastDBVarName() {
  if (TStringListElement* names = GetNameStack()) names->FreeElementIndex(names->GetLastIndex());
}

TKelSlot TKelBlock::NewSlot(int index) {
  TVarInfo* info = GetVarInfo(index);
  TKelSlot slot;
  const TType type = info ? info->VarType : _Other;
  switch (type) {
    case _Boolean:
    case _Char:
    case _Byte:
    case _Integer:
    case _Pointer: slot.Value.Set(type, 0); break;
    case _Float: slot.Value.SetFloat(0.0); break;
    case _String: slot.Value.SetString(""); break;
    default: break;
  }
  // info cannot be null here: without a description the type is _Other.
  if (type == _Pointer) slot.ClassName = TKelSlot::KeptClassName(info->TypeName);
  return slot;
}

void TKelBlock::CreateVarsInStack() {
  Ready();
  PushFrame();
}

void TKelBlock::DestroyVarsInStack() {
  Ready();
  PopFrame();
}

void TKelBlock::TruncateStack(int count) {
  Ready();
  stack_ptr_->Cut(count);
}

void TKelBlock::RunLines() {
  const size_t count = line_ptrs_.size();
  for (size_t i = 0; i < count; ++i) RunStep(line_ptrs_[i], line_kinds_[i]);
}

void TKelBlock::Exec() {
  Ready();
  Activate([this] {
    // An error leaves without reaching DestroyVarsInStack. The slots then stay until the
    // TProtectBlock or program that catches it cuts the stack.
    CreateVarsInStack();
    RunLines();
    DestroyVarsInStack();
  });
}

// ---- routines

TNameEntity* TKelProc::GetSubProcs() { return HeldChild<TNameEntity>(sub_procs_, "Podprocedury"); }

TKelSlot TKelProc::NewSlot(int index) {
  // A by-reference slot refers to the caller's slot whatever the parameter's type.
  if (index >= Calls) return TKelBlock::NewSlot(index);
  TKelSlot slot;
  slot.Value.Set(_Pointer, 0);
  slot.ByReference = true;
  return slot;
}

// index is the parameter's place in the callee's layout, slot its place on the whole stack: with
// the frame at 12, parameter 2 is slot 14.
[[gnu::always_inline]] inline void TKelProc::TakeArgument(int index, int slot, bool own,
                                                          TKelValue&& value) {
  if (!value.Has) throw TRunTimeError(2);
  if (!own) {
    ReadOtherArgument(index, slot, std::move(value));
    return;
  }
  if (!AssignmentCompatible(layout_[index].Value.Type, value.Type)) throw TRunTimeError(3);
  TKelSlot& target = stack_ptr_->At(slot);
  if (target.Value.Has) StoreValue(target, std::move(value), false);
}

[[gnu::always_inline]] inline void TKelProc::ReadParameters(
    const std::vector<TKelArgument>& arguments, int frame) {
  for (const TKelArgument& argument : arguments) {
    const int index = argument.Index;
    const int slot = frame + index;
    // a value parameter within the frame (which the stack holds while the arguments run)
    const bool own = argument.Own;
    if (own && argument.Pure && stack_ptr_->At(slot).Value.Has) {
      // evaluated into the slot (the stack does not move meanwhile); a value of another type
      // than the declared one goes the common way
      TKelValue& target = stack_ptr_->At(slot).Value;
      const TType declared = target.Type;
      argument.Expr->Eval(target);
      if (target.Has && target.Type == declared) continue;
      TKelValue value = std::move(target);
      // Eval has overwritten the declared type, so the slot is restored before the common way uses
      // it. For a whole number 3 given to a _Float parameter, the slot goes back to 0.0 and
      // TakeArgument decides whether the 3 may be stored. A missing value comes this way too and
      // ends in error 2.
      stack_ptr_->At(slot) = layout_[index];
      TakeArgument(index, slot, own, std::move(value));
      continue;
    }
    // Such an expression may push on this same stack, so no reference to a slot is held across
    // Eval; TakeArgument looks the slot up afterwards.
    TKelValue value;
    argument.Expr->Eval(value);
    TakeArgument(index, slot, own, std::move(value));
  }
}

template <bool Plain>
inline void TKelProc::Activation(const std::vector<TKelArgument>* arguments, TKelValue* out) {
  TKelRun::EnterCall();
  Activate([&]() __attribute__((always_inline)) {
    if constexpr (Plain) {
      // a routine of this folder's own classes is called without looking its steps up
      const int frame = stack_ptr_->Size();
      stack_ptr_->PushFrame(layout_.data(), layout_count_, texts_);
      // Arguments are read before FrameBase moves. In a recursive call the caller is this same
      // object, and its variables must still be found in the old frame: with the old frame at 4
      // and the new one at 9, passing n - 1 for parameter 0 reads slot 4 and writes slot 9.
      if (arguments) ReadParameters(*arguments, frame);
      FrameBase = frame;
      RunLines();
      if (function_) TakeResult(*out);
      PopFrame();
    } else {
      // CreateVarsInStack moves FrameBase to the new frame. It is put back while the arguments are
      // read, for the same reason as in the plain form, and set again before the lines run.
      const int32_t caller_base = FrameBase;
      CreateVarsInStack();
      const int frame = FrameBase;
      FrameBase = caller_base;
      if (arguments) ReadParameters(*arguments, frame);
      FrameBase = frame;
      RunLines();
      Finish();
      DestroyVarsInStack();
    }
  });
}

inline void TKelProc::CallHere(const std::vector<TKelArgument>* arguments, TKelValue& out) {
  // plain_ comes from Prepare, so the routine must be ready by now. Call does that itself;
  // TProcCaller::Eval arrives straight after its own Ready().
  if (plain_) {
    Activation<true>(arguments, &out);
    return;
  }
  CallOther(arguments, out);
}

void TKelProc::Call(const std::vector<TKelArgument>* arguments, TKelValue& out) {
  Ready();
  CallHere(arguments, out);
}

void TKelProc::CallOther(const std::vector<TKelArgument>* arguments, TKelValue& out) {
  arguments_ = arguments;
  Exec();
  // Exec has no parameters and no return value, so arguments_ and result_ carry both. The result
  // is cleared so that the next call cannot hand out an old one.
  out = std::move(result_);
  result_.Clear();
}

void TKelProc::Exec() {
  Ready();
  // Taken and cleared at once: an argument may call this routine again, and an Exec that is no
  // call must not find an old list.
  const std::vector<TKelArgument>* arguments = arguments_;
  arguments_ = nullptr;
  Activation<false>(arguments, nullptr);
}

void TProcCaller::Eval(TKelValue& out) {
  Ready();
  out.Clear();
  if (proc_ptr_) proc_ptr_->CallHere(&arguments_, out);
}

void TKelProc::Prepare() {
  TKelBlock::Prepare();
  const ClassInfo* cls = ClassType();
  // Exact classes again: a debug twin is neither, so its calls go through CallOther and its own
  // Exec, and a debug function's result is taken by the virtual Finish.
  function_ = cls == TKelFunc::StaticClass();
  plain_ = function_ || cls == TKelProc::StaticClass();
}

void TKelProc::ReadOtherArgument(int index, int slot, TKelValue&& value) {
  if (index < Calls) {
    // The argument is the handle of the caller's variable. Its slot number is worked out now,
    // while the caller's FrameBase still holds, and kept as a plain number that stays good when
    // the stack grows. A variable 1 in a frame at 5 gives Target 6 for the whole call. A value
    // that leads to no variable is error 2.
    auto* variable =
        value.Type == _Pointer ? ElementAs<TNormalVariable>(ElementByHandle(value.Int)) : nullptr;
    if (!variable) throw TRunTimeError(2);
    const int target = variable->SlotIndex();
    // One push may not reach the wanted slot; std::min then picks the slot just pushed. With 6
    // slots, a wanted slot 9 becomes slot 6.
    if (slot >= stack_ptr_->Size()) stack_ptr_->Push(NewSlot(index));
    if (slot >= 0) stack_ptr_->At(std::min(slot, stack_ptr_->Size() - 1)).Target = target;
    return;
  }
  const TType type = index < layout_count_ ? layout_[index].Value.Type : _Other;
  if (!AssignmentCompatible(type, value.Type)) throw TRunTimeError(3);
  if (slot >= stack_ptr_->Size()) {
    SetVariable(slot, std::move(value));
  } else if (slot >= 0 && stack_ptr_->At(slot).Value.Has) {
    StoreValue(stack_ptr_->At(slot), std::move(value), false);
  }
}

void TKelProc::BeforeDestruction() {
  // Routines that call themselves (or each other) own one another; the routine that
  // declares them ends them.
  if (TNameEntity* subs = sub_procs_.Get()) subs->HardFreeAll();
  inherited::BeforeDestruction();
}

void TKelFunc::Finish() { TakeResult(result_); }

// ---- the program

void TKelProgram::Run() {
  // The program's own variables stay on the stack when this returns, after a caught error too;
  // CleanUp() is what removes them.
  TKelRun run;
  RunningScript running(this);
  Ready();
  LastError = 0;
  FrameBase = 0;
  CreateVarsInStack();
  TElement* world = World;
  TElement* main_tool = World ? World->GetMainTool() : nullptr;
  TKelValue reference;
  // Slots 0 and 2 both start with the handle of the world, slot 1 with that of its main tool. This
  // follows CreateVarsInStack, so that the declared slots are filled and not new ones pushed.
  for (int i = 0; i < 3; ++i) {
    reference.Set(_Pointer, HandleOf(i == 1 ? main_tool : world));
    SetVariable(FrameBase + i, TKelValue(reference));
  }
  try {
    RunLines();
  } catch (const TRunTimeError& error) {
    // Drops what the interrupted blocks and routines left above the program's variables. With 5
    // variables and 12 slots at the time of the error, 7 slots go.
    TruncateStack(FrameBase + VarCount());
    LastError = error.Code;
    HandleError(error);
  }
  // Reached after a normal end and after a caught TRunTimeError; an exception of another kind
  // leaves without it.
  if (on_end_) on_end_();
}

void TKelProgram::HandleError(const TRunTimeError& error) {
  if (!ErrorReport) {
    ShowMessage(error.Message());
    return;
  }
  std::string text = error.Message();
  if (error.Line >= 0) text += " " + std::to_string(error.Line);
  ErrorReport(text);
}

void TKelProgram::CleanUp() { DestroyVarsInStack(); }

void TKelProgram::DestroyVarsInStack() { TruncateStack(0); }

// ---- statements

void TAssignLine::Prepare() {
  left_ptr_ = left_.Get();
  expr_ptr_ = expr_.Get();
  left_slot_ = ElementAs<TNormalVariable>(left_ptr_);
  left_type_ = left_ptr_ ? left_ptr_->GetConstTyp() : _Other;
  expr_leaf_ = expr_ptr_ ? expr_ptr_->Leaf() : TKelOperator::NoLeaf;
  if (expr_leaf_ != TKelOperator::NoLeaf) expr_ptr_->ReadyNow();
  append_ = nullptr;
  // s := s + x, where reading x cannot change s
  auto* target = ElementAs<TNormalVariable>(left_ptr_);
  auto* plus = expr_ptr_ && expr_ptr_->ClassType() == TKelPlus::StaticClass()
                   ? static_cast<TKelPlus*>(expr_ptr_)
                   : nullptr;
  if (!target || !plus || target->GetConstTyp() != _String) return;
  auto* source = ElementAs<TNormalVariable>(plus->GetFirstOperator());
  TKelOperator* tail = plus->GetSecondOperator();
  const bool same = source && source->ClassType() == target->ClassType() &&
                    source->GetBlock() == target->GetBlock() &&
                    source->VarIndex == target->VarIndex;
  const bool plain = tail && (tail->ClassType() == TKelConst::StaticClass() ||
                              tail->ClassType() == TNormalVariable::StaticClass());
  // Without both marks the statement takes the general way. s := s + 'x' qualifies; s := 'x' + s
  // does not, as its first operand is not s, nor does s := s + f(x), whose tail is a call.
  if (same && plain) append_ = target, append_tail_ = tail;
}

void TAssignLine::Exec() {
  Ready();
  Step();
}

inline void TAssignLine::Step() {
  if (append_ && append_->Slot().Value.Type == _String) {
    // as s + x would: s read first, x must be a text, then s takes the sum
    const int slot = append_->SlotIndex();
    // The tail gets a value of its own, so s := s + s appends the old text once: "ab" becomes
    // "abab".
    TKelValue tail;
    append_tail_->Eval(tail);
    if (!tail.Has) throw TLangError(12);
    if (!tail.Textual()) throw TLangError(3);
    TKelValue& text = append_->Stack()->At(slot).Value;
    if (tail.Type == _String) {
      text.MutableText() += tail.Text();
    } else {
      text.MutableText() += static_cast<char>(tail.Int);
    }
    return;
  }
  if (expr_leaf_ != TKelOperator::NoLeaf && left_slot_) {
    // nothing runs between reading the leaf and storing its value
    const TKelValue& value = HeldValue(expr_ptr_, expr_leaf_);
    if (!value.Has) throw TRunTimeError(1);
    if (!AssignmentCompatible(left_type_, value.Type)) throw TRunTimeError(3);
    StoreValue(left_slot_->Slot(), value, true);
    return;
  }
  // The expression runs before the target is looked at, so its effects and errors come first. Then
  // follow error 1 for no value, 2 for no target and 3 for types that do not fit.
  TKelValue value;
  if (expr_ptr_) expr_ptr_->Eval(value);
  if (!value.Has) throw TRunTimeError(1);
  if (!left_ptr_) throw TRunTimeError(2);
  if (!AssignmentCompatible(left_type_, value.Type)) throw TRunTimeError(3);
  if (left_slot_) {
    // The slot is looked up only after Eval, since a call in the expression may have moved the
    // stack.
    StoreValue(left_slot_->Slot(), std::move(value), true);
  } else {
    left_ptr_->Write(std::move(value));
  }
}

void TExprLine::Exec() {
  Ready();
  TKelValue value;
  if (op_ptr_) op_ptr_->Eval(value);
}

void TIfLine::Prepare() {
  expr_ptr_ = expr_.Get();
  then_ptr_ = then_.Get();
  else_ptr_ = else_.Get();
  then_kind_ = ReadyKind(then_ptr_);
  else_kind_ = ReadyKind(else_ptr_);
  const ClassInfo* cls = expr_ptr_ ? expr_ptr_->ClassType() : nullptr;
  // For these classes Step() can call Decide() straight after a static cast. A missing condition
  // leaves the flag false and so reaches Truth, which throws error 2.
  comparison_ = cls == TKelVetsi::StaticClass() || cls == TKelMensi::StaticClass() ||
                cls == TKelVetsiRovno::StaticClass() || cls == TKelMensiRovno::StaticClass() ||
                cls == TKelRovno::StaticClass() || cls == TKelRuzne::StaticClass();
}

void TIfLine::Exec() {
  Ready();
  Step();
}

inline void TIfLine::Step() {
  TKelLine* branch = nullptr;
  uint8_t kind = OtherLine;
  if (comparison_ ? static_cast<TKelCompare*>(expr_ptr_)->Decide() : Truth(expr_ptr_)) {
    branch = then_ptr_, kind = then_kind_;
  } else {
    branch = else_ptr_, kind = else_kind_;
  }
  if (!branch) return;
  // an assignment is run in place; an IF in an IF is a call of its own
  if (kind == AssignLine) {
    static_cast<TAssignLine*>(branch)->Step();
  } else {
    RunBranch(branch, kind);
  }
}

void TWhileLine::Prepare() {
  expr_ptr_ = expr_.Get();
  body_ptr_ = body_.Get();
}

void TWhileLine::Exec() {
  Ready();
  while (Truth(expr_ptr_)) Run(body_ptr_);
}

void TRepeatline::Prepare() {
  TKelBlock::Prepare();
  expr_ptr_ = expr_.Get();
}

void TRepeatline::Exec() {
  Ready();
  // No frame is pushed: the lines work in the frames of the enclosing blocks. They run at least
  // once, and a true condition ends the loop.
  do {
    RunLines();
  } while (!Truth(expr_ptr_));
}

namespace {
// A FOR bound as a whole number: a char variable counts in char codes.
int64_t Bound(const TKelValue& bound, bool chars) {
  if (!bound.Has) throw TRunTimeError(2);
  if (chars ? bound.Type != _Char : !bound.Whole()) throw TRunTimeError(3);
  return bound.Int;
}
}  // namespace

void TForLine::Prepare() {
  body_ptr_ = body_.Get();
  var_ptr_ = var_.Get();
  start_ptr_ = start_.Get();
  end_ptr_ = end_.Get();
}

void TForLine::Exec() {
  Ready();
  TNormalVariable* var = var_ptr_;
  const TType type = var ? var->GetConstTyp() : _Other;
  if (type != _Char && type != _Byte && type != _Integer) throw TRunTimeError(2);
  const bool chars = type == _Char;
  TKelValue start;
  if (start_ptr_) start_ptr_->Eval(start);
  const int64_t first = Bound(start, chars);
  // The variable is set before the end bound is evaluated, so that bound may use it: FOR i := 2 TO
  // i + 3 ends at 5. It also keeps the start value when there is no pass at all.
  var->Write(std::move(start));
  TKelValue end;
  if (end_ptr_) end_ptr_->Eval(end);
  // The 64-bit bounds keep the count exact over the whole 32-bit range. Counting up from 3 to 7
  // gives 5 passes, from 7 to 3 gives -3 and the body never runs.
  const int64_t last = Bound(end, chars);
  // The passes are counted now; the body cannot change them.
  const int64_t passes = Up ? last - first + 1 : first - last + 1;
  for (int64_t pass = 0; pass < passes; ++pass) {
    // The value comes from the pass number, so a body that sets the variable affects only its own
    // pass. The slot is looked up anew each time because the body may have moved the stack.
    const auto counter = static_cast<int32_t>(Up ? first + pass : first - pass);
    TKelValue& slot = var->Slot().Value;
    // as the value elements take a whole number: a byte its low 8 bits, a char codes 1-255
    if (slot.Type == _Integer) {
      slot.Int = counter;
    } else if (slot.Type == _Byte) {
      slot.Int = static_cast<uint8_t>(counter);
    } else if (slot.Type == _Char && counter >= 1 && counter <= 255) {
      slot.Int = counter;
    }
    Run(body_ptr_);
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
  return index >= 0 && index < list->ElementsCount() ? ElementAs<TKelLine>(list->Get(index))
                                                     : nullptr;
}

void TCaseLine::Prepare() {
  expr_ptr_ = expr_.Get();
  else_ptr_ = else_.Get();
  TEntity* labels = GetCaseList();
  // Labels and branches are paired by index. A label that is no value keeps Has false and is
  // passed over by Exec; a label without a branch keeps nullptr, which is error 12 only when it is
  // chosen.
  labels_.assign(labels->ElementsCount(), TKelValue());
  branch_ptrs_.assign(labels_.size(), nullptr);
  for (int i = 0; i < labels->ElementsCount(); ++i) {
    TElement* label = labels->Get(i);
    if (AsValue(label)) labels_[i].FromElement(label);
    branch_ptrs_[i] = GetBlockItem(i);
  }
}

namespace {
// Values match across types within a group: an _Integer 2 matches a _Float 2.0, and the char A the
// text "A". A truth value matches only a truth value.
bool Matches(const TKelValue& label, const TKelValue& selector) {
  const TType a = label.Type, b = selector.Type;
  if (a == _Boolean && b == _Boolean) return label.Int == selector.Int;
  if (label.Textual() && selector.Textual()) return label.AsString() == selector.AsString();
  const auto number = [](TType t) { return t == _Float || t == _Integer; };
  if (number(a) && number(b)) return label.AsFloat() == selector.AsFloat();
  return false;
}
}  // namespace

void TCaseLine::Exec() {
  Ready();
  TKelValue selector;
  if (expr_ptr_) expr_ptr_->Eval(selector);
  if (!selector.Has) throw TRunTimeError(2);
  if (selector.Type == _Pointer || selector.Type == _Other) throw TRunTimeError(13);
  // The first matching label wins, so a later duplicate is never reached. With no match the ELSE
  // statement runs, or nothing if there is none.
  for (size_t i = 0; i < labels_.size(); ++i) {
    if (!labels_[i].Has || !Matches(labels_[i], selector)) continue;
    TKelLine* branch = branch_ptrs_[i];
    if (!branch) throw TRunTimeError(12);
    branch->Exec();
    return;
  }
  Run(else_ptr_);
}

void TProtectBlock::Exec() {
  Ready();
  Activate([this] {
    CreateVarsInStack();
    try {
      RunLines();
    } catch (const TRunTimeError&) {
      // The error ends here and the lines after the failing one are skipped. The cut leaves just
      // this block's frame for DestroyVarsInStack to drop: with the frame at 8 and 2 variables,
      // the stack goes to 10 slots and then to 8. Without it, the slots of interrupted inner
      // blocks would still lie on top.
      TruncateStack(FrameBase + VarCount());
    }
    DestroyVarsInStack();
  });
}

}  // namespace ulmar
