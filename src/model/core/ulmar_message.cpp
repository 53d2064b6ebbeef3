/*
 * Makes element messages and moves them through the application's queue or its send hook. The
 * carrier holds the message's handle rather than its address, so the element is looked up again on
 * arrival and is simply not found once destroyed. Post leaves the message to the queue, while Send
 * delivers it and then frees what remains. Sent messages, discarded ones and data marked for
 * destruction all end in FreeUnlessHeld.
 */
#include "model/core/ulmar_message.h"

#include <time.h>

#include <ctime>

#include "platform/application/application.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TUlmarMessage, "e_message")
ULMAR_DEFINE_CLASS(TUlmarTextMessage, "e_message")

namespace {

TElement* ElementOf(const TWeakRef<TElement>& ref) { return ref.Get(); }

// A handle of 0 means that no reference was given, so a message without a receiver is not dead; a
// handle whose element is gone is.
bool Dead(const TWeakRef<TElement>& ref) { return ref.Handle() != 0 && !ref.Get(); }

// A message that a container still lists is left to that container.
void FreeUnlessHeld(TElement* element) {
  // Null is accepted, and an element already being destroyed is passed over, so that nested
  // destruction does not free it twice.
  if (element && !element->Destroying() && !element->HeldByContainers()) element->Free();
}

// Days from 1 January 1970 of a proleptic Gregorian date.
long DaysFromCivil(long y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day last. 1 January 1970 becomes year 1969
  // with era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 gives 0.
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long>(doe) - 719468;
}

constexpr long kDaysFrom1899To1970 = 25569;

}  // namespace

TDateTime MessageClock(bool coarse) {
  timespec now{};
  clock_gettime(coarse ? CLOCK_REALTIME_COARSE : CLOCK_REALTIME, &now);
  const std::time_t seconds = now.tv_sec;
  // The local calendar is looked up once a second, not each time.
  thread_local std::time_t cached_seconds = -1;
  thread_local double cached_days = 0, cached_second_ms = 0;
  if (seconds != cached_seconds) {
    std::tm local{};
    localtime_r(&seconds, &local);
    cached_days = static_cast<double>(
        DaysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) + kDaysFrom1899To1970);
    cached_second_ms = ((local.tm_hour * 60.0 + local.tm_min) * 60.0 + local.tm_sec) * 1000.0;
    cached_seconds = seconds;
  }
  // Whole milliseconds only, the rest is cut off. At 06:00:00.000 on 1 January 1970 local time the
  // result is 25569 + 21600000 / 86400000 = 25569.25.
  const long ms = now.tv_nsec / 1000000;
  const double dayMs = cached_second_ms + (ms < 0 ? 0 : ms);
  return cached_days + dayMs / 86400000.0;
}

void TUlmarMessage::DescribeProperties(PropertyBuilder<TUlmarMessage>& b) {
  b.Integer("Message", &TUlmarMessage::Message, &TUlmarMessage::Message);
  b.Element<TElement>(
      "Sender", [](TUlmarMessage& m) { return ElementOf(m.Sender); },
      [](TUlmarMessage& m, TElement* e) { m.Sender = e; });
  b.Element<TElement>(
      "Receiver", [](TUlmarMessage& m) { return ElementOf(m.Receiver); },
      [](TUlmarMessage& m, TElement* e) { m.Receiver = e; });
  b.Element<TElement>(
      "Data", [](TUlmarMessage& m) { return ElementOf(m.Data); },
      [](TUlmarMessage& m, TElement* e) { m.Data = e; });
  b.Boolean("KillData", &TUlmarMessage::KillData, &TUlmarMessage::KillData).Default(0);
  b.Float<double>("Time", &TUlmarMessage::Time, &TUlmarMessage::Time).TypeName("TDateTime");
  b.Integer("PostIt", nullptr, &TUlmarMessage::DoPostIt).Command();
  b.Integer("SendIt", nullptr, &TUlmarMessage::DoSendIt).Command();
}

void TUlmarTextMessage::DescribeProperties(PropertyBuilder<TUlmarTextMessage>& b) {
  b.String("Text", &TUlmarTextMessage::Text, &TUlmarTextMessage::Text);
}

void TUlmarMessage::Init(int32_t code, TElement* sender, TElement* receiver, TElement* data,
                         bool killData) {
  Message = code;
  Sender = sender;
  Receiver = receiver;
  Data = data;
  KillData = killData;
  // Time was stamped as the message was made.
}

TUlmarMessage* TUlmarMessage::Create(int32_t code, TElement* sender, TElement* receiver,
                                     TElement* data, bool killData) {
  auto* message = New<TUlmarMessage>();
  message->Init(code, sender, receiver, data, killData);
  return message;
}

TUlmarTextMessage* TUlmarTextMessage::Create(int32_t code, TElement* sender, TElement* receiver,
                                             const std::string& text) {
  auto* message = New<TUlmarTextMessage>();
  message->Init(code, sender, receiver, nullptr, false);
  message->Text = text;
  return message;
}

void TUlmarMessage::Post() {
  Application().Queue().Post(
      TAppMessage{ElementMessageId, ElementMessageTag, static_cast<intptr_t>(Handle())},
      &DiscardElementMessage);
}

void TUlmarMessage::Send() {
  // Delivered through the world's hook like a queued message; whatever is left of it
  // afterwards is freed here, so that a sent message never leaks.
  const THandle handle = Handle();
  // The handler may destroy this message, so after the call only the local handle is used and no
  // member is touched.
  Application().SendMessage(ElementMessageId, ElementMessageTag, handle);
  FreeUnlessHeld(ElementByHandle(handle));
}

void TUlmarMessage::DoPostIt(int32_t code) {
  if (code != 0) Message = code;
  Post();
}

void TUlmarMessage::DoSendIt(int32_t code) {
  if (code != 0) Message = code;
  Send();
}

bool TUlmarMessage::HasDeadReference() const {
  return Dead(Sender) || Dead(Receiver) || Dead(Data);
}

void TUlmarMessage::BeforeDestruction() {
  if (KillData) {
    TElement* data = Data.Get();
    // Cleared before the data is freed, so that coming here again finds nothing more to destroy. A
    // message that is its own data is already on its way out and is not freed again.
    Data = nullptr;
    if (data != this) {
      try {
        FreeUnlessHeld(data);
      } catch (...) {
        // Destroying the data may fail; the message goes all the same.
      }
    }
  }
  inherited::BeforeDestruction();
}

TUlmarMessage* CarriedElementMessage(const TAppMessage& message) {
  if (message.Msg != ElementMessageId || message.WParam != ElementMessageTag) return nullptr;
  // Checked before the cast, since narrowing to 32 bits could turn a foreign value into a valid
  // handle: 4294967301 would become 5.
  if (message.LParam < INT32_MIN || message.LParam > INT32_MAX) return nullptr;
  TElement* element = ElementByHandle(static_cast<THandle>(message.LParam));
  return element && element->Is<TUlmarMessage>() ? static_cast<TUlmarMessage*>(element) : nullptr;
}

size_t PurgeElementMessages(const TElement* element) {
  // Without this test null would equal every empty or dead reference below, and messages that
  // merely lack a receiver or data would be dropped.
  if (!element) return 0;
  return Application().Queue().DropPosted([element](const TAppMessage& carrier) {
    const TUlmarMessage* message = CarriedElementMessage(carrier);
    return message && (message->Sender.Get() == element || message->Receiver.Get() == element ||
                       message->Data.Get() == element);
  });
}

void DiscardElementMessage(const TAppMessage& message) {
  // A carrier without a live message yields null, which FreeUnlessHeld ignores; a failing
  // destruction does not reach the queue.
  try {
    FreeUnlessHeld(CarriedElementMessage(message));
  } catch (...) {
  }
}

}  // namespace ulmar
