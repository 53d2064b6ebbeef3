#pragma once
// Variables of the block-structured language and the operands that reach outside a pure
// expression: element paths, property variables, tool calls and calls of the program's
// own routines. Run-time errors here are TRunTimeError.
#include <string>
#include <vector>

#include "model/classes/class_definition.h"
#include "model/core/entity.h"
#include "script/block/kel_operators.h"

namespace ulmar {

class TKelBlock;
class TKelProc;

// One declared variable of a block.
class TVarInfo : public TElement {
  ULMAR_CLASS(TVarInfo, TElement)

  TType VarType = _Other;
  std::string TypeName;  // the class of a _Pointer variable ("TELEMENT"), 30 characters
};

// With the name that the debugger shows ("+" ends a by-reference parameter's).
class TDBVarInfo : public TVarInfo {
  ULMAR_CLASS(TDBVarInfo, TVarInfo)

  std::string VarName;
};

class TVariable : public TKelOperator {
  ULMAR_CLASS(TVariable, TKelOperator)

  // The value; none here.
  virtual void Read(TKelValue& out) { out.Clear(); }
  // Stores the value; nothing here.
  virtual void Write(TKelValue&&) {}
  // A new element of the value; the caller owns it.
  TElement* GetConst();
  // Takes the element over (it is freed or kept) also when the store raises.
  void SetConst(TElement* value);
  virtual TType GetConstTyp() { return _Other; }
  virtual std::string GetConstName() { return ""; }

  void Eval(TKelValue& out) override { Read(out); }
  void GetTypeInfo() override;
};

// A variable in the value stack: its slot is the declaring block's frame base plus VarIndex.
class TNormalVariable : public TVariable {
  ULMAR_CLASS(TNormalVariable, TVariable)

  int32_t VarIndex = 0;

  TKelBlock* GetBlock() const { return block_.Get(); }
  void SetBlock(TKelBlock* block) { block_ = block; }

  // The absolute slot that holds the variable now; error 2 when there is none.
  [[gnu::always_inline]] int SlotIndex() {
    Ready();
    return ReadySlotIndex();
  }
  // SlotIndex once the variable is ready for the run.
  [[gnu::always_inline]] int ReadySlotIndex() {
    int index = OwnSlotIndex();
    if (by_reference_) {
      index = stack_->At(index).Target;
      if (!Live(index)) throw TRunTimeError(2);
    }
    return index;
  }
  // The variable's own slot, once it is ready: a leaf's (which is no reference).
  [[gnu::always_inline]] TKelSlot& OwnSlot() { return stack_->At(OwnSlotIndex()); }
  // The slot itself, valid until the stack grows.
  [[gnu::always_inline]] TKelSlot& Slot() {
    const int index = SlotIndex();
    return stack_->At(index);
  }
  [[gnu::always_inline]] TKelSlot& ReadySlot() {
    const int index = ReadySlotIndex();
    return stack_->At(index);
  }
  TKelStack* Stack() {
    Ready();
    return stack_;
  }

  [[gnu::always_inline]] void Eval(TKelValue& out) override { out = Slot().Value; }
  [[gnu::always_inline]] const TKelValue& Fetch(TKelValue&) override { return Slot().Value; }
  TLeaf Leaf() const override { return VariableLeaf; }
  void Read(TKelValue& out) override { out = Slot().Value; }
  // A reference must name nothing or an element of the declared class (error 3).
  void Write(TKelValue&& value) override { StoreValue(Slot(), std::move(value), true); }
  TType GetConstTyp() override;
  std::string GetConstName() override;

  static void DescribeProperties(PropertyBuilder<TNormalVariable>& b);

protected:
  void Prepare() override;
  [[gnu::always_inline]] int OwnSlotIndex() const {
    if (!frame_base_) throw TRunTimeError(2);
    const int index = *frame_base_ + VarIndex;
    if (!Live(index)) throw TRunTimeError(2);
    return index;
  }
  [[gnu::always_inline]] bool Live(int index) const {
    return static_cast<unsigned>(index) < static_cast<unsigned>(stack_->Size()) &&
           stack_->At(index).Value.Has;
  }
  bool by_reference_ = false;

private:
  TWeakRef<TKelBlock> block_;
  const int32_t* frame_base_ = nullptr;  // the declaring block's
  TKelStack* stack_ = nullptr;
  TType type_ = _Other;
};

// A leaf's value where it is held, once the leaf is ready for the run; valid until the next
// step of the run.
[[gnu::always_inline]] inline const TKelValue& HeldValue(TKelOperator* leaf,
                                                         TKelOperator::TLeaf kind) {
  if (kind == TKelOperator::ConstLeaf) return static_cast<TKelConst*>(leaf)->Held();
  return static_cast<TNormalVariable*>(leaf)->OwnSlot().Value;
}

// A by-reference parameter: its own slot refers to the slot of the variable it stands for,
// fixed when the call began, so that recursion and passing it on reach the right one.
class TCalledVariable : public TNormalVariable {
  ULMAR_CLASS(TCalledVariable, TNormalVariable)

  // Its value is found through the slot it refers to: no leaf.
  TLeaf Leaf() const override { return NoLeaf; }

protected:
  void Prepare() override {
    TNormalVariable::Prepare();
    by_reference_ = true;
  }
};

// element.property: reads and writes a published property in the value type of its kind.
class TPropVariable : public TVariable {
  ULMAR_CLASS(TPropVariable, TVariable)

  std::string PropertyName;

  TKelOperator* GetInitialExp() const { return initial_.Get(); }
  void SetInitialExp(TKelOperator* op);

  void Read(TKelValue& out) override;
  void Write(TKelValue&& value) override;

  static void DescribeProperties(PropertyBuilder<TPropVariable>& b);

protected:
  void Prepare() override { initial_op_ = initial_.Get(); }

private:
  // The element that the initial expression names and its property of the name.
  const PropInfo& FindProperty(TElement*& element);

  TWeakRef<TKelOperator> initial_;
  TKelOperator* initial_op_ = nullptr;
};

// The child (owner) of the base element by name.
class TElementOperator : public TKelPtrOperator {
  ULMAR_CLASS(TElementOperator, TKelPtrOperator)

  std::string ElementName;

  void Eval(TKelValue& out) override;
  void GetTypeInfo() override;  // _Pointer

  static void DescribeProperties(PropertyBuilder<TElementOperator>& b);

protected:
  virtual TElement* Step(TEntity& base);
};

class TOwnerOperator : public TElementOperator {
  ULMAR_CLASS(TOwnerOperator, TElementOperator)

protected:
  TElement* Step(TEntity& base) override;
};

// The child (owner) of the base element at a position counted from 0; a position outside
// the list refers to nothing.
class TElementByNumberOperator : public TKelPtrOperator {
  ULMAR_CLASS(TElementByNumberOperator, TKelPtrOperator)

  TKelOperator* GetPositionIndex() const { return position_.Get(); }
  void SetPositionIndex(TKelOperator* op);

  void Eval(TKelValue& out) override;
  void GetTypeInfo() override;  // _Pointer

  static void DescribeProperties(PropertyBuilder<TElementByNumberOperator>& b);

protected:
  virtual TElement* Step(TEntity& base, int32_t position);
  void Prepare() override {
    TKelPtrOperator::Prepare();
    position_op_ = position_.Get();
  }

private:
  TWeakRef<TKelOperator> position_;
  TKelOperator* position_op_ = nullptr;
};

class TOwnerByNumberOperator : public TElementByNumberOperator {
  ULMAR_CLASS(TOwnerByNumberOperator, TElementByNumberOperator)

protected:
  TElement* Step(TEntity& base, int32_t position) override;
};

// One argument of a tool call: the property at PropIndex (from 1) of the class's list.
class TToolInputInfo : public TEntity {
  ULMAR_CLASS(TToolInputInfo, TEntity)

  int32_t PropIndex = 0;

  TKelOperator* GetInputExpr() const { return expr_.Get(); }
  void SetInputExpr(TKelOperator* op);

  static void DescribeProperties(PropertyBuilder<TToolInputInfo>& b);

private:
  TWeakRef<TKelOperator> expr_;
};

// Tool(prop := expr, ...): makes the tool, gives it the input (the first operand) and the
// arguments, runs it and yields a reference to its output, which outlives the tool.
class TToolOperator : public TKelPtrOperator {
  ULMAR_CLASS(TToolOperator, TKelPtrOperator)

  const ClassInfo* ToolClass = nullptr;

  TEntity* GetPropInputList();  // created on first use
  virtual TToolInputInfo* GetInputItem(int index);

  void Eval(TKelValue& out) override;
  void GetTypeInfo() override;  // _Pointer
  void BeforeDestruction() override;

private:
  void KeepOrphan(TElement* output);

  TWeakRef<TEntity> inputs_;
  // Outputs nobody else took: freed with the operator when they are still nobody's.
  std::vector<TWeakRef<TElement>> orphans_;
};

// One argument of a routine call and the callee's slot that receives it.
class TParametr : public TEntity {
  ULMAR_CLASS(TParametr, TEntity)

  int32_t Index = 0;

  TKelOperator* GetExp() const { return expr_.Get(); }
  void SetExp(TKelOperator* op);

private:
  TWeakRef<TKelOperator> expr_;
};

// An argument as a call reads it: the callee's slot and the expression.
struct TKelArgument {
  int32_t Index = 0;
  TKelOperator* Expr = nullptr;
  // The expression only reads the value stack (a leaf, or arithmetic of leaves), so that it
  // may be evaluated into the callee's slot.
  bool Pure = false;
  // A value parameter among the callee's slots.
  bool Own = false;
};

class TCaller : public TKelOperator {
  ULMAR_CLASS(TCaller, TKelOperator)

  TNameEntity* GetParams();  // "Parametry", created on first use

private:
  TWeakRef<TNameEntity> params_;
};

class TProcCaller : public TCaller {
  ULMAR_CLASS(TProcCaller, TCaller)

  virtual TKelProc* GetProc() const { return proc_.Get(); }
  virtual void SetProc(TKelProc* proc);

  void Eval(TKelValue& out) override;
  void GetTypeInfo() override;  // a function's result type, nothing for a procedure

protected:
  void Prepare() override;

private:
  static bool ReadsOnly(TKelOperator* expr);  // see TKelArgument::Pure

  TWeakRef<TKelProc> proc_;
  TKelProc* proc_ptr_ = nullptr;
  std::vector<TKelArgument> arguments_;
};

}  // namespace ulmar
