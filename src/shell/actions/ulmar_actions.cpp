/*
 * Runs scripts and map tools from the host's buttons and menus. An action calls the platform's
 * execute first and returns its result, whatever the script or tool does afterwards.
 */
#include "shell/actions/ulmar_actions.h"

#include "model/text/path_helpers.h"
#include "script/line/command_line.h"
#include "shell/map_tools/view_tools.h"

namespace ulmar {

bool TScriptAction::Execute() {
  const bool ran = TUlmarAction::Execute();
  if (Script.empty()) return ran;
  ElementPtr<TCommandLine> interpreter(New<TCommandLine>());
  interpreter->SetFileName(GetAbsolutePath(Script));
  interpreter->DoIt();
  return ran;
}

TToolAction::~TToolAction() {
  // A tool that has owners is left to them; one without any would have nobody else to free it.
  if (TTool* tool = tool_.Get(); tool && tool->GetOwnersCount() == 0) tool->Free();
}

void TToolAction::SetTool(TTool* tool) {
  tool_ = tool;
  // A name still equal to the class name counts as unset, so a name given by the host is kept.
  if (tool && Name() == ClassName()) SetName("Action_" + tool->GetName());
}

bool TToolAction::Execute() {
  const bool ran = TUlmarAction::Execute();
  // Execute makes no tool itself: without an earlier CreateTool or SetTool, nothing runs here.
  if (DirectExecute)
    if (TTool* tool = Tool()) tool->DoIt();
  return ran;
}

void TViewerAction::CreateTool() {
  MakeTool<TStandardViewer>([](TStandardViewer&) {});
}

void TShiftImageAction::CreateTool() {
  MakeTool<TShiftImage>([](TShiftImage& tool) { tool.ShareInput = true; });
}

void TMeasureLengthAction::CreateTool() {
  MakeTool<TMeasureLengthTool>([](TMeasureLengthTool&) {});
}

void TMeasureAreaAction::CreateTool() {
  MakeTool<TMeasureAreaTool>([this](TMeasureAreaTool& tool) {
    tool.UsePattern = use_pattern_;
    tool.UserScript = user_script_;
  });
}

void TMeasureAreaAction::SetUsePattern(bool use) {
  // The action keeps the setting as well, so that a tool made later receives it in CreateTool.
  use_pattern_ = use;
  if (auto* tool = dynamic_cast<TMeasureAreaTool*>(Tool())) tool->UsePattern = use;
}

void TMeasureAreaAction::SetUserScript(const std::string& script) {
  user_script_ = script;
  if (auto* tool = dynamic_cast<TMeasureAreaTool*>(Tool())) tool->UserScript = script;
}

}  // namespace ulmar
