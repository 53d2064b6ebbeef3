/*
 * Enters the export classes into the class registry: TExpBlockName through RegisterUlmarClass, the
 * exporters of lines, areas and points through RegisterToolClass, and the forest-map tools last.
 * Classes get their numbers by order of registration, so inserting or moving a call shifts the
 * numbers of those behind it.
 */
#include "exchange/export/export_classes.h"

#include "exchange/export/area_export.h"
#include "exchange/export/dbf_export.h"
#include "exchange/export/lhc_areas.h"
#include "exchange/export/lhc_points_texts.h"
#include "exchange/export/line_export.h"
#include "exchange/export/point_export.h"
#include "model/core/class_registry.h"

namespace ulmar {

void RegisterExportClasses() {
  RegisterUlmarClass(TExpBlockName::StaticClass());
  RegisterToolClass<TPrepareExportLinesToFenra>();
  RegisterToolClass<TExportLinesToFenra>();
  RegisterToolClass<TPrepareExportAreasToFenra>();
  RegisterToolClass<TExportAreasToFenra>();
  RegisterToolClass<TExportAreasToFenraPropsFromAreaQTree>();
  RegisterToolClass<TExportPointsToFenra>();
  // The forest-map export.
  RegisterToolClass<TExportLHCLines>();
  RegisterToolClass<TExportLHCLinesAndAreas>();
  RegisterToolClass<TExportLHCPoints>();
  RegisterToolClass<TExportLHCTexts>();
}

}  // namespace ulmar
