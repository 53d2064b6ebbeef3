// Conditions and "{...}" expressions of line scripts, compiled with the script's variables
// and evaluated once on the active element.
#include "script/condition/condition_compiler.h"
#include "script/line/command_line.h"

namespace ulmar {

// Compiles a condition or an expression into a tree with the script's variables, sets the active
// element as parameter 0 and evaluates the tree once. The tree is built anew on each call. Text
// that yields no tree of the expected class counts as false, or as "0" for an expression.
bool TCommandLine::Process_IF(const std::string& condition) {
  ElementPtr<TCondCreator> creator(New<TCondCreator>());
  creator->Command = condition;
  creator->SetVars(GetVars());
  creator->DoIt();
  ElementPtr<TElement> tree(creator->GetOutput());
  auto* compiled = dynamic_cast<TCondition*>(tree.get());
  if (!compiled) return false;
  compiled->SetParamItem(0, GetActiveElement());
  return compiled->IsTrue();
}

std::string TCommandLine::EvaluateExpression(const std::string& expression) {
  ElementPtr<TExpressionCreator> creator(New<TExpressionCreator>());
  creator->Command = expression;
  creator->SetVars(GetVars());
  creator->DoIt();
  ElementPtr<TElement> tree(creator->GetOutput());
  auto* compiled = dynamic_cast<TOperator*>(tree.get());
  if (!compiled) return "0";
  compiled->SetParamItem(0, GetActiveElement());
  try {
    compiled->DoIt();
  } catch (...) {
    // Cleans up on failure too, then passes the exception on.
    compiled->CleanData();
    throw;
  }
  TTypeElement* value = AsValue(compiled->GetOutput());
  // Copied before CleanData, which may drop the value.
  const std::string text = value ? value->GetAsString() : std::string("0");
  compiled->CleanData();
  return text;
}

}  // namespace ulmar
