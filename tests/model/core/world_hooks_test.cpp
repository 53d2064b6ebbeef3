// The pump that element walks call for the application's pending messages.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/core/world_hooks.h"

namespace ulmar::test {
namespace {

class WorldHooks : public ::testing::Test {
protected:
  void TearDown() override { SetProcessMessagesHook(nullptr); }
};

TEST_F(WorldHooks, WithoutAHookThePumpDoesNothing) {
  SetProcessMessagesHook(nullptr);
  ProcessPendingMessages();  // must not fail
  int calls = 0;
  SetProcessMessagesHook([&] { ++calls; });
  ProcessPendingMessages();
  ProcessPendingMessages();
  EXPECT_EQ(calls, 2);
}

TEST_F(WorldHooks, AHookThatReplacesItselfRunsToItsEndAndTheNextCallTakesTheNewOne) {
  std::vector<std::string> log;
  // The capture lives in the hook: it must outlive the replacement made while it runs.
  auto words = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"old", "end"});
  SetProcessMessagesHook([&log, words] {
    log.push_back((*words)[0]);
    SetProcessMessagesHook([&log] { log.push_back("new"); });
    // A nested call, as a handler delivered by the pump makes: the new hook answers it.
    ProcessPendingMessages();
    log.push_back((*words)[1]);
  });
  ProcessPendingMessages();
  ProcessPendingMessages();
  EXPECT_EQ(log, (std::vector<std::string>{"old", "new", "end", "new"}));
}

TEST_F(WorldHooks, AHookThatRemovesItselfLeavesThePumpEmpty) {
  int calls = 0;
  SetProcessMessagesHook([&] {
    ++calls;
    SetProcessMessagesHook(nullptr);
    ProcessPendingMessages();
  });
  ProcessPendingMessages();
  ProcessPendingMessages();
  EXPECT_EQ(calls, 1);
}

TEST_F(WorldHooks, AHookThatThrowsLeavesThePumpUsable) {
  int calls = 0;
  SetProcessMessagesHook([&] {
    ++calls;
    if (calls == 1) {
      SetProcessMessagesHook([&] { ++calls; });
      throw std::runtime_error("delivery failed");
    }
  });
  EXPECT_THROW(ProcessPendingMessages(), std::runtime_error);
  ProcessPendingMessages();
  EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace ulmar::test
