#pragma once
// The debug twins of the statements and blocks: each knows its source line, may carry a
// breakpoint, and stamps its line into any language error that passes it (the innermost
// one wins). Debug blocks keep the variables' display names on a name stack beside the
// value stack. A debug program tells its observer element (the debugger) what happens by
// calling its HandleMessage directly; with no observer nothing is sent.
#include <cstdint>
#include <string>

#include "model/core/name_element.h"
#include "model/core/ulmar_message.h"
#include "script/block/kel_lines.h"

namespace ulmar {

class TDBKelProgram;

class TKelBreakPoint : public TOwnerElement {
  ULMAR_CLASS(TKelBreakPoint, TOwnerElement)

  bool Active = true;
  int32_t LineNumber = 0;
  TWeakRef<TKelLine> Line;
  TWeakRef<TDBKelProgram> Program;

  // Tells the observer (kind 86) and pauses the program.
  virtual void Pause();
};

class TLineMessage : public TUlmarMessage {
  ULMAR_CLASS(TLineMessage, TUlmarMessage)

  int32_t LineNum = 0;

  static void DescribeProperties(PropertyBuilder<TLineMessage>& b);
};

class TErrorMessage : public TUlmarTextMessage {
  ULMAR_CLASS(TErrorMessage, TUlmarTextMessage)

  int32_t LineNum = 0;

  static void DescribeProperties(PropertyBuilder<TErrorMessage>& b);
};

// Calls the receiver's HandleMessage with the message and frees it afterwards.
void DeliverDirectly(TUlmarMessage* message, TElement* receiver);

// The name stack of a debug block: "NameSTACK" and the block's name, shared along the
// blocks of a program like the value stack.
template <class Plain>
class TNameStackBlock : public Plain {
public:
  void SetNameStack(TStringListElement* names) override { this->ReplaceHeld(names_, names); }
  TStringListElement* GetNameStack() override {
    if (TStringListElement* names = names_.Get()) return names;
    auto* names = New<TStringListElement>();
    names->SetName("NameSTACK" + this->GetName());
    this->AddElement(names);
    names_ = names;
    return names;
  }
  void CreateVarsInStack() override {
    Plain::CreateVarsInStack();
    const int count = this->VarCount();
    for (int i = 0; i < count; ++i) this->NewDBVarName(this->GetVarDBInfoName(i));
  }
  void DestroyVarsInStack() override {
    Plain::DestroyVarsInStack();
    for (int i = this->VarCount(); i > 0; --i) this->ClearLastDBVarName();
  }

protected:
  void TruncateStack(int count) override {
    Plain::TruncateStack(count);
    TStringListElement* names = GetNameStack();
    while (names->ElementsCount() > count) this->ClearLastDBVarName();
  }

private:
  TWeakRef<TStringListElement> names_;
};

// A statement's source line and breakpoint, and the stamping of errors.
template <class Plain>
class TDebugLine : public Plain {
public:
  TKelBreakPoint* GetBreakPoint() override { return breakpoint_.Get(); }
  // The statement's hold on the previous breakpoint is let go.
  void SetBreakPoint(TKelBreakPoint* point) override { this->ReplaceHeld(breakpoint_, point); }
  int32_t GetSourceLine() const override { return source_line_; }
  void SetSourceLine(int32_t line) override { source_line_ = line; }

  void Exec() override {
    try {
      TKelBreakPoint* point = breakpoint_.Get();
      if (point && point->Active) point->Pause();
      Plain::Exec();
    } catch (TLangError& error) {
      if (error.Line < 0) error.Line = source_line_;
      throw;
    }
  }

private:
  TWeakRef<TKelBreakPoint> breakpoint_;
  int32_t source_line_ = -1;
};

#define ULMAR_DEBUG_TWIN(Name, Twin, Plain) \
  class Name : public Twin {                \
    ULMAR_CLASS(Name, Plain)                \
  };

ULMAR_DEBUG_TWIN(TDBKelBlock, TDebugLine<TNameStackBlock<TKelBlock>>, TKelBlock)
ULMAR_DEBUG_TWIN(TDBKelProc, TDebugLine<TNameStackBlock<TKelProc>>, TKelProc)
ULMAR_DEBUG_TWIN(TDBKelFunc, TDebugLine<TNameStackBlock<TKelFunc>>, TKelFunc)
ULMAR_DEBUG_TWIN(TDBProtectBlock, TDebugLine<TNameStackBlock<TProtectBlock>>, TProtectBlock)
ULMAR_DEBUG_TWIN(TDBAssignLine, TDebugLine<TAssignLine>, TAssignLine)
ULMAR_DEBUG_TWIN(TDBRepeatLine, TDebugLine<TRepeatline>, TRepeatline)
ULMAR_DEBUG_TWIN(TDBExprLine, TDebugLine<TExprLine>, TExprLine)
ULMAR_DEBUG_TWIN(TDBIfLine, TDebugLine<TIfLine>, TIfLine)
ULMAR_DEBUG_TWIN(TDBForLine, TDebugLine<TForLine>, TForLine)
ULMAR_DEBUG_TWIN(TDBWhileLine, TDebugLine<TWhileLine>, TWhileLine)
ULMAR_DEBUG_TWIN(TDBCaseLine, TDebugLine<TCaseLine>, TCaseLine)

#undef ULMAR_DEBUG_TWIN

class TDBKelProgram : public TNameStackBlock<TKelProgram> {
  ULMAR_CLASS(TDBKelProgram, TKelProgram)

  // The debugger back end that hears of the run; none when nobody watches.
  TElement* GetObserver() const { return observer_.Get(); }
  void SetObserver(TElement* observer) { observer_ = observer; }

  int32_t GetSourceLine() const override { return source_line_; }
  void SetSourceLine(int32_t line) override { source_line_ = line; }

  virtual TEntity* GetBPList();  // created on first use
  virtual void SetBPList(TEntity* list);
  virtual int GetBPNumber();
  virtual TKelBreakPoint* GetBPoint(int index);

  void Run() override;                                    // 83, then the run
  void HandleError(const TRunTimeError& error) override;  // 85 instead of a box
  void Continue() override;                               // 88
  void CleanUp() override;                                // 84
  void DestroyVarsInStack() override;                     // both stacks whole

  // A message of the kind from the program to the observer; nothing without one.
  void Notify(TUlmarMessage* message);

private:
  TWeakRef<TElement> observer_;
  int32_t source_line_ = -1;
  TWeakRef<TEntity> breakpoints_;
};

}  // namespace ulmar
