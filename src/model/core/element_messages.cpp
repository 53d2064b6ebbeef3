// The element's message operations: posting, sending and offering messages to owners.
#include <vector>

#include "model/core/element.h"
#include "model/core/entity.h"
#include "model/core/owner_entity.h"
#include "model/core/ulmar_message.h"
#include "platform/application/user_service.h"
#include "platform/numbers/float_text.h"

namespace ulmar {
namespace {

// The owners as they are now: handlers may change the owner list while messages go out.
std::vector<TWeakRef<TEntity>> OwnersNow(TElement& element) {
  // Taken by index and kept as weak references, so an owner destroyed after the copy reads as null
  // from Get() and is skipped by the loops below. Empty owner slots are left out.
  std::vector<TWeakRef<TEntity>> owners;
  const int count = element.GetOwnersCount();
  for (int i = 0; i < count; ++i)
    if (TEntity* owner = element.GetOwnerEntity(i)) owners.emplace_back(owner);
  return owners;
}

}  // namespace

void TElement::PostMsg(int32_t code, TElement* receiver, TElement* data, bool killData) {
  TUlmarMessage::Create(code, this, receiver, data, killData)->Post();
}

void TElement::SendMsg(int32_t code, TElement* receiver, TElement* data, bool killData) {
  TUlmarMessage::Create(code, this, receiver, data, killData)->Send();
}

void TElement::PostTextMsg(int32_t code, const std::string& text, TElement* receiver) {
  TUlmarTextMessage::Create(code, this, receiver, text)->Post();
}

void TElement::PostMsgToOwners(int32_t code, TElement* data, bool killData) {
  // One message per owner still alive, all carrying the same data pointer and killData flag.
  for (const TWeakRef<TEntity>& owner : OwnersNow(*this))
    if (TEntity* receiver = owner.Get()) PostMsg(code, receiver, data, killData);
}

void TElement::SendMsgToOwners(int32_t code, TElement* data, bool killData) {
  // Taken before the first send: once a handler has freed the sender, this may no longer be used,
  // but the handle can still be looked up. The return below keeps the next SendMsg off a dead
  // object.
  const THandle self = Handle();
  for (const TWeakRef<TEntity>& owner : OwnersNow(*this)) {
    TEntity* receiver = owner.Get();
    if (!receiver) continue;
    SendMsg(code, receiver, data, killData);
    if (!ElementByHandle(self)) return;  // a handler freed the sender
  }
}

void TElement::PostTextMsgToOwners(int32_t code, const std::string& text) {
  for (const TWeakRef<TEntity>& owner : OwnersNow(*this))
    if (TEntity* receiver = owner.Get()) PostTextMsg(code, text, receiver);
}

void TElement::HandleMessage(TUlmarMessage*&, bool&) {}

void TElement::OwnersHandleMessage(TUlmarMessage*& message, bool& handled) {
  // With nobody to ask, the message ends here as handled.
  if (NoOwners()) {
    handled = true;
    return;
  }
  for (const TWeakRef<TEntity>& ref : OwnersNow(*this)) {
    TEntity* owner = ref.Get();
    // Handlers get the message by reference and may set it to null; the remaining owners are then
    // passed over.
    if (!owner || !message) continue;
    // Read before the call, as the catch below needs the code even if the handler cleared the
    // message.
    const int32_t code = message->Message;
    try {
      owner->HandleMessage(message, handled);
      if (handled) break;
    } catch (...) {
      // An owner that throws doesn't stop the round: the user sees the message code, and the next
      // owner is asked.
      User().MessageBox(IntToStr(code), MessageKind::Error, MessageButtons::Ok, "");
    }
  }
  // Also reached when no owner took the message, so the caller gets true in every case.
  handled = true;
}

void TEnvelopeEntity::HandleMessage(TUlmarMessage*& message, bool& handled) {
  TEntity* owner = Owner.Get();
  if (!owner || !message) return;
  // The receiver is rewritten before the call, so that the owner's handler finds itself there and
  // not the envelope. With no owner left, message and flag stay as they came.
  message->Receiver = owner;
  owner->HandleMessage(message, handled);
}

}  // namespace ulmar
