#pragma once
// The package that the workbench's tests load: every folder's classes up to the workbench.
#include "cartography/cartography_classes.h"
#include "domain/domain_classes.h"
#include "exchange/exchange_classes.h"
#include "geometry/geometry_classes.h"
#include "render/colors/color_palette.h"
#include "render/render_classes.h"
#include "script/script_classes.h"
#include "support/package_test.h"
#include "workbench/workbench_classes.h"

namespace ulmar::test {

// The same package loaded by a fixture of its own (the line-script tests'), before it counts
// the live elements: the world's palette, which lives with the process, made too.
using WorkbenchTest =
    PackageTest<RegisterGeometryClasses, RegisterDomainClasses, RegisterScriptClasses,
                RegisterRenderClasses, RegisterCartographyClasses, RegisterExchangeClasses,
                RegisterWorkbenchClasses>;

inline void LoadWorkbenchPackage() {
  LoadPackage({RegisterGeometryClasses, RegisterDomainClasses, RegisterScriptClasses,
               RegisterRenderClasses, RegisterCartographyClasses, RegisterExchangeClasses,
               RegisterWorkbenchClasses});
  SystemColorPalette();
}

}  // namespace ulmar::test
