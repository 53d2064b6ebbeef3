#pragma once
// The debugger back end for programs compiled with the debug switch: the breakpoint
// manager keeps the source lines to stop at and places breakpoints on the statements
// compiled from them; the watch manager copies the current values of named variables.
// Both take the program as their input; with any other input they do nothing.
#include <string>

#include "model/tools/technology.h"
#include "model/values/value_lists.h"
#include "script/block/kel_debug.h"

namespace ulmar {

class TBreakpointManager : public TTechnology {
  ULMAR_CLASS(TBreakpointManager, TTechnology)

  void SetInput(TElement* element) override;
  TDBKelProgram* Program() const;

  // 0-based source lines, ascending, each once; created on first use.
  virtual TIntegerListElement* GetNumbers();
  // Takes the list over in place of the current one; the list held already stays.
  virtual void SetNumbers(TIntegerListElement* list);
  virtual void SetNextNum(int32_t line);
  virtual int32_t GetNumberCount();
  virtual int32_t GetLineNum(int index);
  virtual void SetLineNumber(int index, int32_t line);
  virtual bool IsInList(int32_t line);
  virtual void DeleteLineNUmber(int32_t line);
  // Whether the index's line carries a breakpoint of the program.
  virtual bool IsValidBreakPoint(int index);
  virtual void AddBreakPoint(int32_t line);
  virtual void DeleteBreakPoint(int32_t line);
  // Replaces the program's breakpoints with those of the list.
  void DoIt() override;

  // The first statement or block compiled from the line, depth first from the program,
  // nested routines included; none for the program itself.
  TKelLine* FindLine(int32_t line);

  static void DescribeProperties(PropertyBuilder<TBreakpointManager>& b);

private:
  void Clear(TKelLine* target);

  TWeakRef<TDBKelProgram> program_;
  TWeakRef<TIntegerListElement> numbers_;
};

class TWatchManager : public TTechnology {
  ULMAR_CLASS(TWatchManager, TTechnology)

  void SetInput(TElement* element) override;

  virtual TStringListElement* GetWatches();  // created on first use
  // Takes the list over in place of the current one; the list held already stays.
  virtual void SetWatches(TStringListElement* list);
  // A copy of the innermost variable's current value, the caller's; none without one.
  virtual TTypeElement* GetVarValue(const std::string& name);
  // Output: an entity holding a value copy per watch that has a value; none without
  // watches.
  void DoIt() override;

private:
  TWeakRef<TDBKelProgram> program_;
  TWeakRef<TStringListElement> watches_;
  TWeakRef<TEntity> values_;
};

}  // namespace ulmar
