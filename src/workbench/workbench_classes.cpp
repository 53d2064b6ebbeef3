/*
 * Passes the workbench's tool classes to RegisterToolClass in a single call.
 */
#include "workbench/workbench_classes.h"

#include "model/tools/tool.h"
#include "workbench/explorer/edit_tool.h"
#include "workbench/explorer/explorer.h"
#include "workbench/explorer/property_editor.h"
#include "workbench/explorer/select_dir_dialog.h"
#include "workbench/layers/layer_import_dialog.h"
#include "workbench/script/script_window_tool.h"

namespace ulmar {

// A new workbench tool class needs its header included above and its own line here, as each type
// is named explicitly.
void RegisterWorkbenchClasses() {
  RegisterToolClass<TLayerImportDialog>();
  RegisterToolClass<TExplorer>();
  RegisterToolClass<TObjectPropertyEditor>();
  RegisterToolClass<TEditTool>();
  RegisterToolClass<TSelectDirDialog>();
  RegisterToolClass<TCommandLineTool>();
}

}  // namespace ulmar
