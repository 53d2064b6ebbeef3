#pragma once
// Element messages: small elements that carry a kind code, a sender, a receiver and an
// optional data element. They are posted to the application's queue and delivered later by
// the world to the receiver's HandleMessage (the main tool's when there is no receiver).
//
// Sender, receiver and data are weak references: a message outliving one of them is dropped
// rather than delivered. A posted message belongs to the queue; whoever takes it out frees it.
#include <cstdint>
#include <string>

#include "model/classes/class_definition.h"
#include "model/core/element.h"
#include "model/core/message_kinds.h"

namespace ulmar {

// The platform's floating date-time: days since 30 December 1899, the time of day as the
// fraction.
using TDateTime = double;

// The local date and time now. Coarse, it is read from the clock the system keeps at its
// timer tick (a few milliseconds apart), which costs a fraction of the fine one: every
// message is stamped, and tools post one for each element they walk.
TDateTime MessageClock(bool coarse = false);

class TUlmarMessage : public TElement {
  ULMAR_CLASS(TUlmarMessage, TElement)

  TWeakRef<TElement> Sender;
  TWeakRef<TElement> Receiver;  // none: the main tool
  int32_t Message = 0;
  TWeakRef<TElement> Data;
  bool KillData = false;  // destroying the message destroys Data too
  TDateTime Time = MessageClock(true);

  // A new message; `killData` sets KillData.
  static TUlmarMessage* Create(int32_t code, TElement* sender, TElement* receiver, TElement* data,
                               bool killData);

  // Gives the message to the queue (asynchronous).
  void Post();
  // Delivers the message at once through the application's message hook and frees it.
  void Send();
  // A non-zero code first becomes the message's kind.
  void DoPostIt(int32_t code);
  void DoSendIt(int32_t code);

  // A reference that was given but whose element no longer lives.
  bool HasDeadReference() const;

  void BeforeDestruction() override;

  static void DescribeProperties(PropertyBuilder<TUlmarMessage>& b);

protected:
  void Init(int32_t code, TElement* sender, TElement* receiver, TElement* data, bool killData);
};

class TUlmarTextMessage : public TUlmarMessage {
  ULMAR_CLASS(TUlmarTextMessage, TUlmarMessage)

  std::string Text;

  static TUlmarTextMessage* Create(int32_t code, TElement* sender, TElement* receiver,
                                   const std::string& text);

  const std::string& GetMessageText() const { return Text; }
  void SetMessageText(const std::string& text) { Text = text; }

  static void DescribeProperties(PropertyBuilder<TUlmarTextMessage>& b);
};

// The element message that an application message carries, when it carries a live one.
TUlmarMessage* CarriedElementMessage(const TAppMessage& message);
// Drops the queued messages that name the element as sender, receiver or data (an element
// about to be destroyed); how many.
size_t PurgeElementMessages(const TElement* element);
// Frees the element message of a carrier that the queue drops undelivered.
void DiscardElementMessage(const TAppMessage& message);

}  // namespace ulmar
