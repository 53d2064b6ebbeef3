#pragma once
// Compiling and running condition texts in tests, with outcomes as short texts:
// "I:5", "F:2.5", "S:abc", "B:true", "Y:200" (byte), "C:x", "P:<name>" or "P:nil", "none",
// "E:<message>@<position>" for a syntax error and "X:<class>" for a float or list error.
#include <string>

#include "model/core/entity.h"
#include "script/condition/operator.h"

namespace ulmar::test {

std::string DescribeValue(TElement* value);
// The expression's value on the element (no element: slot 0 is never set).
std::string EvaluateText(const std::string& text, TElement* element, TEntity* vars = nullptr);
// The compiled tree as nested class names; a name shows its path, a constant its value.
std::string DumpTree(TOperator* op);
std::string CompileAndDump(const std::string& text, TEntity* vars = nullptr);

}  // namespace ulmar::test
