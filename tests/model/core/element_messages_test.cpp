/*
 * Checks the life of an element message: made, posted to the application's queue or sent at once,
 * handed to a receiver, then freed. Recorders append each delivery to a shared log, which the
 * tests read for order, codes and receivers. Whether a message was freed shows in
 * LiveElementCount: a test takes the count once its recorders exist and compares it again after
 * ProcessMessages, so the order of those steps matters. Messages passed straight to
 * OwnersHandleMessage stay with the test, which frees them itself. A second fixture puts one child
 * under three owners to test how messages travel upwards.
 */
#include <algorithm>
#include <cmath>
#include <ctime>
#include <stdexcept>

#include "message_test_support.h"
#include "model/world/basic_main_tool.h"

namespace ulmar::test {
namespace {

// Goes through the published properties of the element's actual class and gives null when none has
// the name, so callers assert the result before using it.
const PropInfo* Prop(TElement& element, const std::string& name) {
  for (const PropInfo* p : element.ClassType()->Properties())
    if (p->Name == name) return p;
  return nullptr;
}

// Keeps the order of delivery and any repeats, so one comparison checks both who was called and
// when.
std::vector<std::string> Receivers(const std::vector<Delivery>& log) {
  std::vector<std::string> names;
  for (const Delivery& d : log) names.push_back(d.receiver);
  return names;
}

class ElementMessageTest : public MessageTest {};

TEST_F(ElementMessageTest, PostedMessageReachesItsReceiverAndIsFreed) {
  ElementPtr<TRecorder> a(Recorder("a"));
  ElementPtr<TRecorder> b(Recorder("b"));
  // Taken after both recorders exist, so the one extra element counted below is the message
  // itself.
  const size_t live = LiveElementCount();
  a->PostMsg(tm_Review, b.get(), nullptr, false);
  EXPECT_EQ(LiveElementCount(), live + 1);
  EXPECT_TRUE(log.empty()) << "posting delivers nothing yet";

  app->ProcessMessages();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].receiver, "b");
  EXPECT_EQ(log[0].code, tm_Review);
  EXPECT_EQ(log[0].sender, a->Handle());
  EXPECT_EQ(LiveElementCount(), live) << "unhandled, and freed all the same";
}

TEST_F(ElementMessageTest, MessageWithoutReceiverGoesToTheMainToolAddressedToIt) {
  CreateWorld();
  TRecorder* main = Recorder("main", {tm_Done});
  World->SetMainTool(main);
  ElementPtr<TRecorder> a(Recorder("a"));
  a->PostMsg(tm_Done, nullptr, nullptr, false);
  app->ProcessMessages();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].receiver, "main");
  EXPECT_EQ(log[0].messageReceiver, main->Handle()) << "Receiver set before the handler ran";
}

// A world is created but given no main tool, so the fallback for a null receiver finds nobody.
TEST_F(ElementMessageTest, WithoutReceiverOrMainToolNobodyIsCalledAndTheMessageIsFreed) {
  CreateWorld();
  ElementPtr<TRecorder> a(Recorder("a"));
  const size_t live = LiveElementCount();
  a->PostMsg(tm_Done, nullptr, nullptr, false);
  app->ProcessMessages();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(LiveElementCount(), live);
}

TEST_F(ElementMessageTest, KillDataFreesTheDataWithTheMessage) {
  ElementPtr<TRecorder> b(Recorder("b"));
  // Counted before the data is made, so coming back to this number means that both the data and
  // its message are gone.
  const size_t live = LiveElementCount();
  TEntity* data = New<TEntity>();
  b->PostMsg(tm_ElementSelected, b.get(), data, true);
  app->ProcessMessages();
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(LiveElementCount(), live);

  // Without the flag the data stays.
  ElementPtr<TEntity> kept = MakeElement<TEntity>();
  TUlmarMessage* message =
      TUlmarMessage::Create(tm_ElementSelected, b.get(), b.get(), kept.get(), false);
  EXPECT_FALSE(message->KillData);
  message->Post();
  app->ProcessMessages();
  // `live` dates from before `kept` was made: the one extra element is `kept`, and the message has
  // been freed.
  EXPECT_EQ(LiveElementCount(), live + 1);
}

TEST_F(ElementMessageTest, ThrowingHandlerEndsOnlyItsOwnDelivery) {
  ElementPtr<TRecorder> bad(Recorder("bad"));
  ElementPtr<TRecorder> good(Recorder("good"));
  bad->Action = [](TUlmarMessage*&) { throw std::runtime_error("selhal"); };
  const size_t live = LiveElementCount();
  good->PostMsg(tm_Review, bad.get(), nullptr, false);
  good->PostMsg(tm_Review, good.get(), nullptr, false);
  app->ProcessMessages();
  // The throwing recorder is in the log too, as a delivery is noted before its Action runs.
  EXPECT_EQ(Receivers(log), (std::vector<std::string>{"bad", "good"}));
  EXPECT_TRUE(user->Records().empty()) << "no message box";
  EXPECT_EQ(LiveElementCount(), live);
}

TEST_F(ElementMessageTest, MessagesPostedByHandlersAreDeliveredInTheSameCall) {
  ElementPtr<TRecorder> a(Recorder("a"));
  ElementPtr<TRecorder> b(Recorder("b"));
  int hops = 0;
  a->Action = [&](TUlmarMessage*& m) {
    // The bound ends the exchange. 100 and 200 are hops 1 and 2 and lead to 101 and 201; `b`
    // answers with 102 and 202, which are hops 3 and 4 and post nothing. Without it the handlers
    // would keep refilling the queue within the same call.
    if (++hops < 3) a->PostMsg(m->Message + 1, b.get(), nullptr, false);
  };
  b->Action = [&](TUlmarMessage*& m) { b->PostMsg(m->Message + 1, a.get(), nullptr, false); };
  b->PostMsg(100, a.get(), nullptr, false);
  b->PostMsg(200, a.get(), nullptr, false);
  app->ProcessMessages();
  std::vector<int32_t> codes;
  for (const Delivery& d : log) codes.push_back(d.code);
  // Posting order: both originals first, then what their handlers posted.
  EXPECT_EQ(codes, (std::vector<int32_t>{100, 200, 101, 201, 102, 202}));
  EXPECT_EQ(app->PendingMessages(), 0u);
}

TEST_F(ElementMessageTest, HandlerMayReplaceTheMessageThatIsFreed) {
  ElementPtr<TRecorder> a(Recorder("a"));
  ElementPtr<TUlmarMessage> keep;
  // The handler gets the pointer by reference, and whatever it points to afterwards is what gets
  // freed. Keeping the message without replacing the pointer would leave `keep` holding a freed
  // element.
  a->Action = [&](TUlmarMessage*& m) {
    keep.reset(m);  // the handler keeps the message...
    m = TUlmarMessage::Create(tm_Done, nullptr, nullptr, nullptr,
                              false);  // ...and hands back another
  };
  const size_t live = LiveElementCount();
  a->PostMsg(tm_Review, a.get(), nullptr, false);
  app->ProcessMessages();
  ASSERT_NE(keep, nullptr);
  EXPECT_EQ(keep->Message, tm_Review);
  EXPECT_EQ(LiveElementCount(), live + 1) << "the replacement was freed, the kept one lives";
}

// One element to free between posting and delivery; each case sets a single flag.
struct DeadCase {
  const char* name;
  bool deadSender, deadReceiver, deadData;
};

TEST_F(ElementMessageTest, MessageOutlivingItsElementsIsDroppedAndFreed) {
  for (const DeadCase& c :
       {DeadCase{"sender", true, false, false}, DeadCase{"receiver", false, true, false},
        DeadCase{"data", false, false, true}}) {
    log.clear();
    ElementPtr<TRecorder> live(Recorder("live"));
    // Sender and data are plain pointers because the test frees them by hand, either while the
    // message waits or at the end of the case.
    TRecorder* sender = Recorder("sender");
    // When the receiver is to survive it is only another name for `live`, which frees it; that is
    // why the clean-up below handles just the sender and the data.
    TRecorder* receiver = c.deadReceiver ? Recorder("receiver") : live.get();
    TEntity* data = New<TEntity>();
    // Counts the sender, receiver and data but not the message, which is made on the next line.
    // With one of them freed, the count must end at `before` - 1.
    const size_t before = LiveElementCount();
    TUlmarMessage::Create(tm_Review, sender, receiver, data, false)->Post();
    if (c.deadSender) sender->Free();
    if (c.deadReceiver) receiver->Free();
    if (c.deadData) data->Free();
    const size_t freed = (c.deadSender + c.deadReceiver + c.deadData);
    app->ProcessMessages();
    EXPECT_TRUE(log.empty()) << c.name;
    EXPECT_EQ(LiveElementCount(), before - freed) << c.name;
    if (!c.deadSender) sender->Free();
    if (!c.deadData) data->Free();
  }
}

TEST_F(ElementMessageTest, SentMessageIsDeliveredAtOnceAndFreed) {
  ElementPtr<TRecorder> a(Recorder("a", {tm_Review}));
  const size_t live = LiveElementCount();
  a->SendMsg(tm_Review, a.get(), nullptr, false);
  // No ProcessMessages call comes before this check: the delivery has to happen inside SendMsg.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(LiveElementCount(), live);
  EXPECT_EQ(app->PendingMessages(), 0u);

  // The same without any application hook: still freed.
  app->SetOnMessage(nullptr);
  a->SendMsg(tm_Review, a.get(), nullptr, false);
  // The one entry is from the first send; without the hook the second reaches nobody.
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(LiveElementCount(), live);
}

// One write to a command property: the value written, the code that should arrive, and whether
// delivery waits for the queue.
struct CommandCase {
  const char* property;
  int32_t written;
  int32_t delivered;
  bool queued;
};

TEST_F(ElementMessageTest, PostItAndSendItCommands) {
  ElementPtr<TRecorder> a(Recorder("a"));
  for (const CommandCase& c :
       {CommandCase{"PostIt", 0, tm_Review, true}, CommandCase{"PostIt", tm_Run, tm_Run, true},
        CommandCase{"SendIt", 0, tm_Review, false},
        CommandCase{"SendIt", tm_Help, tm_Help, false}}) {
    log.clear();
    TUlmarMessage* m = TUlmarMessage::Create(tm_Review, a.get(), a.get(), nullptr, false);
    const PropInfo* p = Prop(*m, c.property);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->Command);
    EXPECT_FALSE(p->HasGetter());
    // Setting the property is what triggers the delivery. Writing 0 keeps the message's own code,
    // tm_Review, while another value replaces it, so writing tm_Run delivers tm_Run.
    ASSERT_TRUE(p->Set(*m, c.written));
    EXPECT_EQ(log.size(), c.queued ? 0u : 1u) << c.property;
    app->ProcessMessages();
    // Still one entry after the queue has run: PostIt delivers only now, and SendIt has not queued
    // a second copy.
    ASSERT_EQ(log.size(), 1u) << c.property;
    EXPECT_EQ(log[0].code, c.delivered) << c.property << " " << c.written;
  }
}

TEST_F(ElementMessageTest, OtherApplicationMessagesAreNotTouched) {
  CreateWorld();
  ElementPtr<TRecorder> a(Recorder("a"));
  TUlmarMessage* m = TUlmarMessage::Create(tm_Review, a.get(), a.get(), nullptr, false);
  // Each carrier names a live message but gets one part wrong, the tag in the first and the id in
  // the second, so both must match before the handle is used.
  for (TAppMessage carrier : {TAppMessage{ElementMessageId, 124, m->Handle()},
                              TAppMessage{ElementMessageId + 1, ElementMessageTag, m->Handle()}}) {
    bool handled = false;
    World->HandleWinMessage(carrier, handled);
    EXPECT_FALSE(handled);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(ElementByHandle(m->Handle()), m) << "not freed";
  }
  // Neither carrier took the message over, so it still belongs to the test.
  m->Free();
}

TEST_F(ElementMessageTest, MessagesLeftInTheQueueAreFreedWhenItIsCleared) {
  ElementPtr<TRecorder> a(Recorder("a"));
  const size_t live = LiveElementCount();
  a->PostMsg(tm_Review, a.get(), nullptr, false);
  a->PostTextMsg(tm_ShowText, "stav", a.get());
  EXPECT_EQ(LiveElementCount(), live + 2);
  app->ClearMessages();
  EXPECT_EQ(LiveElementCount(), live);
  EXPECT_TRUE(log.empty());
}

// A tool's progress reports in a program without the world's hooks (a benchmark, a batch
// run): taken out and dropped, they are freed like the ones a cleared queue drops.
TEST_F(ElementMessageTest, MessagesTakenWithoutADeliveryHookAreFreed) {
  ElementPtr<TRecorder> a(Recorder("a"));
  app->SetOnMessage(nullptr);
  const size_t live = LiveElementCount();
  a->PostMsg(tm_Review, a.get(), nullptr, false);
  a->PostTextMsg(tm_ShowText, "stav", a.get());
  EXPECT_EQ(LiveElementCount(), live + 2);
  // The result counts messages taken from the queue, even though none was delivered.
  EXPECT_EQ(app->ProcessMessages(), 2u);
  EXPECT_EQ(LiveElementCount(), live);
  EXPECT_TRUE(log.empty());
}

TEST_F(ElementMessageTest, MessageHeldByAContainerIsLeftToIt) {
  ElementPtr<TRecorder> a(Recorder("a"));
  ElementPtr<TEntity> box = MakeElement<TEntity>();
  TUlmarMessage* m = TUlmarMessage::Create(tm_Review, a.get(), a.get(), nullptr, false);
  box->AddElement(m);
  m->Post();
  app->ProcessMessages();
  EXPECT_EQ(log.size(), 1u);
  // The box holds the message, so delivery must not free it; otherwise the box would be left with
  // a dangling entry.
  EXPECT_EQ(box->Get(0), m);
}

TEST_F(ElementMessageTest, EnvelopeHandsTheMessageToItsOwner) {
  ElementPtr<TRecorder> owner(Recorder("owner", {tm_Review}));
  auto* envelope = New<TEnvelopeEntity>();
  owner->AddElement(envelope);
  ElementPtr<TRecorder> a(Recorder("a"));
  a->PostMsg(tm_Review, envelope, nullptr, false);
  app->ProcessMessages();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].receiver, "owner");
  // The receiver was posted as the envelope and has been rewritten to the owner by the time the
  // owner's handler runs.
  EXPECT_EQ(log[0].messageReceiver, owner->Handle());
}

TEST_F(ElementMessageTest, TextMessagesCarryTheirText) {
  ElementPtr<TRecorder> a(Recorder("a"));
  std::string seen;
  a->Action = [&](TUlmarMessage*& m) {
    // The text is copied out inside the handler because the message is freed once delivery ends.
    if (auto* t = dynamic_cast<TUlmarTextMessage*>(m)) seen = t->GetMessageText();
  };
  a->PostTextMsg(tm_ShowText, "Zpráva č. 1", a.get());
  app->ProcessMessages();
  EXPECT_EQ(seen, "Zpráva č. 1");
  EXPECT_EQ(log.at(0).code, tm_ShowText);
}

// ---- owners ----

class OwnerMessageTest : public MessageTest {
protected:
  // The order of the names is the order in which the owners take the child, and the tests below
  // expect messages to reach them in that order.
  void SetUp() override {
    MessageTest::SetUp();
    child = MakeElement<TOwnerEntity>();
    for (const char* name : {"first", "second", "third"}) {
      owners.emplace_back(Recorder(name));
      owners.back()->AddElement(child.get());
    }
  }
  // The child is let go while its owners still exist, and all elements are let go before the base
  // fixture is torn down.
  void TearDown() override {
    child.reset();
    owners.clear();
    MessageTest::TearDown();
  }
  ElementPtr<TOwnerEntity> child;
  std::vector<ElementPtr<TRecorder>> owners;
};

TEST_F(OwnerMessageTest, PostToOwnersQueuesOneMessagePerOwnerInOwnerOrder) {
  child->PostMsgToOwners(tm_DivideGeometry, nullptr, false);
  EXPECT_EQ(app->PendingMessages(), 3u);
  app->ProcessMessages();
  EXPECT_EQ(Receivers(log), (std::vector<std::string>{"first", "second", "third"}));
  for (size_t i = 0; i < log.size(); ++i) EXPECT_EQ(log[i].messageReceiver, owners[i]->Handle());

  log.clear();
  child->PostTextMsgToOwners(tm_ShowText, "t");
  child->SendMsgToOwners(tm_Review, nullptr, false);  // sent: at once, before the posted ones
  EXPECT_EQ(Receivers(log), (std::vector<std::string>{"first", "second", "third"}));
  app->ProcessMessages();
  // Three sent messages plus the three text messages that were still waiting in the queue.
  EXPECT_EQ(log.size(), 6u);
}

TEST_F(OwnerMessageTest, OwnersHandleMessageStopsAtTheFirstThatHandles) {
  // With the second owner handling the code, the third must not appear in the log.
  owners[1]->Handles = {tm_Review};
  TUlmarMessage* m = TUlmarMessage::Create(tm_Review, nullptr, nullptr, nullptr, false);
  bool handled = false;
  child->OwnersHandleMessage(m, handled);
  EXPECT_TRUE(handled);
  EXPECT_EQ(Receivers(log), (std::vector<std::string>{"first", "second"}));

  // Nobody handles it: still handled at the end, every owner asked.
  log.clear();
  m->Message = tm_Help;
  // The first call left the flag true, so it is reset to show that the second call sets it again.
  handled = false;
  child->OwnersHandleMessage(m, handled);
  EXPECT_TRUE(handled);
  EXPECT_EQ(log.size(), 3u);
  m->Free();
}

TEST_F(OwnerMessageTest, ThrowingOwnerIsReportedWithTheKindCodeAndTheNextIsAsked) {
  owners[0]->Action = [](TUlmarMessage*&) { throw std::runtime_error("x"); };
  // The first owner throws, the second declines and the third handles: three log entries but only
  // one message box.
  owners[2]->Handles = {tm_EditElement};
  TUlmarMessage* m = TUlmarMessage::Create(tm_EditElement, nullptr, nullptr, nullptr, false);
  bool handled = false;
  child->OwnersHandleMessage(m, handled);
  EXPECT_TRUE(handled);
  EXPECT_EQ(log.size(), 3u);
  ASSERT_EQ(user->Records().size(), 1u);
  EXPECT_EQ(user->Records()[0].text, "63");
  EXPECT_EQ(user->Records()[0].kind, MessageKind::Error);
  EXPECT_EQ(user->Records()[0].buttons, MessageButtons::Ok);
  m->Free();
}

TEST_F(ElementMessageTest, WithoutOwnersOwnersHandleMessageIsHandledAtOnce) {
  ElementPtr<TOwnerEntity> lonely = MakeElement<TOwnerEntity>();
  TUlmarMessage* m = TUlmarMessage::Create(tm_Review, nullptr, nullptr, nullptr, false);
  bool handled = false;
  lonely->OwnersHandleMessage(m, handled);
  EXPECT_TRUE(handled);
  m->Free();
}

TEST_F(ElementMessageTest, PublishedPropertiesInOrder) {
  ElementPtr<TUlmarTextMessage> m = MakeElement<TUlmarTextMessage>();
  std::vector<std::string> names;
  // Properties declared in TElement are skipped, so the list holds just those the message classes
  // add, with the text message's own coming last.
  for (const PropInfo* p : m->ClassType()->Properties())
    if (p->DeclaredIn != TElement::StaticClass()) names.push_back(p->Name);
  EXPECT_EQ(names, (std::vector<std::string>{"Message", "Sender", "Receiver", "Data", "KillData",
                                             "Time", "PostIt", "SendIt", "Text"}));
  EXPECT_GT(m->Time, 40000.0) << "days since 1899: a date after 2009";
  // Looked up by name, the base message class is found but the text message class is not.
  EXPECT_NE(GetUlmarClass("TUlmarMessage"), nullptr);
  EXPECT_EQ(GetUlmarClass("TUlmarTextMessage"), nullptr);
}

TEST_F(ElementMessageTest, AMessageIsStampedWithTheLocalTimeOfItsMaking) {
  const TDateTime before = MessageClock();
  ElementPtr<TUlmarMessage> m = MakeElement<TUlmarMessage>();
  const TDateTime after = MessageClock();
  // The stamp comes from the clock of the system's timer tick: at most a few milliseconds
  // behind the fine clock, never ahead of it.
  constexpr double kMs = 1.0 / 86400000.0;
  // One millisecond of slack above, 50 below, both expressed as fractions of a day because times
  // are counted in days.
  EXPECT_LE(m->Time, after + kMs);
  EXPECT_GE(m->Time, before - 50 * kMs);
  // The local calendar: the whole days agree with the C library's local date.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const double seconds_today = (local.tm_hour * 60.0 + local.tm_min) * 60.0 + local.tm_sec;
  // The fraction of the day times 86400 gives seconds since midnight, to compare with the C
  // library's hours, minutes and seconds.
  const double apart = std::fabs((after - std::floor(after)) * 86400.0 - seconds_today);
  // If one clock reads 86399.5 and the other has just passed midnight at 0, they are 86399.5 apart
  // one way but only 0.5 the other, so the shorter way round counts.
  EXPECT_LT(std::min(apart, 86400.0 - apart), 2.0);  // either side of midnight
}

}  // namespace
}  // namespace ulmar::test
