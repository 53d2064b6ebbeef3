/*
 * Registers the forest-map export tools in a fixed order, the lines tool ahead of the
 * lines-and-areas tool that is derived from it.
 */
#include "exchange/forest_map/forest_map_classes.h"

#include "exchange/forest_map/lhc_areas.h"
#include "exchange/forest_map/lhc_lines.h"
#include "exchange/forest_map/lhc_points_texts.h"
#include "model/core/class_registry.h"

namespace ulmar {

void RegisterForestMapClasses() {
  RegisterToolClass<TExportLHCLines>();
  RegisterToolClass<TExportLHCLinesAndAreas>();
  RegisterToolClass<TExportLHCPoints>();
  RegisterToolClass<TExportLHCTexts>();
}

}  // namespace ulmar
