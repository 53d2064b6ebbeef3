/*
 * Shows protocol lines in a window and turns progress messages into a state that can be read at
 * any time. The monitor does no drawing; it records what the messages report.
 */
#include "shell/main/protocol_devices.h"

#include "model/core/message_kinds.h"
#include "platform/gui/controls.h"
#include "shell/forms/ulmar_forms.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TMemoFormDevice, "protocol")
ULMAR_DEFINE_CLASS(TProgressMonitor, "protocol")

void TMemoFormDevice::CreateForm() {
  // The inherited call comes first because the memo takes Form() as its owner and parent.
  inherited::CreateForm();
  SetCaption("Protokol");
  memo_ = new TMemo(Form());
  memo_->SetParent(Form());
  memo_->SetAlign(TAlign::alClient);
  memo_->ReadOnly = true;
  memo_->ScrollBars = TScrollStyle::ssBoth;
  // Long lines stay on one row and are reached with the horizontal scroll bar.
  memo_->WordWrap = false;
}

void TMemoFormDevice::AddLine(const std::string& line) {
  // Before CreateForm has made the memo, a line is dropped and the window stays as it was.
  if (!memo_) return;
  memo_->AddLine(line);
  SetVisible(true);
}

std::vector<std::string> TMemoFormDevice::Lines() const {
  return memo_ ? memo_->Lines() : std::vector<std::string>{};
}

void TProgressMonitor::DescribeProperties(PropertyBuilder<TProgressMonitor>& b) {
  b.String(
       "Text", [](TProgressMonitor& m) { return m.ProgressState.Text; }, nullptr)
      .StoredNever();
  b.Integer(
       "Progress", [](TProgressMonitor& m) { return m.ProgressState.Progress; }, nullptr)
      .StoredNever();
}

// The inherited handler goes first, and a message it has handled or cleared is not counted here.
void TProgressMonitor::HandleMessage(TUlmarMessage*& message, bool& handled) {
  inherited::HandleMessage(message, handled);
  if (handled || !message) return;
  auto* progress = ElementAs<TProgressMessage>(message);
  auto* text = ElementAs<TUlmarTextMessage>(message);
  TProgressState& state = ProgressState;
  switch (message->Message) {
    case tm_StartProgress:
      // Starting from a fresh state drops the text and numbers of the previous run, even when the
      // message carries no range.
      state = TProgressState{};
      state.Active = true;
      if (progress) {
        state.ProcessName = progress->ProcessName;
        state.MinProgress = progress->MinProgress;
        state.MaxProgress = progress->MaxProgress;
        state.Progress = progress->MinProgress;
      }
      break;
    case tm_Progress:
      if (progress) state.Progress = progress->Progress;
      break;
    case tm_MaxProgress:
      if (progress) state.MaxProgress = progress->MaxProgress;
      break;
    // Text and numbers stay readable after the end.
    case tm_EndProgress: state.Active = false; break;
    case tm_ProgressText:
      if (text) state.Text = text->Text;
      break;
    // Other kinds leave here, neither counted nor marked as handled.
    default: return;
  }
  ++Messages;
  handled = true;
}

}  // namespace ulmar
