#include "platform/application/message_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <thread>
#include <vector>

namespace ulmar {
namespace {

using namespace std::chrono_literals;

std::vector<intptr_t> TakeAll(MessageQueue& queue) {
  std::vector<intptr_t> taken;
  while (auto item = queue.Take()) taken.push_back(item->message.LParam);
  return taken;
}

// Waits (bounded) until the queue holds `count` messages.
bool WaitForPending(const MessageQueue& queue, size_t count) {
  for (int i = 0; i < 2000 && queue.Pending() < count; ++i) std::this_thread::sleep_for(1ms);
  return queue.Pending() >= count;
}

TEST(MessageQueue, TakesPostedMessagesInPostingOrder) {
  MessageQueue queue;
  EXPECT_FALSE(queue.Take());
  for (intptr_t i = 1; i <= 4; ++i) queue.Post({WM_APP + 100, 123, i});
  EXPECT_EQ(queue.Pending(), 4u);
  auto first = queue.Take();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->message.Msg, WM_APP + 100);
  EXPECT_EQ(first->message.WParam, 123u);
  EXPECT_EQ(first->message.LParam, 1);
  EXPECT_EQ(TakeAll(queue), (std::vector<intptr_t>{2, 3, 4}));
  EXPECT_EQ(queue.Pending(), 0u);
}

TEST(MessageQueue, ConcurrentPostersLoseNothingAndKeepTheirOwnOrder) {
  MessageQueue queue;
  constexpr int kThreads = 4;
  constexpr int kEach = 500;
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t) {
    posters.emplace_back([&queue, t] {
      for (int i = 0; i < kEach; ++i) queue.Post({WM_APP, uintptr_t(t), i});
    });
  }
  for (auto& poster : posters) poster.join();
  std::map<uintptr_t, std::vector<intptr_t>> by_thread;
  while (auto item = queue.Take()) by_thread[item->message.WParam].push_back(item->message.LParam);
  ASSERT_EQ(by_thread.size(), size_t(kThreads));
  for (const auto& [thread, values] : by_thread) {
    ASSERT_EQ(values.size(), size_t(kEach)) << "thread " << thread;
    for (int i = 0; i < kEach; ++i) EXPECT_EQ(values[i], i);
  }
}

TEST(MessageQueue, SentMessageGoesAheadAndReleasesItsSenderWithTheResult) {
  MessageQueue queue;
  queue.Post({WM_APP, 0, 1});
  std::atomic<int> result{-1};
  std::thread sender([&] { result = queue.SendAndWait({WM_APP, 0, 2}) ? 1 : 0; });
  ASSERT_TRUE(WaitForPending(queue, 2));
  auto item = queue.Take();
  ASSERT_TRUE(item);
  EXPECT_EQ(item->message.LParam, 2);
  std::this_thread::sleep_for(10ms);
  EXPECT_EQ(result.load(), -1) << "the sender must wait for the delivery";
  MessageQueue::Complete(*item, true);
  sender.join();
  EXPECT_EQ(result.load(), 1);
  EXPECT_EQ(TakeAll(queue), (std::vector<intptr_t>{1}));
}

TEST(MessageQueue, ClearDiscardsPostedMessagesAndReleasesSenders) {
  MessageQueue queue;
  std::vector<intptr_t> discarded;
  queue.SetDiscardHook([&](const TAppMessage& m) {
    discarded.push_back(m.LParam);
    if (m.LParam == 2) throw std::runtime_error("cannot free");  // the rest still go
  });
  for (intptr_t i = 1; i <= 3; ++i) queue.Post({WM_APP, 0, i});
  std::atomic<int> result{-1};
  std::thread sender([&] { result = queue.SendAndWait({WM_APP, 0, 9}) ? 1 : 0; });
  ASSERT_TRUE(WaitForPending(queue, 4));
  queue.Clear();
  sender.join();
  EXPECT_EQ(result.load(), 0);
  EXPECT_EQ(discarded, (std::vector<intptr_t>{1, 2, 3}));
  EXPECT_EQ(queue.Pending(), 0u);
}

namespace {
std::vector<intptr_t> freed_by_owner;
void FreeForOwner(const TAppMessage& m) { freed_by_owner.push_back(m.LParam); }
}  // namespace

// A message posted with the function that frees it makes that function the discard hook, in
// place of any other, and keeps it there for the messages after it.
TEST(MessageQueue, APostWithItsDiscardFunctionMakesItTheDiscardHook) {
  freed_by_owner.clear();
  std::vector<intptr_t> other;
  MessageQueue queue;
  queue.SetDiscardHook([&](const TAppMessage& m) { other.push_back(m.LParam); });
  queue.Post({WM_APP, 0, 1}, &FreeForOwner);
  queue.Post({WM_APP, 0, 2}, &FreeForOwner);
  queue.Post({WM_APP, 0, 3});
  queue.Clear();
  EXPECT_EQ(freed_by_owner, (std::vector<intptr_t>{1, 2, 3}));
  EXPECT_TRUE(other.empty());
}

TEST(MessageQueue, DestructionDiscardsWhatIsLeft) {
  std::vector<intptr_t> discarded;
  {
    MessageQueue queue;
    queue.SetDiscardHook([&](const TAppMessage& m) { discarded.push_back(m.LParam); });
    queue.Post({WM_APP, 0, 7});
    queue.Post({WM_APP, 0, 8});
  }
  EXPECT_EQ(discarded, (std::vector<intptr_t>{7, 8}));
}

TEST(MessageQueue, PostFromAnotherThreadWakesAWaiterAndTheWakeHook) {
  MessageQueue queue;
  std::atomic<int> wakes{0};
  queue.SetWakeHook([&] { ++wakes; });
  EXPECT_FALSE(queue.Wait(5ms));  // nothing: times out
  std::thread poster([&] {
    std::this_thread::sleep_for(20ms);
    queue.Post({WM_APP, 0, 1});
  });
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(queue.Wait(10s));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
  poster.join();
  EXPECT_EQ(wakes.load(), 1);
}

TEST(MessageQueue, WakeEndsAWaitWithoutAMessage) {
  MessageQueue queue;
  std::thread waker([&] {
    std::this_thread::sleep_for(20ms);
    queue.Wake();
  });
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(queue.Wait(10s));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
  waker.join();
}

}  // namespace
}  // namespace ulmar
