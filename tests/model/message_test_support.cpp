/*
 * TRecorder lets the inherited handler run first, then logs the message, runs Action and last
 * marks the listed codes as handled.
 */
#include "message_test_support.h"

#include <algorithm>

namespace ulmar::test {

ULMAR_DEFINE_CLASS(TRecorder, "message_test_support")

void TRecorder::HandleMessage(TUlmarMessage*& message, bool& handled) {
  handled = false;
  inherited::HandleMessage(message, handled);
  if (!message) return;
  if (Log)
    Log->push_back(
        {GetName(), message->Message, message->Receiver.Handle(), message->Sender.Handle()});
  if (Action) Action(message);
  // Tested again because Action gets the pointer by reference and may null it.
  if (message && std::find(Handles.begin(), Handles.end(), message->Message) != Handles.end())
    handled = true;
}

}  // namespace ulmar::test
