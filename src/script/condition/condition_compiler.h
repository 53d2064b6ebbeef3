#pragma once
// The compiler of conditions and expressions: it splits a text at the rightmost operator of
// the loosest precedence level outside literals and parentheses and compiles both sides the
// same way; a text without such an operator is a primary. Errors raise SyntaxExcept with
// the position in the text handed to the outermost Process.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/classes/class_definition.h"
#include "model/core/entity.h"
#include "model/tools/tool.h"
#include "script/condition/operator.h"

namespace ulmar {

// Finds the operator to split at: the text of the operator as written and the position
// just after it (0 when that lies beyond the text). False when the text has none.
bool FindBinaryOperator(const std::string& text, int32_t& position, std::string& op);

struct TOperatorScan;

// Compiles Command into an operator tree, which becomes Output; the caller owns the tree.
class TExpressionCreator : public TTool {
  ULMAR_CLASS(TExpressionCreator, TTool)

  std::string Command;

  // The caller's variables: names equal to a child's name stand for that child. Not owned.
  TEntity* GetVars() const { return vars_.Get(); }
  void SetVars(TEntity* vars) { vars_ = vars; }

  // Compiles a text; the caller owns the result. Raises SyntaxExcept.
  virtual TOperator* Process(const std::string& text);

  // Empty Command: no output. Otherwise the tree with a new parameter table.
  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TExpressionCreator>& b);

  // Deeper nesting raises a syntax error rather than exhausting the stack.
  static constexpr int kMaxNesting = 400;

private:
  // The parts are views of the text handed to Process, never copies: a long text costs
  // memory once however deep its parts lie.
  TOperator* ProcessText(std::string_view text, std::unique_ptr<TOperatorScan> scan);
  // Process of a part of the text that starts after `offset` characters of it; the scan of
  // the text it begins, when it is the left operand of a split.
  TOperator* ProcessPart(std::string_view part, int32_t offset,
                         std::unique_ptr<TOperatorScan> scan = nullptr);
  TOperator* Primary(std::string_view text);
  TOperator* Word(std::string_view text, int32_t start);
  TOperator* Number(std::string_view text, int32_t start, bool negative);

  TWeakRef<TEntity> vars_;
  int nesting_ = 0;
};

// Compiles Command into a TCondition named "Condition", which becomes Output; an empty
// Command gives a condition without operand, which is always false. A text that does not
// compile leaves no output.
class TCondCreator : public TExpressionCreator {
  ULMAR_CLASS(TCondCreator, TExpressionCreator)

  void DoIt() override;
};

}  // namespace ulmar
