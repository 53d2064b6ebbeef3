#include "platform/application/main_thread.h"

#include <gtest/gtest.h>

#include <thread>

namespace ulmar {
namespace {

TEST(MainThread, OnlyTheThreadThatRunsMainIsTheMainThread) {
  ASSERT_TRUE(IsMainThread());  // GoogleTest runs tests on the main thread
  EXPECT_EQ(CurrentThreadID(), MainThreadID());
  bool other_is_main = true;
  uint32_t other_id = 0;
  uint32_t main_seen_from_other = 0;
  std::thread other([&] {
    other_is_main = IsMainThread();
    other_id = CurrentThreadID();
    main_seen_from_other = MainThreadID();
  });
  other.join();
  EXPECT_FALSE(other_is_main);
  EXPECT_NE(other_id, MainThreadID());
  EXPECT_EQ(main_seen_from_other, MainThreadID());
}

}  // namespace
}  // namespace ulmar
