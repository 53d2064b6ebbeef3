#pragma once
// The statements of the block-structured language, its blocks, routines and the program.
// All blocks of one program share one value stack; a block's variables start at its frame
// base, which each activation sets on entry and gives back on exit, so recursion keeps the
// caller's variables. A block left by an error takes its variables off the stack.
#include <algorithm>
#include <functional>
#include <string>

#include "model/classes/class_definition.h"
#include "model/core/owner_entity.h"
#include "model/values/value_lists.h"
#include "script/block/kel_variables.h"

namespace ulmar {

class TKelBreakPoint;

class TKelLine : public TOwnerEntity {
  ULMAR_CLASS(TKelLine, TOwnerEntity)

  virtual TKelBreakPoint* GetBreakPoint() { return nullptr; }
  virtual void SetBreakPoint(TKelBreakPoint*) {}
  virtual int32_t GetSourceLine() const { return -1; }
  virtual void SetSourceLine(int32_t) {}
  // Runs the statement as a run of its own or as a step of the run under way.
  void DoIt() {
    TKelRun run;
    Exec();
  }
  // The statement's step; nothing here.
  virtual void Exec() {}
  // Resolves the children now: a parent that runs the statement's step without asking
  // again readies it once.
  void ReadyNow() { Ready(); }

protected:
  // Resolves the children for this run: each class takes its own, then its parent's.
  virtual void Prepare() {}
  void Ready() { cache_.Ready(*this); }
  friend class TKelCache;

private:
  TKelCache cache_;
};

class TKelBlock : public TKelLine {
  ULMAR_CLASS(TKelBlock, TKelLine)

  int32_t FrameBase = 0;

  // Beyond the stack the value itself is appended; else the slot takes it by its own type.
  virtual void SetVariable(int index, TElement* value);
  void SetVariable(int index, TKelValue&& value);
  // A copy of the slot's value for reading (see TKelStack::View); none for no slot.
  virtual TTypeElement* GetVariable(int index);
  virtual void SetStack(TKelStack* stack);
  virtual TKelStack* GetStack();  // the block's own one when none was given
  virtual void SetPrgLineList(TNameEntity* list);
  virtual TNameEntity* GetPrgLineList();
  virtual TKelLine* GetPrgLine(int index);
  // At or beyond the end appends; else replaces the statement there and frees it.
  virtual void SetPrgline(int index, TKelLine* line);
  virtual void CreateVarsInStack();
  virtual void DestroyVarsInStack();
  virtual void SetVarInfoList(TNameEntity* list);
  virtual TNameEntity* GetVarInfoList();
  virtual TType GetVarType(int index);
  virtual void SetVarType(int index, TType type);
  virtual std::string GetVarTypeName(int index);
  virtual void SetVarTypeName(int index, const std::string& name);  // cut to 30 characters
  virtual void SetNameStack(TStringListElement*) {}
  virtual TStringListElement* GetNameStack() { return nullptr; }
  virtual std::string GetVarName(int index);
  virtual std::string GetVarDBInfoName(int index);
  virtual void SetVarDBInfoName(int index, const std::string& name);
  virtual void AddPrgLine(TKelLine* line);  // none is ignored
  virtual void NewDBVarName(const std::string& name);
  virtual void ClearLastDBVarName();

  int VarCount();
  TVarInfo* GetVarInfo(int index);
  // The slots of a new frame, once the block is ready.
  int FrameSize() const { return layout_count_; }

  void Exec() override;

protected:
  void Prepare() override;
  // Runs the body as one activation: the frame base comes back afterwards, and when the
  // body raises the stack is cut back to where it stood.
  template <class Body>
  [[gnu::always_inline]] void Activate(Body body) {
    const int32_t base = FrameBase;
    const int start = stack_ptr_->Size();
    try {
      body();
    } catch (...) {
      TruncateStack(start);
      FrameBase = base;
      throw;
    }
    FrameBase = base;
  }
  [[gnu::always_inline]] inline void RunLines();  // (this folder's blocks only)
  // Frees the topmost slots until `count` remain.
  virtual void TruncateStack(int count);
  // The steps of CreateVarsInStack and DestroyVarsInStack here, once the block is ready.
  void PushFrame() {
    FrameBase = stack_ptr_->Size();
    stack_ptr_->PushFrame(layout_.data(), layout_count_, texts_);
  }
  void PopFrame() {
    const int size = stack_ptr_->Size();
    stack_ptr_->Cut(size - std::min(layout_count_, size), texts_);
  }
  // The slot of the description as a new frame starts it.
  virtual TKelSlot NewSlot(int index);

  TKelStack* stack_ptr_ = nullptr;
  // For this run: the statements and the slots a new frame starts with.
  std::vector<TKelLine*> line_ptrs_;
  std::vector<uint8_t> line_kinds_;
  std::vector<TKelSlot> layout_;
  int layout_count_ = 0;  // layout_.size()
  bool texts_ = false;    // whether a slot of the layout is a text

private:
  TWeakRef<TNameEntity> lines_;
  TWeakRef<TNameEntity> var_infos_;
  TWeakRef<TKelStack> stack_;
};

class TKelProc : public TKelBlock {
  ULMAR_CLASS(TKelProc, TKelBlock)

  int32_t Calls = 0;  // by-reference parameters, in slots 0 to Calls - 1

  TNameEntity* GetSubProcs();  // "Podprocedury", created on first use
  // Runs the routine with the arguments (read in the caller's frame); `out` is a function's
  // result, none for a procedure.
  void Call(const std::vector<TKelArgument>* arguments, TKelValue& out);
  // Call, made in one piece with the caller's step, once the routine is ready (for this
  // folder's callers).
  [[gnu::always_inline]] inline void CallHere(const std::vector<TKelArgument>* arguments,
                                              TKelValue& out);

  void Exec() override;
  void BeforeDestruction() override;

  static void DescribeProperties(PropertyBuilder<TKelProc>& b);

protected:
  TKelSlot NewSlot(int index) override;  // by-reference slots are references
  // Reads the arguments in the caller's frame (the frame base as it stands) into the slots
  // of the frame that starts at `frame`.
  void ReadParameters(const std::vector<TKelArgument>& arguments, int frame);
  // An argument's value into its slot (`own`: a value parameter within the frame).
  [[gnu::always_inline]] inline void TakeArgument(int index, int slot, bool own, TKelValue&& value);
  // The argument of a by-reference parameter, or one beyond the routine's slots.
  void ReadOtherArgument(int index, int slot, TKelValue&& value);
  // Just before the variables go.
  virtual void Finish() {}

  void Prepare() override;

  // RESULT (slot Calls) into `out`; the frame goes next, so the value can move.
  void TakeResult(TKelValue& out) {
    const int slot = FrameBase + Calls;
    if (slot >= 0 && slot < stack_ptr_->Size()) {
      out = std::move(stack_ptr_->At(slot).Value);
    } else {
      out.Clear();
    }
  }

  TKelValue result_;  // of the last call, until the caller takes it

private:
  // A call of a routine of another class: its steps are looked up.
  void CallOther(const std::vector<TKelArgument>* arguments, TKelValue& out);
  // A call; a routine of the own classes leaves a function's result in `out`.
  template <bool Plain>
  [[gnu::always_inline]] inline void Activation(const std::vector<TKelArgument>* arguments,
                                                TKelValue* out);

  TWeakRef<TNameEntity> sub_procs_;
  bool plain_ = false, function_ = false;
  const std::vector<TKelArgument>* arguments_ = nullptr;  // of the call about to run
};

class TKelFunc : public TKelProc {
  ULMAR_CLASS(TKelFunc, TKelProc)

protected:
  void Finish() override;  // RESULT (slot Calls) becomes the result
};

class TKelProgram : public TKelProc {
  ULMAR_CLASS(TKelProgram, TKelProc)

  // Programs run on the caller's thread; there is never a thread to pause.
  bool GetRunning() const { return false; }
  // The number of the run-time error that ended the last run, 0 when it ran to its end:
  // HandleError only reports it, so that a caller can still tell a failed run.
  int32_t LastError = 0;
  void SetOnEnd(std::function<void()> event) { on_end_ = std::move(event); }
  // Where the text of a run-time error goes instead of a message box (a window's report).
  std::function<void(const std::string& text)> ErrorReport;

  virtual void HandleError(const TRunTimeError& error);  // a message box
  virtual void Run();
  virtual void CleanUp();
  virtual void Pause() {}
  virtual void Continue() {}
  virtual void Terminate() {}

  void Exec() override { Run(); }
  void DestroyVarsInStack() override;  // the whole stack

  static void DescribeProperties(PropertyBuilder<TKelProgram>& b);

private:
  std::function<void()> on_end_;
};

class TAssignLine : public TKelLine {
  ULMAR_CLASS(TAssignLine, TKelLine)

  TVariable* GetLeftVar() const { return left_.Get(); }
  void SetLeftVar(TVariable* var) { ReplaceHeld(left_, var); }
  TKelOperator* GetExpr() const { return expr_.Get(); }
  void SetExpr(TKelOperator* op) { ReplaceHeld(expr_, op); }

  void Exec() override;
  // Exec once the statement is ready, for the blocks of this folder that run it without a
  // virtual lookup.
  [[gnu::always_inline]] inline void Step();

protected:
  void Prepare() override;

private:
  TWeakRef<TVariable> left_;
  TWeakRef<TKelOperator> expr_;
  TVariable* left_ptr_ = nullptr;
  TNormalVariable* left_slot_ = nullptr;  // the target when it is a stack variable
  TType left_type_ = _Other;
  TKelOperator* expr_ptr_ = nullptr;
  TKelOperator::TLeaf expr_leaf_ = TKelOperator::NoLeaf;  // read where it is held
  // `s := s + x` with x a constant or a variable: x is appended to the text in place.
  TNormalVariable* append_ = nullptr;
  TKelOperator* append_tail_ = nullptr;
};

class TExprLine : public TKelLine {
  ULMAR_CLASS(TExprLine, TKelLine)

  TKelOperator* GetKelOperator() const { return op_.Get(); }
  void SeTKelOperator(TKelOperator* op) { ReplaceHeld(op_, op); }

  void Exec() override;

protected:
  void Prepare() override { op_ptr_ = op_.Get(); }

private:
  TWeakRef<TKelOperator> op_;
  TKelOperator* op_ptr_ = nullptr;
};

class TIfLine : public TKelLine {
  ULMAR_CLASS(TIfLine, TKelLine)

  TKelOperator* GetExpr() const { return expr_.Get(); }
  void SetExpr(TKelOperator* op) { ReplaceHeld(expr_, op); }
  TKelLine* GetThenBlock() const { return then_.Get(); }
  void SetThenBlock(TKelLine* line) { ReplaceHeld(then_, line); }
  TKelLine* GetElseBlock() const { return else_.Get(); }
  void SetElseBlock(TKelLine* line) { ReplaceHeld(else_, line); }

  void Exec() override;
  // Exec once the statement is ready, for the blocks of this folder that run it without a
  // virtual lookup.
  [[gnu::always_inline]] inline void Step();

protected:
  void Prepare() override;

private:
  TWeakRef<TKelOperator> expr_;
  TWeakRef<TKelLine> then_;
  TWeakRef<TKelLine> else_;
  TKelOperator* expr_ptr_ = nullptr;
  TKelLine* then_ptr_ = nullptr;
  TKelLine* else_ptr_ = nullptr;
  uint8_t then_kind_ = 0, else_kind_ = 0;
  bool comparison_ = false;  // the condition is one of the six comparisons
};

class TForLine : public TKelLine {
  ULMAR_CLASS(TForLine, TKelLine)

  bool Up = true;  // TO; false for DOWNTO

  TKelLine* GetBlock() const { return body_.Get(); }
  void SetBlock(TKelLine* line) { ReplaceHeld(body_, line); }
  TNormalVariable* GetVar() const { return var_.Get(); }
  void SetVar(TNormalVariable* var) { ReplaceHeld(var_, var); }
  TKelOperator* GetStart() const { return start_.Get(); }
  void SetStart(TKelOperator* op) { ReplaceHeld(start_, op); }
  TKelOperator* GetEnd() const { return end_.Get(); }
  void SetEnd(TKelOperator* op) { ReplaceHeld(end_, op); }

  void Exec() override;

protected:
  void Prepare() override;

private:
  TWeakRef<TKelLine> body_;
  TWeakRef<TNormalVariable> var_;
  TWeakRef<TKelOperator> start_;
  TWeakRef<TKelOperator> end_;
  TKelLine* body_ptr_ = nullptr;
  TNormalVariable* var_ptr_ = nullptr;
  TKelOperator* start_ptr_ = nullptr;
  TKelOperator* end_ptr_ = nullptr;
};

class TWhileLine : public TKelLine {
  ULMAR_CLASS(TWhileLine, TKelLine)

  TKelOperator* GetExpr() const { return expr_.Get(); }
  void SetExpr(TKelOperator* op) { ReplaceHeld(expr_, op); }
  TKelLine* GetBlock() const { return body_.Get(); }
  void SetBlock(TKelLine* line) { ReplaceHeld(body_, line); }

  void Exec() override;

protected:
  void Prepare() override;

private:
  TWeakRef<TKelOperator> expr_;
  TWeakRef<TKelLine> body_;
  TKelOperator* expr_ptr_ = nullptr;
  TKelLine* body_ptr_ = nullptr;
};

// REPEAT ... UNTIL: its statements are the block's list; it has no variables of its own.
class TRepeatline : public TKelBlock {
  ULMAR_CLASS(TRepeatline, TKelBlock)

  TKelOperator* GetExpr() const { return expr_.Get(); }
  void SetExpr(TKelOperator* op) { ReplaceHeld(expr_, op); }

  void Exec() override;

protected:
  void Prepare() override;

private:
  TWeakRef<TKelOperator> expr_;
  TKelOperator* expr_ptr_ = nullptr;
};

class TCaseLine : public TKelLine {
  ULMAR_CLASS(TCaseLine, TKelLine)

  TKelOperator* GetExp() const { return expr_.Get(); }
  void SetExp(TKelOperator* op) { ReplaceHeld(expr_, op); }
  TEntity* GetCaseList();   // the label values, created on first use
  TEntity* GetBlockList();  // the branches, parallel to the labels
  // At or beyond the end append; else replace the item there and free it.
  void SetCaseItem(int index, TTypeElement* value);
  void SetBlockItem(int index, TKelLine* line);
  TKelLine* GetBlockItem(int index);
  TKelLine* GetElseBlock() const { return else_.Get(); }
  void SetElseBlock(TKelLine* line) { ReplaceHeld(else_, line); }

  void Exec() override;

protected:
  void Prepare() override;

private:
  TWeakRef<TKelOperator> expr_;
  TWeakRef<TEntity> cases_;
  TWeakRef<TEntity> branches_;
  TWeakRef<TKelLine> else_;
  TKelOperator* expr_ptr_ = nullptr;
  TKelLine* else_ptr_ = nullptr;
  std::vector<TKelValue> labels_;
  std::vector<TKelLine*> branch_ptrs_;
};

// TRY ... END: a run-time error of a statement ends the block silently.
class TProtectBlock : public TKelBlock {
  ULMAR_CLASS(TProtectBlock, TKelBlock)

  void Exec() override;
};

}  // namespace ulmar
