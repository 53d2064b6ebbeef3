#pragma once
// The fixture of the forest tools' tests: the package as the program loads it, and every
// test ending with the elements it began with.
#include <gtest/gtest.h>

#include "cartography/cartography_classes.h"
#include "domain/domain_classes.h"
#include "exchange/exchange_classes.h"
#include "forest_tools/forest_tools_classes.h"
#include "geometry/geometry_classes.h"
#include "model/world/world.h"
#include "render/colors/color_palette.h"
#include "render/render_classes.h"
#include "script/script_classes.h"
#include "support/package_test.h"

namespace ulmar::test {

class ForestToolsTest
    : public PackageTest<RegisterGeometryClasses, RegisterDomainClasses, RegisterScriptClasses,
                         RegisterRenderClasses, RegisterCartographyClasses, RegisterExchangeClasses,
                         RegisterForestToolsClasses> {
protected:
  // The system palette lives with the process: a world made by a test makes a fresh one in
  // its place.
  void BeforeCounting() override { SystemColorPalette(); }
};

}  // namespace ulmar::test
