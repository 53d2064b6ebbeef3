/*
 * Turns messages into plain state that a program can read after the fact. HandleMessage offers
 * each message to the inherited handling first and then passes it by kind to an on_tm_ method.
 * Most of these read the content through the published properties of the message's class, by name,
 * so they need no knowledge of its C++ type.
 */
#include "model/world/basic_main_tool.h"

#include "model/core/message_kinds.h"
#include "model/core/ulmar_message.h"
#include "model/world/world.h"
#include "platform/application/application.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TBasicMainTool, "basic_main_tool")

namespace {

// A published integer of the message's class (the progress message of the tool framework
// adds them); false when the class has none.
bool ReadInteger(TElement& message, const char* name, int32_t& value) {
  // The name must match in letter case, and a property of another type is passed over. On false
  // the value stays untouched; the progress handlers ignore the result and rely on this to keep
  // the number they had.
  for (const PropInfo* p : message.ClassType()->Properties()) {
    if (p->Name != name || !p->HasGetter()) continue;
    const PropValue v = p->Get(message);
    if (const int32_t* i = std::get_if<int32_t>(&v)) {
      value = *i;
      return true;
    }
  }
  return false;
}

bool ReadText(TElement& message, const char* name, std::string& value) {
  for (const PropInfo* p : message.ClassType()->Properties()) {
    if (p->Name != name || !p->HasGetter()) continue;
    const PropValue v = p->Get(message);
    if (const std::string* s = std::get_if<std::string>(&v)) {
      value = *s;
      return true;
    }
  }
  return false;
}

}  // namespace

void TBasicMainTool::DescribeProperties(PropertyBuilder<TBasicMainTool>& b) {
  b.String("StatusText", &TBasicMainTool::StatusText, nullptr).StoredNever();
  b.Integer("ProtocolCount", &TBasicMainTool::GetProtocolCount, nullptr).StoredNever();
  b.Boolean("QuitRequested", &TBasicMainTool::QuitRequested, nullptr).StoredNever();
}

void TBasicMainTool::AfterConstruction() {
  inherited::AfterConstruction();
  TWorld* world = World ? World : CreateWorld();
  world->SetMainTool(this);
  InstallWorldHooks();
}

void TBasicMainTool::HandleMessage(TUlmarMessage*& message, bool& handled) {
  handled = false;
  inherited::HandleMessage(message, handled);
  // The inherited handling gets the pointer by reference and may clear it, so it is tested before
  // the kind is read.
  if (handled || !message) return;
  switch (message->Message) {
    case tm_QuitTask: on_tm_QuitTask(message, handled); break;
    case tm_Done: on_tm_Done(message, handled); break;
    case tm_AddToProtocol: on_tm_AddToProtocol(message, handled); break;
    case tm_StartProgress: on_tm_StartProgress(message, handled); break;
    case tm_Progress: on_tm_Progress(message, handled); break;
    case tm_MaxProgress: on_tm_MaxProgress(message, handled); break;
    case tm_EndProgress: on_tm_EndProgress(message, handled); break;
    case tm_ProgressText: on_tm_ProgressText(message, handled); break;
    case tm_ShowText: on_tm_ShowText(message, handled); break;
    case tm_Run: on_tm_Run(message, handled); break;
    default: break;
  }
}

void TBasicMainTool::on_tm_Run(TUlmarMessage*& message, bool& handled) {
  auto* text = dynamic_cast<TUlmarTextMessage*>(message);
  // A message of another class stays unhandled.
  if (!text) return;
  handled = true;
  if (OnRunScript)
    OnRunScript(text->Text, message->Sender.Get());
  else
    on_tm_AddToProtocol(message, handled);
}

void TBasicMainTool::on_tm_QuitTask(TUlmarMessage*&, bool& handled) {
  handled = true;
  // A refused quit still counts as handled, but leaves QuitRequested false and the application
  // running.
  if (!IsPossibleToQuit()) return;
  QuitRequested = true;
  Application().Terminate();
}

// No protocol device or progress monitor of its own to forget.
void TBasicMainTool::on_tm_Done(TUlmarMessage*&, bool& handled) { handled = true; }

void TBasicMainTool::on_tm_AddToProtocol(TUlmarMessage*& message, bool& handled) {
  std::string line;
  // Unlike the progress handlers, this one leaves a message without a Text property unhandled.
  if (!ReadText(*message, "Text", line)) return;
  handled = true;
  // Stored before the callback runs, so OnProtocol already finds the line in Protocol and in
  // ProtocolCount.
  Protocol.push_back(line);
  if (OnProtocol) OnProtocol(line);
}

void TBasicMainTool::on_tm_StartProgress(TUlmarMessage*& message, bool& handled) {
  handled = true;
  ++ProgressMessages;
  // Clears what the previous process left, its text included; a property the message lacks then
  // reads as 0 or empty. ProgressMessages lies outside this state and keeps counting across
  // processes.
  ProgressState = TProgressState{};
  ProgressState.Active = true;
  ReadText(*message, "ProcessName", ProgressState.ProcessName);
  ReadInteger(*message, "MinProgress", ProgressState.MinProgress);
  ReadInteger(*message, "MaxProgress", ProgressState.MaxProgress);
  // Must follow the reading of MinProgress: a range from 10 to 50 starts at 10.
  ProgressState.Progress = ProgressState.MinProgress;
}

void TBasicMainTool::on_tm_Progress(TUlmarMessage*& message, bool& handled) {
  handled = true;
  ++ProgressMessages;
  // Taken as sent, neither limited to the range nor dependent on Active.
  ReadInteger(*message, "Progress", ProgressState.Progress);
}

void TBasicMainTool::on_tm_MaxProgress(TUlmarMessage*& message, bool& handled) {
  handled = true;
  ++ProgressMessages;
  ReadInteger(*message, "MaxProgress", ProgressState.MaxProgress);
}

void TBasicMainTool::on_tm_EndProgress(TUlmarMessage*&, bool& handled) {
  handled = true;
  ++ProgressMessages;
  // The other fields keep their last values until the next start.
  ProgressState.Active = false;
}

void TBasicMainTool::on_tm_ProgressText(TUlmarMessage*& message, bool& handled) {
  handled = true;
  ++ProgressMessages;
  ReadText(*message, "Text", ProgressState.Text);
}

void TBasicMainTool::on_tm_ShowText(TUlmarMessage*& message, bool& handled) {
  handled = true;
  // Goes to StatusText, apart from the progress text, and is not counted in ProgressMessages.
  ReadText(*message, "Text", StatusText);
}

}  // namespace ulmar
