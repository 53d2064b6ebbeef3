#include "script/line/conditions.h"

#include "script/condition/condition_compiler.h"

namespace ulmar {

bool LineCondition(const std::string& condition, TEntity* vars, TElement* element) {
  ElementPtr<TCondCreator> creator(New<TCondCreator>());
  creator->Command = condition;
  creator->SetVars(vars);
  creator->DoIt();
  ElementPtr<TElement> tree(creator->GetOutput());
  auto* compiled = dynamic_cast<TCondition*>(tree.get());
  if (!compiled) return false;
  compiled->SetParamItem(0, element);
  return compiled->IsTrue();
}

std::string LineExpression(const std::string& expression, TEntity* vars, TElement* element) {
  ElementPtr<TExpressionCreator> creator(New<TExpressionCreator>());
  creator->Command = expression;
  creator->SetVars(vars);
  creator->DoIt();
  ElementPtr<TElement> tree(creator->GetOutput());
  auto* compiled = dynamic_cast<TOperator*>(tree.get());
  if (!compiled) return "0";
  compiled->SetParamItem(0, element);
  try {
    compiled->DoIt();
  } catch (...) {
    compiled->CleanData();
    throw;
  }
  TTypeElement* value = AsValue(compiled->GetOutput());
  const std::string text = value ? value->GetAsString() : std::string("0");
  compiled->CleanData();
  return text;
}

}  // namespace ulmar
