#pragma once
// The fixture of the rendering tests: the package loaded as the program loads it, the
// system palette fresh, and no element leaked or freed twice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/geometry_classes.h"
#include "geometry/plane/double_coord.h"
#include "model/core/element.h"
#include "model/core/element_handles.h"
#include "model/core/world_hooks.h"
#include "model/package.h"
#include "platform/application.h"
#include "platform/scratch_dir.h"
#include "platform/user_service.h"
#include "render/colors/color_palette.h"
#include "render/params/missing_libraries.h"
#include "render/render_classes.h"

namespace ulmar::test {

class RenderTest : public ::testing::Test {
protected:
  void SetUp() override {
    LoadPackage({RegisterGeometryClasses, RegisterRenderClasses});
    live_at_start_ = LiveElementCount();
    InitSystemColorPalette();
    PaletFile.clear();
    SetProtocolHook([this](const std::string& text) { protocol.push_back(text); });
    ForgetMissingLibraries();
  }
  void TearDown() override {
    SetProtocolHook(nullptr);
    app->ClearMessages();
    FreeSystemColorPalette();
    EXPECT_EQ(LiveElementCount(), live_at_start_) << "elements leaked or freed twice";
  }

  ScopedHeadlessUser user;
  ScopedApplication app;  // posted messages wait here; a test drains them or they are dropped
  std::vector<std::string> protocol;

private:
  size_t live_at_start_ = 0;
};

using ulmar::testing::ScratchDir;

// A shape of the class through the vertices, its rectangle computed.
template <class T>
ElementPtr<T> MakeShape(const std::vector<TDoubleCoord>& vertices) {
  ElementPtr<T> shape(New<T>());
  for (const TDoubleCoord& v : vertices) shape->AddXY(v.X, v.Y);
  shape->RecalculateRect();
  return shape;
}

}  // namespace ulmar::test
