#pragma once
// The statements of the block-structured language, its blocks, routines and the program.
// All blocks of one program share one value stack; a block's variables start at its frame
// base, which each activation sets on entry and gives back on exit, so recursion keeps the
// caller's variables. A block left by an error takes its variables off the stack.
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
  virtual void DoIt() {}
};

class TKelBlock : public TKelLine {
  ULMAR_CLASS(TKelBlock, TKelLine)

  int32_t FrameBase = 0;

  // Beyond the stack the value itself is appended; else the slot takes it by its own type.
  virtual void SetVariable(int index, TElement* value);
  virtual TTypeElement* GetVariable(int index);
  virtual void SetStack(TOwnerEntity* stack);
  virtual TOwnerEntity* GetStack();  // the block's own one when none was given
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

  void DoIt() override;

protected:
  // Runs the body as one activation: the frame base comes back afterwards, and when the
  // body raises the stack is cut back to where it stood.
  template <class Body>
  void Activate(Body body) {
    const int32_t base = FrameBase;
    const int start = GetStack()->ElementsCount();
    try {
      body();
    } catch (...) {
      TruncateStack(start);
      FrameBase = base;
      throw;
    }
    FrameBase = base;
  }
  void RunLines();
  // Frees the topmost slots until `count` remain.
  virtual void TruncateStack(int count);
  // A new unowned slot for the description.
  virtual TTypeElement* NewSlot(int index);

private:
  TWeakRef<TNameEntity> lines_;
  TWeakRef<TNameEntity> var_infos_;
  TWeakRef<TOwnerEntity> stack_;
};

class TKelProc : public TKelBlock {
  ULMAR_CLASS(TKelProc, TKelBlock)

  int32_t Calls = 0;  // by-reference parameters, in slots 0 to Calls - 1

  TNameEntity* GetSubProcs();  // "Podprocedury", created on first use
  // The arguments of the call about to run (not owned).
  void SetActualParams(TEntity* params) { actual_params_ = params; }
  virtual void ReadParameters();
  // A function's result of its last call, handed over to the caller; none here.
  virtual TTypeElement* GetFuncResult() { return nullptr; }

  void DoIt() override;
  void BeforeDestruction() override;

  static void DescribeProperties(PropertyBuilder<TKelProc>& b);

protected:
  TTypeElement* NewSlot(int index) override;  // by-reference slots are references
  // Just before the variables go.
  virtual void Finish() {}

private:
  TWeakRef<TNameEntity> sub_procs_;
  TWeakRef<TEntity> actual_params_;
  int32_t caller_frame_base_ = 0;
};

class TKelFunc : public TKelProc {
  ULMAR_CLASS(TKelFunc, TKelProc)

  TTypeElement* GetFuncResult() override;
  void BeforeDestruction() override;

protected:
  void Finish() override;  // a copy of RESULT (slot Calls) becomes the result

private:
  TTypeElement* result_ = nullptr;
};

class TKelProgram : public TKelProc {
  ULMAR_CLASS(TKelProgram, TKelProc)

  // Programs run on the caller's thread; there is never a thread to pause.
  bool GetRunning() const { return false; }
  // The number of the run-time error that ended the last run, 0 when it ran to its end:
  // HandleError only reports it, so that a caller can still tell a failed run.
  int32_t LastError = 0;
  void SetOnEnd(std::function<void()> event) { on_end_ = std::move(event); }

  virtual void HandleError(const TRunTimeError& error);  // a message box
  virtual void Run();
  virtual void CleanUp();
  virtual void Pause() {}
  virtual void Continue() {}
  virtual void Terminate() {}

  void DoIt() override { Run(); }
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

  void DoIt() override;

private:
  TWeakRef<TVariable> left_;
  TWeakRef<TKelOperator> expr_;
};

class TExprLine : public TKelLine {
  ULMAR_CLASS(TExprLine, TKelLine)

  TKelOperator* GetKelOperator() const { return op_.Get(); }
  void SeTKelOperator(TKelOperator* op) { ReplaceHeld(op_, op); }

  void DoIt() override;

private:
  TWeakRef<TKelOperator> op_;
};

class TIfLine : public TKelLine {
  ULMAR_CLASS(TIfLine, TKelLine)

  TKelOperator* GetExpr() const { return expr_.Get(); }
  void SetExpr(TKelOperator* op) { ReplaceHeld(expr_, op); }
  TKelLine* GetThenBlock() const { return then_.Get(); }
  void SetThenBlock(TKelLine* line) { ReplaceHeld(then_, line); }
  TKelLine* GetElseBlock() const { return else_.Get(); }
  void SetElseBlock(TKelLine* line) { ReplaceHeld(else_, line); }

  void DoIt() override;

private:
  TWeakRef<TKelOperator> expr_;
  TWeakRef<TKelLine> then_;
  TWeakRef<TKelLine> else_;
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

  void DoIt() override;

private:
  TWeakRef<TKelLine> body_;
  TWeakRef<TNormalVariable> var_;
  TWeakRef<TKelOperator> start_;
  TWeakRef<TKelOperator> end_;
};

class TWhileLine : public TKelLine {
  ULMAR_CLASS(TWhileLine, TKelLine)

  TKelOperator* GetExpr() const { return expr_.Get(); }
  void SetExpr(TKelOperator* op) { ReplaceHeld(expr_, op); }
  TKelLine* GetBlock() const { return body_.Get(); }
  void SetBlock(TKelLine* line) { ReplaceHeld(body_, line); }

  void DoIt() override;

private:
  TWeakRef<TKelOperator> expr_;
  TWeakRef<TKelLine> body_;
};

// REPEAT ... UNTIL: its statements are the block's list; it has no variables of its own.
class TRepeatline : public TKelBlock {
  ULMAR_CLASS(TRepeatline, TKelBlock)

  TKelOperator* GetExpr() const { return expr_.Get(); }
  void SetExpr(TKelOperator* op) { ReplaceHeld(expr_, op); }

  void DoIt() override;

private:
  TWeakRef<TKelOperator> expr_;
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

  void DoIt() override;

private:
  TWeakRef<TKelOperator> expr_;
  TWeakRef<TEntity> cases_;
  TWeakRef<TEntity> branches_;
  TWeakRef<TKelLine> else_;
};

// TRY ... END: a run-time error of a statement ends the block silently.
class TProtectBlock : public TKelBlock {
  ULMAR_CLASS(TProtectBlock, TKelBlock)

  void DoIt() override;
};

}  // namespace ulmar
