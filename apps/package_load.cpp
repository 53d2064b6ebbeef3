/*
 * Registers the classes of eleven folders with a single LoadPackage call, one registration
 * function for each folder.
 */
#include "package_load.h"

#include "cadastre_tools/cadastre_tools_classes.h"
#include "cartography/cartography_classes.h"
#include "domain/domain_classes.h"
#include "editing/editing_classes.h"
#include "exchange/exchange_classes.h"
#include "forest_tools/forest_tools_classes.h"
#include "geometry/geometry_classes.h"
#include "model/package.h"
#include "render/render_classes.h"
#include "script/script_classes.h"
#include "shell/shell_classes.h"
#include "workbench/workbench_classes.h"

namespace ulmar {

void LoadWholePackage() {
  // The order of the list is part of its meaning: editing, for one, lies above the shell and so
  // comes after it. A new folder's function belongs after those of the folders it builds on.
  LoadPackage({RegisterGeometryClasses, RegisterDomainClasses, RegisterScriptClasses,
               RegisterRenderClasses, RegisterCartographyClasses, RegisterExchangeClasses,
               RegisterWorkbenchClasses, RegisterShellClasses, RegisterEditingClasses,
               RegisterForestToolsClasses, RegisterCadastreToolsClasses});
}

}  // namespace ulmar
