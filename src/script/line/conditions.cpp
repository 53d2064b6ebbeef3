/*
 * Compiles condition and expression texts into operator trees and evaluates them on an element.
 * Every evaluation goes through Tree first, which leaves its result in tree_, root_ and
 * condition_, so these must not be read before it has run. A plain value is asked for first; only
 * without one is the element set as parameter 0 and the tree run.
 */
#include "script/line/conditions.h"

#include "script/condition/condition_compiler.h"

namespace ulmar {

// Reuses the tree only while the text, the creator, the variable list with its version and the
// names epoch all match.
TElement* TLineCondition::Tree(const std::string& text, TEntity* vars, const ClassInfo* creator) {
  const uint64_t version = vars ? vars->ListVersion() : 0;
  if (tree_ && creator_ == creator && text_ == text && vars_.Get() == vars &&
      vars_version_ == version && names_epoch_ == HeldNamesEpoch())
    return tree_.get();
  // Cleared before compiling, so a compile error leaves no pointers into a destroyed tree.
  tree_.reset();
  root_ = nullptr;
  condition_ = nullptr;
  ElementPtr<TElement> made(creator->Create());
  auto* compiler = static_cast<TExpressionCreator*>(made.get());
  compiler->Command = text;
  compiler->SetVars(vars);
  compiler->DoIt();
  tree_.reset(compiler->GetOutput());
  root_ = ElementAs<TOperator>(tree_.get());
  condition_ = ElementAs<TCondition>(tree_.get());
  text_ = text;
  creator_ = creator;
  vars_ = vars;
  vars_version_ = version;
  names_epoch_ = HeldNamesEpoch();
  return tree_.get();
}

bool TLineCondition::IsTrue(const std::string& condition, TEntity* vars, TElement* element) {
  Tree(condition, vars, TCondCreator::StaticClass());
  TCondition* compiled = condition_;
  if (!compiled) return false;
  // A plain value reads no element: the element goes into the tree only for the element way.
  TPlainValue plain;
  if (TOperator* op = compiled->GetFirstOperator(); op && op->PlainValue(plain))
    return plain.Type == _Boolean && plain.Whole != 0;
  compiled->SetParamItem(0, element);
  return compiled->IsTrue();
}

std::string TLineCondition::Value(const std::string& expression, TEntity* vars, TElement* element) {
  TPlainValue plain;
  return Value(expression, vars, element, plain);
}

std::string TLineCondition::Value(const std::string& expression, TEntity* vars, TElement* element,
                                  TPlainValue& plain) {
  if (PlainValue(expression, vars, plain)) return PlainValueText(plain);
  TOperator* compiled = root_;
  if (!compiled) return "0";
  compiled->SetParamItem(0, element);
  try {
    compiled->DoIt();
  } catch (...) {
    // The tree is kept for later calls, so its data is cleared after a failure as well as after
    // success.
    compiled->CleanData();
    throw;
  }
  TTypeElement* value = AsValue(compiled->GetOutput());
  // The text is taken before CleanData, which may drop the value it comes from.
  const std::string text = value ? value->GetAsString() : std::string("0");
  compiled->CleanData();
  return text;
}

bool TLineCondition::PlainValue(const std::string& expression, TEntity* vars, TPlainValue& plain) {
  plain = TPlainValue{};
  Tree(expression, vars, TExpressionCreator::StaticClass());
  if (root_ && root_->PlainValue(plain)) return true;
  // A failed attempt may have filled in part of plain.
  plain = TPlainValue{};
  return false;
}

bool LineCondition(const std::string& condition, TEntity* vars, TElement* element) {
  return TLineCondition().IsTrue(condition, vars, element);
}

std::string LineExpression(const std::string& expression, TEntity* vars, TElement* element) {
  return TLineCondition().Value(expression, vars, element);
}

}  // namespace ulmar
