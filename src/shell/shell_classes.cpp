/*
 * Enters the shell's form, control, map, printing and template classes in the class registry
 * through one unconditional sequence of calls. Tool classes go through RegisterToolClass with the
 * type as template argument, a few others pass their StaticClass descriptor to RegisterUlmarClass,
 * and three groups are left to registration functions of their own.
 */
#include "shell/shell_classes.h"

#include "model/core/class_registry.h"
#include "model/tools/tool.h"
#include "shell/controls/element_list_view.h"
#include "shell/controls/element_lists.h"
#include "shell/controls/element_tree.h"
#include "shell/controls/hatch_samples.h"
#include "shell/controls/script_controls.h"
#include "shell/controls/simple_controls.h"
#include "shell/forms/form_tools.h"
#include "shell/frames/image_canvas_device.h"
#include "shell/host/position_monitor.h"
#include "shell/host/projection_info.h"
#include "shell/host/stand_picker.h"
#include "shell/links/graphic_link_tool.h"
#include "shell/main/main_tool.h"
#include "shell/map_tools/view_tools.h"
#include "shell/map_window/graphic_form.h"
#include "shell/printing/print_dialog.h"
#include "shell/printing/print_tool.h"
#include "shell/projects/project_descriptors.h"
#include "shell/templates/composition_script.h"
#include "shell/templates/map_sheet_filler.h"
#include "shell/templates/template_generator.h"
#include "shell/thematic/thematic_editors.h"
#include "shell/tools/frame_tool.h"

namespace ulmar {

void RegisterShellClasses() {
  RegisterToolClass<TFrameSelector>();
  RegisterToolClass<TFrameTool>();
  RegisterUlmarClass(TImageCanvasDevice::StaticClass());
  RegisterToolClass<TUlmarFrame>();
  RegisterToolClass<TFormTool>();
  RegisterToolClass<TControlGroup>();
  // Stands before TVarTextDialog further down, which derives from it.
  RegisterToolClass<TUlmarDialog>();
  // The project dialogs ask CreateTool for TUlmar_Button, TUlmar_Edit, TUlmar_CheckBox and
  // TUlmar_ComboBox by text, so renaming one of these classes means changing those strings too;
  // the compiler does not notice a mismatch.
  RegisterToolClass<TUlmar_Button>();
  RegisterToolClass<TUlmar_Edit>();
  RegisterToolClass<TUlmar_CheckBox>();
  RegisterToolClass<TUlmar_Label>();
  RegisterToolClass<TUlmar_Panel>();
  RegisterToolClass<TUlmar_ScrollBox>();
  RegisterToolClass<TUlmar_Splitter>();
  RegisterToolClass<TUlmar_RadioButton>();
  RegisterToolClass<TUlmar_RadioGroup>();
  RegisterToolClass<TUlmar_StringGrid>();
  RegisterToolClass<TUlmar_Memo>();
  RegisterToolClass<TUlmar_Gauge>();
  RegisterToolClass<TUlmar_ColorDialog>();
  RegisterToolClass<TUlmar_ComboBox>();
  RegisterToolClass<TUlmar_ListBox>();
  RegisterToolClass<TUlmar_CheckListBox>();
  RegisterToolClass<TUlmar_TreeView>();
  RegisterToolClass<TUlmar_ListView>();
  // The columns are entered by descriptor, like TImageCanvasDevice above, and not with the tool
  // template used for the controls around them.
  RegisterUlmarClass(TUlmar_ListColumns::StaticClass());
  RegisterUlmarClass(TUlmar_ListColumn::StaticClass());
  RegisterToolClass<TPrepareARESymbols>();
  RegisterToolClass<TExtendedLinkToolGroup>();
  RegisterToolClass<TExtendedLinkTool>();
  RegisterToolClass<TGraphicLinkTool>();
  RegisterToolClass<TExtendedFormTool>();
  RegisterToolClass<TGraphicForm>();
  RegisterToolClass<TStandardViewer>();
  RegisterToolClass<TShiftImage>();
  RegisterToolClass<TMeasureLengthTool>();
  RegisterToolClass<TMeasureAreaTool>();
  RegisterToolClass<TPositionMonitor>();
  // Each of these three calls enters a whole group at this point, so moving one shifts all its
  // classes against the tools before and after it.
  RegisterThematicEditorClasses();
  RegisterProjectClasses();
  RegisterMainToolClasses();
  RegisterToolClass<TPrint>();
  RegisterToolClass<TPrintDialogTool>();
  RegisterToolClass<TMSTemplateGenerator>();
  // Reaches the template generator indirectly: its DoIt runs a TMapSheetFiller, which makes the
  // generator with New and not by class name.
  RegisterToolClass<TMapCreator>();
  RegisterToolClass<TVarTextDialog>();
  RegisterToolClass<TLHCPositionMonitor>();
  RegisterToolClass<THostStandPicker>();
  RegisterUlmarClass(TProjectionInfoModel::StaticClass());
}

}  // namespace ulmar
