#pragma once
// The fixture of the rendering tests: the package loaded as the program loads it, the
// system palette fresh, and no element leaked or freed twice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/geometry_classes.h"
#include "geometry/plane/double_coord.h"
#include "model/core/element.h"
#include "platform/application/application.h"
#include "render/colors/color_palette.h"
#include "render/params/missing_libraries.h"
#include "render/render_classes.h"
#include "support/package_test.h"
#include "support/scratch_dir.h"

namespace ulmar::test {

class RenderTest : public PackageTest<RegisterGeometryClasses, RegisterRenderClasses> {
protected:
  void SetUp() override {
    PackageTest::SetUp();
    InitSystemColorPalette();
    PaletFile.clear();
    SetProtocolHook([this](const std::string& text) { protocol.push_back(text); });
    ForgetMissingLibraries();
  }
  void TearDown() override {
    SetProtocolHook(nullptr);
    app->ClearMessages();
    FreeSystemColorPalette();
    PackageTest::TearDown();
  }

  ScopedApplication app;  // posted messages wait here; a test drains them or they are dropped
  std::vector<std::string> protocol;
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
