#pragma once
// Builds trees of the block-structured language: programs, routines, blocks, statements
// and operators, connected as the run time expects them (shared value and name stacks,
// the variable layout of routines, by-reference arguments, tool arguments by property).
// With the debug switch on it makes the debug twins and gives each statement the current
// SourceLine. Every object it returns is unowned until it is put into a tree; a program is
// the caller's.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "script/block/kel_debug.h"

namespace ulmar {

struct BlockParam {
  std::string Name;
  TType Type = _Integer;
  std::string TypeName;  // the class of a _Pointer parameter; the keyword otherwise
  bool ByReference = false;
};

class BlockBuilder {
public:
  explicit BlockBuilder(bool debug = false) : debug_(debug) {}

  bool Debug() const { return debug_; }
  int32_t SourceLine = -1;

  // With WORLD, MAINTOOL and ACTIVEELEMENT in slots 0 to 2.
  TKelProgram* Program(const std::string& name);
  // Added to the enclosing routine's sub-routines. By-reference parameters take the first
  // slots, then a function's RESULT, then the value parameters.
  TKelProc* Routine(TKelProc* enclosing, const std::string& name,
                    const std::vector<BlockParam>& params,
                    std::optional<BlockParam> result = std::nullopt);
  // Blocks that share the enclosing block's stacks; REPEAT and TRY declare nothing of their
  // own.
  TKelBlock* Block(TKelBlock* enclosing);
  TProtectBlock* Try(TKelBlock* enclosing);
  TRepeatline* Repeat(TKelBlock* enclosing, TKelOperator* until);
  // A new variable of the block; its slot.
  int Declare(TKelBlock* block, const std::string& name, TType type,
              const std::string& typeName = "");
  int SlotOf(const TKelBlock* block, const std::string& name) const;  // -1 for none

  TKelConst* Integer(int32_t value);
  TKelConst* Float(double value);
  TKelConst* Boolean(bool value);
  TKelConst* Char(char value);
  TKelConst* String(const std::string& value);
  TKelConst* Nil();
  TKelConst* Constant(TTypeElement* value);
  template <class Op>
  Op* Unary(TKelOperator* a) {
    Op* op = New<Op>();
    op->SetFirstOperator(a);
    return op;
  }
  template <class Op>
  Op* Binary(TKelOperator* a, TKelOperator* b) {
    Op* op = Unary<Op>(a);
    op->SetSecondOperator(b);
    return op;
  }

  // The block's variable of the name (by reference inside its routine when it is one).
  TNormalVariable* Var(TKelBlock* block, const std::string& name);
  TPropVariable* Prop(TKelOperator* base, const std::string& property);
  TElementOperator* Child(TKelOperator* base, const std::string& name);  // base\name
  TOwnerOperator* Owner(TKelOperator* base, const std::string& name);    // base\\name
  TElementByNumberOperator* ChildAt(TKelOperator* base, TKelOperator* position);
  TOwnerByNumberOperator* OwnerAt(TKelOperator* base, TKelOperator* position);
  // base.Tool(...); none for a class that is no tool. Arguments by property name, or by
  // position (the first positional argument is the tool's positional parameter 0); false
  // for a property the class does not publish. Both take over what they are given.
  TToolOperator* Tool(const ClassInfo* cls, TKelOperator* input);
  bool Argument(TToolOperator* tool, const std::string& property, TKelOperator* value);
  bool Argument(TToolOperator* tool, TKelOperator* value);
  // The argument list's index of a published property of the tool class (from 1, as the
  // run time counts them), 0 for a property it does not publish.
  static int ToolPropertyIndex(const ClassInfo* cls, const std::string& property);
  // The property that positional argument `position` (the first is 0) stands for.
  static std::string PositionalProperty(const ClassInfo* cls, int position);
  // Appends the argument for the property index; takes the value over.
  void ArgumentAt(TToolOperator* tool, int propIndex, TKelOperator* value);
  // Arguments by the callee's slot; a by-reference one is ByReference(variable).
  TProcCaller* Call(TKelProc* routine, const std::vector<std::pair<int, TKelOperator*>>& args);
  TKelConst* ByReference(TVariable* variable);

  TAssignLine* Assign(TVariable* target, TKelOperator* value);
  TExprLine* Expr(TKelOperator* op);
  TIfLine* If(TKelOperator* condition, TKelLine* then, TKelLine* otherwise = nullptr);
  TWhileLine* While(TKelOperator* condition, TKelLine* body);
  TForLine* For(TNormalVariable* var, TKelOperator* start, TKelOperator* end, bool up,
                TKelLine* body);
  TCaseLine* Case(TKelOperator* selector,
                  const std::vector<std::pair<TTypeElement*, TKelLine*>>& branches,
                  TKelLine* otherwise = nullptr);

private:
  template <class Plain, class Debug>
  Plain* Make();
  // Shares the enclosing block's stacks with the block.
  void Enclose(TKelBlock* block, TKelBlock* enclosing);
  int AddVariable(TKelBlock* block, const std::string& name, const std::string& shown, TType type,
                  const std::string& typeName);

  bool debug_ = false;
  std::map<const TKelBlock*, std::vector<std::string>> names_;
  std::map<const TToolOperator*, int> positions_;
};

}  // namespace ulmar
