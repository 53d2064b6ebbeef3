#pragma once
// The package that the workbench's tests load: every folder's classes up to the workbench.
#include "cartography/cartography_classes.h"
#include "domain/domain_classes.h"
#include "exchange/exchange_classes.h"
#include "geometry/geometry_classes.h"
#include "render/render_classes.h"
#include "script/script_classes.h"
#include "support/package_test.h"
#include "workbench/workbench_classes.h"

namespace ulmar::test {

using WorkbenchTest =
    PackageTest<RegisterGeometryClasses, RegisterDomainClasses, RegisterScriptClasses,
                RegisterRenderClasses, RegisterCartographyClasses, RegisterExchangeClasses,
                RegisterWorkbenchClasses>;

}  // namespace ulmar::test
