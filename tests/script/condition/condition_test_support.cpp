/*
 * Turns the results of condition texts into short strings that tests can compare. EvaluateText
 * compiles a text, runs the tree, describes its output and then cleans up, while CompileAndDump
 * stops after compiling and shows the structure. Syntax errors are caught around the compile step
 * and float or list errors around the run, so each kind gets its own prefix.
 */
#include "condition/condition_test_support.h"

#include <charconv>

#include "platform/numbers/float_text.h"
#include "script/condition/condition_compiler.h"
#include "script/condition/element_operators.h"
#include "script/condition/syntax_except.h"
#include "script/condition/value_operators.h"

namespace ulmar::test {

std::string DescribeValue(TElement* value) {
  if (!value) return "none";
  auto* typed = AsValue(value);
  if (!typed) return "O:" + value->ClassName();
  switch (typed->GetType()) {
    case _Boolean: return typed->GetAsBoolean() ? "B:true" : "B:false";
    case _Char: return std::string("C:") + typed->GetAsChar();
    case _Byte: return "Y:" + IntToStr(typed->GetAsByte());
    case _Float: {
      char buf[64];
      // Without a precision, to_chars writes the shortest text that reads back as the same number,
      // so 1.25 gives "F:1.25" in any locale. It adds no terminating zero, hence the string built
      // from the range.
      auto end = std::to_chars(buf, buf + sizeof buf, typed->GetAsFloat()).ptr;
      return "F:" + std::string(buf, end);
    }
    case _String: return "S:" + typed->GetAsString();
    case _Integer: return "I:" + IntToStr(typed->GetAsInteger());
    case _Pointer: {
      // A pointer value holds a handle, not an address, so a target that has been freed is looked
      // up as null and shown as "P:nil".
      TElement* target = ElementByHandle(typed->GetAsPointer());
      return target ? "P:" + target->GetName() : "P:nil";
    }
    default: return "O:" + value->ClassName();
  }
}

std::string EvaluateText(const std::string& text, TElement* element, TEntity* vars) {
  ElementPtr<TExpressionCreator> creator(New<TExpressionCreator>());
  creator->Command = text;
  creator->SetVars(vars);
  try {
    creator->DoIt();
  } catch (const SyntaxExcept& e) {
    return "E:" + e.Message() + "@" + IntToStr(e.Position);
  }
  ElementPtr<TOperator> root(static_cast<TOperator*>(creator->GetOutput()));
  if (!root) return "no tree";
  if (element) root->SetParamItem(0, element);
  std::string outcome;
  try {
    root->DoIt();
    // The output has to be described before CleanData releases it. The float and list errors are
    // caught here, so the clean-up below runs after them too.
    outcome = DescribeValue(root->GetOutput());
  } catch (const EZeroDivide&) {
    outcome = "X:EZeroDivide";
  } catch (const EInvalidOp&) {
    outcome = "X:EInvalidOp";
  } catch (const EOverflow&) {
    outcome = "X:EOverflow";
  } catch (const EListError&) {
    outcome = "X:EListError";
  }
  root->CleanData();
  return outcome;
}

// Property reads and constants are leaves and end the recursion. Other nodes print their operands
// in brackets, with "-" for an absent one; a second operand is printed just for nodes derived from
// TTwoPtrOperator.
std::string DumpTree(TOperator* op) {
  if (!op) return "-";
  if (auto* read = dynamic_cast<TReadPropOperator*>(op)) return read->GetComparedName();
  if (auto* constant = dynamic_cast<TConstOperator*>(op))
    return DescribeValue(constant->GetConst());
  std::string name = op->ClassName();
  if (auto* substr = dynamic_cast<TSubstrOperator*>(op)) name += IntToStr(substr->Mode);
  std::string dump = name + "(" + DumpTree(op->GetFirstOperator());
  if (dynamic_cast<TTwoPtrOperator*>(op)) dump += "," + DumpTree(op->GetSecondOperator());
  return dump + ")";
}

std::string CompileAndDump(const std::string& text, TEntity* vars) {
  ElementPtr<TExpressionCreator> creator(New<TExpressionCreator>());
  creator->SetVars(vars);
  try {
    ElementPtr<TOperator> tree(creator->Process(text));
    return DumpTree(tree.get());
  } catch (const SyntaxExcept& e) {
    return "E:" + e.Message() + "@" + IntToStr(e.Position);
  }
}

}  // namespace ulmar::test
