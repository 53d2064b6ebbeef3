#pragma once
// Conditions and "{...}" expressions of line scripts: compiled with the script's variables
// (names equal to a variable's name stand for it) and evaluated on an element.
#include <cstdint>
#include <string>

#include "model/core/element_handles.h"
#include "model/core/entity.h"
#include "model/values/plain_value.h"

namespace ulmar {

class TCondition;
class TOperator;

// A condition or expression compiled on first use and kept for the next ones. The tree holds
// the variables it names and reads every other name on the element it runs on, so it is
// compiled again only when its text changes or a variable is declared or renamed.
class TLineCondition {
public:
  TLineCondition() = default;
  TLineCondition(TLineCondition&&) = default;
  TLineCondition& operator=(TLineCondition&&) = default;

  // Whether the condition holds on the element; false for a text without a condition.
  bool IsTrue(const std::string& condition, TEntity* vars, TElement* element);
  // The text of the expression's value on the element; "0" when it has none. `plain`
  // receives the value itself when it is an integer, float or truth value (else its type
  // is _Other).
  std::string Value(const std::string& expression, TEntity* vars, TElement* element);
  std::string Value(const std::string& expression, TEntity* vars, TElement* element,
                    TPlainValue& plain);
  // The value itself when it is a plain one, without its text; false (and `plain` of type
  // _Other) when the expression has none, which Value then gives as text.
  bool PlainValue(const std::string& expression, TEntity* vars, TPlainValue& plain);

private:
  // The tree for the text as it stands, compiled by the creator class when out of date.
  TElement* Tree(const std::string& text, TEntity* vars, const ClassInfo* creator);

  std::string text_;
  ElementPtr<TElement> tree_;
  TOperator* root_ = nullptr;        // the tree as an operator, when it is one
  TCondition* condition_ = nullptr;  // and as a condition
  const ClassInfo* creator_ = nullptr;
  TWeakRef<TEntity> vars_;
  uint64_t vars_version_ = 0;
  uint64_t names_epoch_ = 0;
};

// The same, compiled for one evaluation.
bool LineCondition(const std::string& condition, TEntity* vars, TElement* element);
std::string LineExpression(const std::string& expression, TEntity* vars, TElement* element);

}  // namespace ulmar
