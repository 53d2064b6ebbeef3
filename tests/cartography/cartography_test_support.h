#pragma once
// The fixture of the coordinate-system tests: the package as the program loads it, and
// every test ending with the elements it began with.
#include <gtest/gtest.h>

#include "cartography/cartography_classes.h"
#include "domain/domain_classes.h"
#include "exchange/exchange_classes.h"
#include "geometry/geometry_classes.h"
#include "model/core/element_handles.h"
#include "model/core/world_hooks.h"
#include "model/package.h"
#include "model/world/world.h"
#include "platform/user_service.h"
#include "render/colors/color_palette.h"
#include "render/render_classes.h"
#include "script/script_classes.h"

namespace ulmar::test {

class CoordsTest : public ::testing::Test {
protected:
  void SetUp() override {
    LoadPackage({RegisterGeometryClasses, RegisterDomainClasses, RegisterScriptClasses,
                 RegisterRenderClasses, RegisterCartographyClasses, RegisterExchangeClasses});
    // The system palette lives with the process: each world makes a fresh one in its place.
    SystemColorPalette();
    live_at_start_ = LiveElementCount();
  }
  void TearDown() override {
    FreeWorld();
    SetProcessMessagesHook(nullptr);
    SetProtocolHook(nullptr);
    EXPECT_EQ(LiveElementCount(), live_at_start_) << "elements leaked or freed twice";
  }

  ScopedHeadlessUser user;

private:
  size_t live_at_start_ = 0;
};

}  // namespace ulmar::test
