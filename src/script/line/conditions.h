#pragma once
// Conditions and "{...}" expressions of line scripts: compiled with the script's variables
// (names equal to a variable's name stand for it) and evaluated once on an element.
#include <string>

#include "model/core/entity.h"

namespace ulmar {

// Whether the condition holds on the element; false for a text without a condition.
bool LineCondition(const std::string& condition, TEntity* vars, TElement* element);

// The text of the expression's value on the element; "0" when it has none.
std::string LineExpression(const std::string& expression, TEntity* vars, TElement* element);

}  // namespace ulmar
