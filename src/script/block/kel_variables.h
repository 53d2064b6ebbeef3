#pragma once
// Variables of the block-structured language and the operands that reach outside a pure
// expression: element paths, property variables, tool calls and calls of the program's
// own routines. Run-time errors here are TRunTimeError.
#include <string>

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

  // A new copy of the value; the caller owns it.
  virtual TElement* GetConst() { return nullptr; }
  // Takes the value over (it is freed or kept) also when the store raises.
  virtual void SetConst(TElement* value);
  virtual TType GetConstTyp() { return _Other; }
  virtual std::string GetConstName() { return ""; }

  void DoIt() override;  // Output: GetConst
  void GetTypeInfo() override;
};

// A variable in the value stack: its slot is the declaring block's frame base plus VarIndex.
class TNormalVariable : public TVariable {
  ULMAR_CLASS(TNormalVariable, TVariable)

  int32_t VarIndex = 0;

  TKelBlock* GetBlock() const { return block_.Get(); }
  void SetBlock(TKelBlock* block) { block_ = block; }

  // The value element that holds the variable now; error 2 when there is none.
  virtual TTypeElement* Slot();

  TElement* GetConst() override;
  // A reference must name nothing or an element of the declared class (error 3).
  void SetConst(TElement* value) override;
  TType GetConstTyp() override;
  std::string GetConstName() override;

  static void DescribeProperties(PropertyBuilder<TNormalVariable>& b);

private:
  TWeakRef<TKelBlock> block_;
};

// A by-reference parameter: its own slot refers to the slot of the variable it stands for,
// fixed when the call began, so that recursion and passing it on reach the right one.
class TCalledVariable : public TNormalVariable {
  ULMAR_CLASS(TCalledVariable, TNormalVariable)

  TTypeElement* Slot() override;
};

// element.property: reads and writes a published property in the value type of its kind.
class TPropVariable : public TVariable {
  ULMAR_CLASS(TPropVariable, TVariable)

  std::string PropertyName;

  TKelOperator* GetInitialExp() const { return initial_.Get(); }
  void SetInitialExp(TKelOperator* op);

  TElement* GetConst() override;
  void SetConst(TElement* value) override;

  static void DescribeProperties(PropertyBuilder<TPropVariable>& b);

private:
  TWeakRef<TKelOperator> initial_;
};

// Stores the value into a stack slot by the slot's own type and frees the value; a
// reference into a slot of a class-typed variable must fit that class (error 3).
void StoreInSlot(TTypeElement& slot, TElement* value);

// The child (owner) of the base element by name.
class TElementOperator : public TKelPtrOperator {
  ULMAR_CLASS(TElementOperator, TKelPtrOperator)

  std::string ElementName;

  void DoIt() override;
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

  void DoIt() override;
  void GetTypeInfo() override;  // _Pointer

  static void DescribeProperties(PropertyBuilder<TElementByNumberOperator>& b);

protected:
  virtual TElement* Step(TEntity& base, int32_t position);

private:
  TWeakRef<TKelOperator> position_;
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

  void DoIt() override;
  void GetTypeInfo() override;  // _Pointer
  void BeforeDestruction() override;

private:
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

  void DoIt() override;
  void GetTypeInfo() override;  // a function's result type, nothing for a procedure

private:
  TWeakRef<TKelProc> proc_;
};

}  // namespace ulmar
