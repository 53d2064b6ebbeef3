/*
 * Reports the run of a debug program to its observer element. The program builds a message for
 * each event and gives it to Notify, while a breakpoint goes to DeliverDirectly itself. Either way
 * the message is taken over, so a sender must not touch it afterwards.
 */
#include "script/block/kel_debug.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TKelBreakPoint, "language")
ULMAR_DEFINE_CLASS(TLineMessage, "language")
ULMAR_DEFINE_CLASS(TErrorMessage, "language")
ULMAR_DEFINE_CLASS(TDBKelBlock, "language")
ULMAR_DEFINE_CLASS(TDBKelProc, "language")
ULMAR_DEFINE_CLASS(TDBKelFunc, "language")
ULMAR_DEFINE_CLASS(TDBProtectBlock, "language")
ULMAR_DEFINE_CLASS(TDBAssignLine, "language")
ULMAR_DEFINE_CLASS(TDBRepeatLine, "language")
ULMAR_DEFINE_CLASS(TDBExprLine, "language")
ULMAR_DEFINE_CLASS(TDBIfLine, "language")
ULMAR_DEFINE_CLASS(TDBForLine, "language")
ULMAR_DEFINE_CLASS(TDBWhileLine, "language")
ULMAR_DEFINE_CLASS(TDBCaseLine, "language")
ULMAR_DEFINE_CLASS(TDBKelProgram, "language")

void TLineMessage::DescribeProperties(PropertyBuilder<TLineMessage>& b) {
  b.Integer("LineNum", &TLineMessage::LineNum, &TLineMessage::LineNum);
}

void TErrorMessage::DescribeProperties(PropertyBuilder<TErrorMessage>& b) {
  b.Integer("LineNum", &TErrorMessage::LineNum, &TErrorMessage::LineNum);
}

void DeliverDirectly(TUlmarMessage* message, TElement* receiver) {
  if (!message) return;
  if (!receiver) {
    message->Free();
    return;
  }
  message->Receiver = receiver;
  bool handled = false;
  try {
    receiver->HandleMessage(message, handled);
  } catch (...) {
    if (message) message->Free();
    throw;
  }
  if (message) message->Free();
}

namespace {
template <class M>
M* NewMessage(int32_t kind, TElement* sender) {
  M* message = New<M>();
  message->Message = kind;
  message->Sender = sender;
  return message;
}
}  // namespace

void TKelBreakPoint::Pause() {
  TDBKelProgram* program = Program.Get();
  if (!program) return;
  // Goes past Notify, which would replace the breakpoint in Sender by the program. The observer
  // hears of the stop before the program pauses.
  if (TElement* observer = program->GetObserver()) {
    auto* message = NewMessage<TLineMessage>(tm_BreakpointReached, this);
    message->LineNum = LineNumber;
    DeliverDirectly(message, observer);
  }
  program->Pause();
}

// ---- the debug program

void TDBKelProgram::Notify(TUlmarMessage* message) {
  TElement* observer = observer_.Get();
  // Callers build their message without asking for an observer first, so it is freed here when
  // nobody listens.
  if (!observer) {
    message->Free();
    return;
  }
  message->Sender = this;
  DeliverDirectly(message, observer);
}

TEntity* TDBKelProgram::GetBPList() { return HeldChild<TEntity>(breakpoints_); }

void TDBKelProgram::SetBPList(TEntity* list) { ReplaceHeld(breakpoints_, list); }

int TDBKelProgram::GetBPNumber() { return GetBPList()->ElementsCount(); }

TKelBreakPoint* TDBKelProgram::GetBPoint(int index) {
  TEntity* list = GetBPList();
  return index >= 0 && index < list->ElementsCount()
             ? dynamic_cast<TKelBreakPoint*>(list->Get(index))
             : nullptr;
}

void TDBKelProgram::Run() {
  Notify(NewMessage<TUlmarMessage>(tm_KEL, this));
  TKelProgram::Run();
}

void TDBKelProgram::HandleError(const TRunTimeError& error) {
  // The base version is not called, so neither the message box nor ErrorReport hears of the error.
  auto* message = NewMessage<TErrorMessage>(tm_RunTimeError, this);
  message->LineNum = error.Line;
  message->Text = error.Message();
  Notify(message);
}

void TDBKelProgram::Continue() {
  Notify(NewMessage<TUlmarMessage>(tm_ProgramContinues, this));
  TKelProgram::Continue();
}

void TDBKelProgram::CleanUp() {
  // Sent while the variables are still on the stacks, so the observer can still read them.
  Notify(NewMessage<TUlmarMessage>(tm_ProgramEnded, this));
  TKelProgram::CleanUp();
}

// Passes over the version in TNameStackBlock: TruncateStack(0) is virtual and empties the value
// and name stacks alike, after which that version would still try to drop VarCount() names.
void TDBKelProgram::DestroyVarsInStack() { TKelProgram::DestroyVarsInStack(); }

}  // namespace ulmar
