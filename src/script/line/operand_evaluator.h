#pragma once
// The operands of line scripts: a side of a line compiled down to the element, variable or
// text it means (paths of property steps, constants, "{...}" expressions, declarations and
// commands), and the values of compiled operands.
#include <string>
#include <vector>

#include "model/text/tokenizers.h"
#include "script/line/line_operand.h"

namespace ulmar {

class TCommandLine;
struct TOperandCode;
struct TOperandStep;

// The delimiters of operand tokens: quotes, parentheses, comma, point and colon.
const TDelimiterSet& OperandDelimiters();
// The syntax error of anything but "." or the end after a token that needs one.
[[noreturn]] void ExpectPointOrNothing(int position);

class TOperandEvaluator {
public:
  explicit TOperandEvaluator(TCommandLine& line) : line_(line) {}

  // The operand starts at the active element.
  void Compile(const std::string& text, TLineOperand& operand);
  // The same for an operand compiled before; its expression's tree is kept in the code.
  void Run(TOperandCode& code, TLineOperand& operand);
  // A variable's value, a constant's text, or the element's property as text (for an entity
  // whose property reads empty: the reference of its child of that name).
  std::string Evaluate(const TLineOperand& operand);
  // One line per child for a list operand on an entity, else the one value.
  std::vector<std::string> EvaluateLines(const TLineOperand& operand);
  // An argument as a tool takes it: the value, or the reference of a bare element.
  std::string ArgumentText(const std::string& argument);

private:
  // WORLD or ACTIVEELEMENT (in capitals) as the first token: the operand's element.
  bool StartWord(TLineOperand& operand, const TOperandStep& step);
  // The token and the token in capitals.
  void PathStep(TLineOperand& operand, TOperandStep& step, bool first);
  void EndToken(TLineOperand& operand, TOperandStep& step, bool first);
  void Declare(TLineOperand& operand, const std::string& name, const std::string& type);

  TCommandLine& line_;
};

}  // namespace ulmar
