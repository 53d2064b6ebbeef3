#pragma once
// The fixture that the tests of the element model's users share: the package loaded with the
// folders' registration functions given (in the subsystem order), the user service headless,
// and every test ending with exactly the elements it began with.
#include <gtest/gtest.h>

#include <cstddef>

#include "model/core/element_handles.h"
#include "model/core/world_hooks.h"
#include "model/package.h"
#include "platform/application/user_service.h"

namespace ulmar::test {

template <RegisterClassesFunction... Folders>
class PackageTest : public ::testing::Test {
protected:
  void SetUp() override {
    LoadPackage({Folders...});
    BeforeCounting();
    live_at_start_ = LiveElementCount();
  }
  void TearDown() override {
    SetProcessMessagesHook(nullptr);
    SetProtocolHook(nullptr);
    EXPECT_EQ(LiveElementCount(), live_at_start_) << "elements leaked or freed twice";
  }
  // Makes what lives with the process, so that it does not count as the test's.
  virtual void BeforeCounting() {}

  ScopedHeadlessUser user;

private:
  size_t live_at_start_ = 0;
};

}  // namespace ulmar::test
