/*
 * Runs script files through TCommandLine and shows messages. TScriptTool creates a separate
 * interpreter for each run, while TForEachDoScript is itself the interpreter and repeats its
 * inherited run with a different Input each time, which is why its variables last from child to
 * child.
 */
#include "script/tools/runner_tools.h"

#include <vector>

#include "model/text/path_helpers.h"
#include "platform/application/user_service.h"
#include "platform/text/text_case.h"
#include "script/tools/tool_support.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TScriptTool, "script_runner_tools")
ULMAR_DEFINE_CLASS(TForEachDoScript, "script_runner_tools")
ULMAR_DEFINE_CLASS(TShowMessage, "script_runner_tools")

void TScriptTool::DescribeProperties(PropertyBuilder<TScriptTool>& b) {
  b.String("Script", &TScriptTool::Script, &TScriptTool::Script);
}

std::string TScriptTool::PositionalName(int n) { return PositionIn({"Script"}, n, true); }

void TScriptTool::DoIt() {
  inherited::DoIt();
  if (Script.empty()) return;
  // The interpreter belongs to this call and is released when it ends, also when the script raises
  // an error.
  ElementPtr<TCommandLine> interpreter(New<TCommandLine>());
  interpreter->SetFileName(GetAbsolutePath(Script));
  interpreter->DoIt();
}

void TForEachDoScript::DescribeProperties(PropertyBuilder<TForEachDoScript>& b) {
  b.Element<TElement>("NextAutoVar", nullptr, &TForEachDoScript::SetNextAutoVar).Command();
}

std::string TForEachDoScript::PositionalName(int n) {
  return PositionIn({"ActualDirectory", "FileName", "NextAutoVar"}, n, true);
}

void TForEachDoScript::SetNextAutoVar(TElement* element) {
  if (!element) return;
  // An element named Total is reached as TOTAL. The variable is made with an empty value and then
  // pointed at the element.
  auto* var = dynamic_cast<TPointerElement*>(
      SetNewVar(AnsiUpperCase(element->GetName()), "", TElement::StaticClass()));
  if (var) var->SetElement(element);
}

void TForEachDoScript::DoIt() {
  auto* entity = dynamic_cast<TEntity*>(GetInput());
  if (!entity) return;
  // A directory that the script gives relative, or none, lies below the root directory.
  const std::string directory = GetActualDirectory();
  SetActualDirectory(GetAbsolutePath(directory == "\\" ? std::string() : directory));
  // The script may free or add children while the loop runs, so it goes over a copy of weak
  // references instead of indexes into the entity.
  std::vector<TWeakRef<TElement>> children;
  const int count = entity->ElementsCount();
  for (int i = 0; i < count; ++i) children.emplace_back(entity->Get(i));
  for (const TWeakRef<TElement>& child : children) {
    TElement* element = child.Get();
    if (!element) continue;
    // Replaces the entity as Input, so code from here on must use the collected children and not
    // GetInput to reach it.
    SetInput(element);
    // Read anew for every child, as the file may have changed meanwhile.
    if (!GetFileName().empty()) SetFileName(GetFileName());
    inherited::DoIt();
  }
}

void TShowMessage::DescribeProperties(PropertyBuilder<TShowMessage>& b) {
  b.String("Text", &TShowMessage::Text, &TShowMessage::Text);
}

std::string TShowMessage::PositionalName(int n) { return PositionIn({"Text"}, n, true); }

void TShowMessage::DoIt() {
  inherited::DoIt();
  ShowMessage(Text);
}

void RegisterRunnerToolClasses() {
  RegisterToolClass<TScriptTool>();
  RegisterToolClass<TForEachDoScript>();
  RegisterToolClass<TShowMessage>();
}

}  // namespace ulmar
