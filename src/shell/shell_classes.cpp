#include "shell/shell_classes.h"

#include "model/core/class_registry.h"
#include "model/tools/tool.h"
#include "shell/controls/script_controls.h"
#include "shell/forms/form_tools.h"
#include "shell/frames/image_canvas_device.h"
#include "shell/main/main_tool.h"
#include "shell/projects/project_descriptors.h"
#include "shell/tools/frame_tool.h"

namespace ulmar {

void RegisterShellClasses() {
  RegisterToolClass<TFrameSelector>();
  RegisterToolClass<TFrameTool>();
  RegisterUlmarClass(TImageCanvasDevice::StaticClass());
  RegisterToolClass<TUlmarFrame>();
  RegisterToolClass<TFormTool>();
  RegisterToolClass<TControlGroup>();
  RegisterToolClass<TUlmarDialog>();
  RegisterToolClass<TUlmar_Button>();
  RegisterToolClass<TUlmar_Edit>();
  RegisterToolClass<TUlmar_CheckBox>();
  RegisterToolClass<TUlmar_ComboBox>();
  RegisterProjectClasses();
  RegisterMainToolClasses();
}

}  // namespace ulmar
