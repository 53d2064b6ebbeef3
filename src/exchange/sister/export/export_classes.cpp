/*
 * Enters the block exporters and the block name element in the class registry with a single call.
 */
#include "exchange/sister/export/export_classes.h"

#include "exchange/sister/export/area_export.h"
#include "exchange/sister/export/dbf_export.h"
#include "exchange/sister/export/line_export.h"
#include "exchange/sister/export/point_export.h"
#include "model/core/class_registry.h"

namespace ulmar {

void RegisterExportClasses() {
  // TExpBlockName derives from TNameElement and not from TTool, so it is registered as a plain
  // class.
  RegisterUlmarClass(TExpBlockName::StaticClass());
  RegisterToolClass<TPrepareExportLinesToFenra>();
  RegisterToolClass<TExportLinesToFenra>();
  RegisterToolClass<TPrepareExportAreasToFenra>();
  RegisterToolClass<TExportAreasToFenra>();
  RegisterToolClass<TExportAreasToFenraPropsFromAreaQTree>();
  RegisterToolClass<TExportPointsToFenra>();
}

}  // namespace ulmar
