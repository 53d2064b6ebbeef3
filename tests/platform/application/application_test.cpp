#include "platform/application/application.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/application/main_thread.h"
#include "platform/application/user_service.h"

namespace ulmar {
namespace {

using namespace std::chrono_literals;

constexpr uint32_t kElementMsg = WM_APP + 100;

class ApplicationTest : public ::testing::Test {
protected:
  // Records each delivered long parameter; `on` runs per message and may act on it.
  void Record(std::function<void(TAppMessage&, bool&)> on = nullptr) {
    app->SetOnMessage([this, on](TAppMessage& m, bool& handled) {
      trace.push_back(std::to_string(m.LParam));
      if (on) on(m, handled);
    });
  }
  void Post(intptr_t value) { app->PostMessage(kElementMsg, 123, value); }

  ScopedApplication app;
  ScopedHeadlessUser user;
  std::vector<std::string> trace;
};

TEST_F(ApplicationTest, DeliversEverythingPendingInPostingOrder) {
  Record();
  for (intptr_t i = 1; i <= 3; ++i) Post(i);
  EXPECT_EQ(app->ProcessMessages(), 3u);
  EXPECT_EQ(trace, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(app->PendingMessages(), 0u);
  EXPECT_EQ(app->ProcessMessages(), 0u);
}

// Calls queued by another thread run on the GUI thread, in their order and among the posted
// messages, with or without a message hook; the queueing thread never waits.
TEST_F(ApplicationTest, QueuedCallsRunOnTheGuiThreadInOrder) {
  std::vector<std::string> ran;
  std::thread worker([&] {
    app->QueueCall([&] { ran.push_back(IsMainThread() ? "1 main" : "1 other"); });
    app->PostMessage(kElementMsg, 123, 5);
    app->QueueCall([&] { ran.push_back("2"); });
  });
  worker.join();
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(app->ProcessMessages(), 3u);
  EXPECT_EQ(ran, (std::vector<std::string>{"1 main", "2"}));
  Record();
  app->QueueCall([&] { ran.push_back("3"); });
  app->ProcessMessages();
  EXPECT_EQ(ran.back(), "3");
  EXPECT_TRUE(trace.empty());  // the hook never sees the wake-up messages
}

TEST_F(ApplicationTest, WithoutAHookMessagesAreTakenAndDropped) {
  Post(1);
  EXPECT_EQ(app->ProcessMessages(), 1u);
  EXPECT_EQ(app->PendingMessages(), 0u);
}

// Dropped for want of a hook, a posted message goes to the discard hook like a cleared one,
// so that what its long parameter names is freed; with a hook it is delivered instead.
TEST_F(ApplicationTest, WithoutAHookAPostedMessageGoesToTheDiscardHook) {
  std::vector<intptr_t> discarded;
  app->Queue().SetDiscardHook([&](const TAppMessage& m) { discarded.push_back(m.LParam); });
  Post(7);
  Post(8);
  EXPECT_EQ(app->ProcessMessages(), 2u);
  EXPECT_EQ(discarded, (std::vector<intptr_t>{7, 8}));
  app->SetOnMessage([](TAppMessage&, bool& handled) { handled = true; });
  Post(9);
  EXPECT_EQ(app->ProcessMessages(), 1u);
  EXPECT_EQ(discarded.size(), 2u);
}

TEST_F(ApplicationTest, HookSeesTheMessageAsPosted) {
  TAppMessage seen;
  app->SetOnMessage([&](TAppMessage& m, bool&) { seen = m; });
  app->PostMessage(kElementMsg, 123, -42);
  app->ProcessMessages();
  EXPECT_EQ(seen.Msg, 0x8064u);
  EXPECT_EQ(seen.WParam, 123u);
  EXPECT_EQ(seen.LParam, -42);
}

TEST_F(ApplicationTest, MessagesPostedByHandlersAreDeliveredInTheSameCall) {
  Record([this](TAppMessage& m, bool&) {
    if (m.LParam == 1) Post(10);
    if (m.LParam == 10) Post(100);
  });
  Post(1);
  Post(2);
  EXPECT_EQ(app->ProcessMessages(), 4u);
  EXPECT_EQ(trace, (std::vector<std::string>{"1", "2", "10", "100"}));
}

TEST_F(ApplicationTest, HandlerMayProcessMessagesAgain) {
  int nested_count = -1;
  app->SetOnMessage([&](TAppMessage& m, bool&) {
    trace.push_back("begin " + std::to_string(m.LParam));
    if (m.LParam == 1) {
      Post(4);  // posted during the nested call's own round
      nested_count = static_cast<int>(app->ProcessMessages());
    }
    trace.push_back("end " + std::to_string(m.LParam));
  });
  for (intptr_t i = 1; i <= 3; ++i) Post(i);
  EXPECT_EQ(app->ProcessMessages(), 1u);  // the rest went to the nested call
  EXPECT_EQ(nested_count, 3);
  EXPECT_EQ(trace, (std::vector<std::string>{"begin 1", "begin 2", "end 2", "begin 3", "end 3",
                                             "begin 4", "end 4", "end 1"}));
}

TEST_F(ApplicationTest, LimitBoundsAHandlerThatKeepsPosting) {
  Record([this](TAppMessage& m, bool&) { Post(m.LParam + 1); });
  Post(1);
  EXPECT_EQ(app->ProcessMessages(5), 5u);
  EXPECT_EQ(trace, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(app->PendingMessages(), 1u);
  app->SetOnMessage(nullptr);
  EXPECT_EQ(app->ProcessMessages(), 1u);
}

TEST_F(ApplicationTest, HookMayReplaceItselfWhileItRuns) {
  app->SetOnMessage([&](TAppMessage&, bool&) {
    trace.push_back("first");
    app->SetOnMessage([&](TAppMessage&, bool&) { trace.push_back("second"); });
    trace.push_back("first still running");
  });
  Post(1);
  Post(2);
  app->ProcessMessages();
  EXPECT_EQ(trace, (std::vector<std::string>{"first", "first still running", "second"}));
}

TEST_F(ApplicationTest, ErrorEndsOnlyItsOwnDeliveryAndGoesToTheExceptionHook) {
  std::vector<std::string> errors;
  app->SetOnException([&](const Exception& e) { errors.push_back(e.Message()); });
  Record([](TAppMessage& m, bool&) {
    if (m.LParam == 2) throw EListError("Index mimo rozsah");
    if (m.LParam == 3) throw std::runtime_error("plain error");
    if (m.LParam == 4) throw 17;
  });
  for (intptr_t i = 1; i <= 5; ++i) Post(i);
  EXPECT_EQ(app->ProcessMessages(), 5u);
  EXPECT_EQ(trace, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(errors,
            (std::vector<std::string>{"Index mimo rozsah", "plain error", "Unknown exception"}));
  EXPECT_TRUE(user->Records().empty());
}

TEST_F(ApplicationTest, WithoutAnExceptionHookAnErrorShowsABox) {
  app->SetTitle("Ulmar");
  Record([](TAppMessage&, bool&) { throw Exception("Chyba při čtení"); });
  Post(1);
  app->ProcessMessages();
  ASSERT_EQ(user->Records().size(), 1u);
  EXPECT_EQ(user->Records()[0].text, "Chyba při čtení");
  EXPECT_EQ(user->Records()[0].kind, MessageKind::Error);
  EXPECT_EQ(user->Records()[0].buttons, MessageButtons::Ok);
  EXPECT_EQ(user->Records()[0].caption, "Ulmar");
}

TEST_F(ApplicationTest, AnExceptionHookThatFailsFallsBackToTheBox) {
  app->SetOnException([](const Exception&) { throw Exception("hook failed"); });
  Record([](TAppMessage&, bool&) { throw Exception("original"); });
  Post(1);
  app->ProcessMessages();
  EXPECT_EQ(user->Texts(), (std::vector<std::string>{"hook failed"}));
}

// A user service whose boxes fail, as a broken GUI backend might.
class FailingBoxes : public HeadlessUserService {
public:
  DialogAnswer MessageBox(const std::string&, MessageKind, MessageButtons,
                          const std::string&) override {
    throw std::runtime_error("no display");
  }
};

TEST_F(ApplicationTest, EvenAFailingErrorBoxLeavesTheLoopAndASenderGoing) {
  FailingBoxes boxes;
  SetUserService(&boxes);
  Record([](TAppMessage& m, bool&) {
    if (m.LParam == 1) throw Exception("first fails");
  });
  std::atomic<int> result{-1};
  std::thread worker([&] { result = app->SendMessage(kElementMsg, 123, 1) ? 1 : 0; });
  while (app->PendingMessages() == 0) std::this_thread::sleep_for(1ms);
  Post(2);
  EXPECT_EQ(app->ProcessMessages(), 2u);
  worker.join();
  SetUserService(&*user);
  EXPECT_EQ(result.load(), 0);
  EXPECT_EQ(trace, (std::vector<std::string>{"1", "2"}));
}

TEST_F(ApplicationTest, HandleExceptionFromACatchBlockKeepsTheErrorClass) {
  bool was_list_error = false;
  app->SetOnException(
      [&](const Exception& e) { was_list_error = dynamic_cast<const EListError*>(&e) != nullptr; });
  try {
    throw EListError("x");
  } catch (...) {
    app->HandleException();
  }
  EXPECT_TRUE(was_list_error);
}

TEST_F(ApplicationTest, SendDeliversAtOnceAheadOfThePostedOnes) {
  Record([](TAppMessage& m, bool& handled) { handled = m.LParam == 9; });
  Post(1);
  EXPECT_TRUE(app->SendMessage(kElementMsg, 123, 9));
  EXPECT_FALSE(app->SendMessage(kElementMsg, 123, 8));
  EXPECT_EQ(trace, (std::vector<std::string>{"9", "8"}));
  EXPECT_EQ(app->PendingMessages(), 1u);
}

TEST_F(ApplicationTest, PostedFromAnotherThreadDeliveredOnTheMainThreadOnly) {
  std::vector<uint32_t> delivered_on;
  app->SetOnMessage([&](TAppMessage&, bool&) { delivered_on.push_back(CurrentThreadID()); });
  size_t processed_by_worker = 99;
  std::thread worker([&] {
    app->PostMessage(kElementMsg, 123, 1);
    app->PostMessage(kElementMsg, 123, 2);
    processed_by_worker = app->ProcessMessages();  // not the GUI thread: nothing happens
  });
  worker.join();
  EXPECT_EQ(processed_by_worker, 0u);
  EXPECT_TRUE(delivered_on.empty());
  EXPECT_EQ(app->ProcessMessages(), 2u);
  EXPECT_EQ(delivered_on, (std::vector<uint32_t>{MainThreadID(), MainThreadID()}));
}

TEST_F(ApplicationTest, SendFromAnotherThreadWaitsForTheMainThread) {
  std::vector<uint32_t> delivered_on;
  app->SetOnMessage([&](TAppMessage& m, bool& handled) {
    delivered_on.push_back(CurrentThreadID());
    handled = m.LParam == 5;
  });
  std::atomic<int> result{-1};
  std::thread worker([&] { result = app->SendMessage(kElementMsg, 123, 5) ? 1 : 0; });
  while (app->PendingMessages() == 0) std::this_thread::sleep_for(1ms);
  EXPECT_EQ(result.load(), -1);
  EXPECT_EQ(app->ProcessMessages(), 1u);
  worker.join();
  EXPECT_EQ(result.load(), 1);
  EXPECT_EQ(delivered_on, (std::vector<uint32_t>{MainThreadID()}));
}

TEST_F(ApplicationTest, PostingWakesTheEventLoop) {
  std::atomic<int> wakes{0};
  app->Queue().SetWakeHook([&] { ++wakes; });
  std::thread worker([&] { app->PostMessage(kElementMsg, 123, 1); });
  worker.join();
  EXPECT_EQ(wakes.load(), 1);
}

TEST_F(ApplicationTest, RunDeliversUntilTerminated) {
  Record([this](TAppMessage& m, bool&) {
    if (m.LParam == 3) app->Terminate();
  });
  std::thread worker([&] {
    for (intptr_t i = 1; i <= 3; ++i) {
      std::this_thread::sleep_for(5ms);
      app->PostMessage(kElementMsg, 123, i);
    }
  });
  app->Run();
  worker.join();
  EXPECT_TRUE(app->Terminated());
  EXPECT_EQ(trace, (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(ApplicationTest, TerminateFromAnotherThreadEndsAnIdleRun) {
  std::thread worker([&] {
    std::this_thread::sleep_for(20ms);
    app->Terminate();
  });
  const auto start = std::chrono::steady_clock::now();
  app->Run();
  worker.join();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

TEST_F(ApplicationTest, ClearingAndDestroyingDiscardMessagesThroughTheQueueHook) {
  std::vector<intptr_t> discarded;
  auto discard = [&](const TAppMessage& m) { discarded.push_back(m.LParam); };
  app->Queue().SetDiscardHook(discard);
  Post(1);
  app->ClearMessages();
  {
    TApplication other;
    other.Queue().SetDiscardHook(discard);
    other.PostMessage(kElementMsg, 123, 2);
  }
  EXPECT_EQ(discarded, (std::vector<intptr_t>{1, 2}));
}

TEST_F(ApplicationTest, ScopedApplicationIsTheCurrentOneForItsLifetime) {
  EXPECT_EQ(&Application(), &*app);
  TApplication* outer = &Application();
  {
    ScopedApplication inner;
    EXPECT_EQ(&Application(), &*inner);
  }
  EXPECT_EQ(&Application(), outer);
}

TEST_F(ApplicationTest, ExecutableNameInTheSystemsPathFormAndTitleFromIt) {
  const std::string& exe = app->ExeName();
  EXPECT_TRUE(exe.starts_with("C:\\")) << exe;
  EXPECT_EQ(exe.find('/'), std::string::npos) << exe;
  EXPECT_TRUE(exe.ends_with("\\test_platform")) << exe;
  EXPECT_EQ(app->Title(), "test_platform");
  EXPECT_TRUE(app->ShowHint());
  EXPECT_EQ(app->HintPause(), 500);
  EXPECT_EQ(app->HintColor(), static_cast<int32_t>(0x80000018u));
}

}  // namespace
}  // namespace ulmar
