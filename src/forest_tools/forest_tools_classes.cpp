#include "forest_tools/forest_tools_classes.h"

#include "forest_tools/builders/forest_builders.h"
#include "forest_tools/dialogs/export_dialog.h"
#include "forest_tools/dialogs/harvest_area_dialog.h"
#include "forest_tools/dialogs/simple_point_dialog.h"
#include "forest_tools/dialogs/stand_dialog.h"
#include "forest_tools/dialogs/user_area_dialog.h"
#include "forest_tools/editors/half_loop_editor.h"
#include "forest_tools/editors/hatched_area_editor.h"
#include "forest_tools/editors/loop_symbol_editor.h"
#include "forest_tools/harvest/find_det_for_tez.h"
#include "forest_tools/line_tests/forest_line_tests.h"
#include "forest_tools/selector/forest_model_selector.h"
#include "model/core/class_registry.h"

namespace ulmar {

void RegisterForestToolsClasses() {
  // The model from layers and the forest model builders.
  RegisterToolClass<TCreateModelFromLayer>();
  RegisterToolClass<TCreateForestModel>();
  RegisterToolClass<TCreateSimpleHighLevelForestModel>();
  RegisterToolClass<TCreateTEZModel>();
  RegisterToolClass<TCreateREV>();
  RegisterToolClass<TCreateSRFModel>();
  RegisterToolClass<TCreateTYPModel>();
  // The forest model selector; the loaders below find stand groups through it.
  RegisterToolClass<TForestModelSelector>();
  InstallForestModelSelector();
  // The filters of forest-map lines.
  RegisterToolClass<TForestBorderTestTool>();
  RegisterToolClass<TPolyLineISFromZAKTool>();
  RegisterToolClass<TSRFBorderTestTool>();
  RegisterToolClass<TPresnostTestTool>();
  // Harvest areas to the stand groups under them.
  RegisterToolClass<TFindDETforTEZ>();
  // The dialogs of the forest map's objects.
  RegisterToolClass<TUserLHCAreaDialog>();
  RegisterToolClass<TExportLHCDialog>();
  RegisterToolClass<TLHCPDialog>();
  RegisterToolClass<TTezPDialog>();
  RegisterToolClass<TSimplePointDialog>();
  // The editors of the forest map's loops and hatched areas.
  RegisterToolClass<TSluckovaniDialog>();
  RegisterToolClass<TSluckovani>();
  RegisterToolClass<TPulslucky>();
  RegisterToolClass<TEditorSRFPloch>();
}

}  // namespace ulmar
