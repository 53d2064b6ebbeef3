/*
 * Checks TTimer and the tick count it measures against, mostly on a manual clock so that no real
 * time has to pass. The usual pattern is to advance the clock, which fires nothing by itself, then
 * call ProcessMessages, which runs the due handlers, and compare counters the handlers captured by
 * reference. The fixture builds clock, application and headless user before a test creates its
 * timers, so the timers go first on the way out.
 */
#include "platform/application/timers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/application/application.h"
#include "platform/application/tick_count.h"
#include "platform/application/user_service.h"

namespace ulmar {
namespace {

using namespace std::chrono_literals;

class TimerTest : public ::testing::Test {
protected:
  ScopedManualTickClock clock{1000};  // before the application and its timers
  ScopedApplication app;
  ScopedHeadlessUser user;
};

TEST(TickCount, SystemClockAdvancesWithRealTime) {
  const uint64_t before = GetTickCount();
  std::this_thread::sleep_for(30ms);
  const uint64_t after = GetTickCount();
  EXPECT_GE(after - before, 29u);  // whole milliseconds, truncated
  // The wide upper bound catches a wrong unit: 30 ms counted in microseconds would give about
  // 30000.
  EXPECT_LT(after - before, 10000u);
}

TEST(TickCount, ManualClockIsUsedForItsLifetime) {
  {
    ScopedManualTickClock clock(5000);
    EXPECT_EQ(GetTickCount(), 5000u);
    clock->Advance(250);
    EXPECT_EQ(GetTickCount(), 5250u);
  }
  EXPECT_NE(GetTickCount(), 5250u);  // the system clock again
}

// Advancing the clock by each step, then processing: how many times the timer fired so far.
struct FiringCase {
  const char* name;
  uint32_t interval;
  // Milliseconds to advance before each ProcessMessages call; 0 processes again with no time
  // passed.
  std::vector<uint64_t> steps;
  // Running totals, one for each step, because the whole vector is compared with seen.
  std::vector<int> fired_after_each;
};

void PrintTo(const FiringCase& c, std::ostream* os) { *os << c.name; }

class TimerFiring : public TimerTest, public ::testing::WithParamInterface<FiringCase> {};

// LateFiresOnce traced: 550 ms is five intervals late but gives one firing, 0 and then 99 add
// none, and 1 more completes the next 100.
TEST_P(TimerFiring, FiresWhenDueOnceHoweverLate) {
  const FiringCase& c = GetParam();
  int fired = 0;
  TTimer timer;
  timer.SetInterval(c.interval);
  timer.SetOnTimer([&] { ++fired; });
  std::vector<int> seen;
  for (uint64_t step : c.steps) {
    clock->Advance(step);
    app->ProcessMessages();
    seen.push_back(fired);
  }
  EXPECT_EQ(seen, c.fired_after_each);
}

// NextCountsFromTheFiring fires at 130, so the next is due at 230 and not at 200: still 1 at 220,
// then 2 at 230.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimerFiring,
    ::testing::Values(FiringCase{"NotBeforeItsInterval", 100, {0, 99, 1, 99, 1}, {0, 0, 1, 1, 2}},
                      FiringCase{"LateFiresOnce", 100, {550, 0, 99, 1}, {1, 1, 1, 2}},
                      FiringCase{"NextCountsFromTheFiring", 100, {130, 90, 10}, {1, 1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimerTest, InactiveTimersNeverFire) {
  int fired = 0;
  TTimer disabled;
  disabled.SetOnTimer([&] { ++fired; });
  disabled.SetEnabled(false);
  TTimer zero;
  zero.SetOnTimer([&] { ++fired; });
  zero.SetInterval(0);
  TTimer without_callback;
  EXPECT_FALSE(disabled.Active());
  EXPECT_FALSE(zero.Active());
  EXPECT_FALSE(without_callback.Active());
  clock->Advance(100000);
  EXPECT_EQ(app->ProcessMessages(), 0u);
  EXPECT_EQ(fired, 0);
}

// The restart at 80 discards the time already counted, so the firing moves from 100 to 180.
TEST_F(TimerTest, ChangingATimerRestartsItsCount) {
  int fired = 0;
  TTimer timer;
  timer.SetInterval(100);
  timer.SetOnTimer([&] { ++fired; });
  clock->Advance(80);
  timer.SetEnabled(false);
  timer.SetEnabled(true);
  clock->Advance(80);  // 160 since creation, 80 since the restart
  app->ProcessMessages();
  EXPECT_EQ(fired, 0);
  clock->Advance(20);
  app->ProcessMessages();
  EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, PostedMessagesComeBeforeTimersAndTheLongestDueFiresFirst) {
  std::vector<std::string> trace;
  app->SetOnMessage(
      [&](TAppMessage& m, bool&) { trace.push_back("msg " + std::to_string(m.LParam)); });
  TTimer slow;
  slow.SetInterval(50);
  slow.SetOnTimer([&] { trace.push_back("slow"); });
  TTimer fast;
  fast.SetInterval(20);
  fast.SetOnTimer([&] {
    trace.push_back("fast");
    app->PostMessage(WM_APP, 0, 2);  // delivered in the same call
  });
  app->PostMessage(WM_APP, 0, 1);
  clock->Advance(60);
  // Two messages and two firings make 4. At 60, fast has been due since 20 and slow since 50, so
  // fast goes first although slow was created earlier.
  EXPECT_EQ(app->ProcessMessages(), 4u);
  EXPECT_EQ(trace, (std::vector<std::string>{"msg 1", "fast", "msg 2", "slow"}));
}

TEST_F(TimerTest, ATimerDoesNotFireAgainInsideItsOwnHandler) {
  int fired = 0;
  TTimer timer;
  timer.SetInterval(10);
  timer.SetOnTimer([&] {
    ++fired;
    // The clock has not moved, so a timer still counted as due here would re-enter its handler
    // without end.
    app->ProcessMessages();
  });
  clock->Advance(10);
  app->ProcessMessages();
  EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, HandlerMayFreeItsOwnTimer) {
  auto timer = std::make_unique<TTimer>();
  int fired = 0;
  timer->SetInterval(10);
  timer->SetOnTimer([&] {
    // Counted before the reset, since freeing the timer may also free the stored lambda and its
    // captures.
    ++fired;
    timer.reset();
  });
  clock->Advance(10);
  app->ProcessMessages();
  clock->Advance(100);
  app->ProcessMessages();
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(timer, nullptr);
}

TEST_F(TimerTest, AFailingHandlerGoesToTheExceptionHookAndTheRoundGoesOn) {
  std::vector<std::string> errors;
  app->SetOnException([&](const Exception& e) { errors.push_back(e.Message()); });
  TTimer failing;
  failing.SetInterval(10);
  failing.SetOnTimer([] { throw Exception("Chyba časovače"); });
  int other_fired = 0;
  TTimer other;
  other.SetInterval(20);
  other.SetOnTimer([&] { ++other_fired; });
  clock->Advance(20);
  // The failed firing still counts. It is due at 10, before the other at 20, so the second firing
  // shows that the round went on.
  EXPECT_EQ(app->ProcessMessages(), 2u);
  EXPECT_EQ(errors, (std::vector<std::string>{"Chyba časovače"}));
  EXPECT_EQ(other_fired, 1);
}

TEST_F(TimerTest, TimerMayOutliveItsApplication) {
  auto own = std::make_unique<TApplication>();
  // Bound to own, not to the fixture's application, which stays alive.
  TTimer timer(*own);
  timer.SetOnTimer([] {});
  own.reset();
  timer.SetInterval(5);  // would touch the destroyed application (AddressSanitizer)
  EXPECT_TRUE(timer.Active());
}

TEST(TimerRealClock, RunWaitsForATimerThatEndsIt) {
  ScopedApplication app;
  TTimer timer;
  timer.SetInterval(30);
  int fired = 0;
  timer.SetOnTimer([&] {
    ++fired;
    app->Terminate();
  });
  const uint64_t start = GetTickCount();
  app->Run();
  EXPECT_EQ(fired, 1);
  // The interval started before start was read, so a tick may already be gone: 29, not 30.
  EXPECT_GE(GetTickCount() - start, 29u);
}

}  // namespace
}  // namespace ulmar
