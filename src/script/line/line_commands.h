#pragma once
// The commands of line scripts: a word followed by "(" in an operand. The built-in words
// (CLOSE, FREE, FREEALL, DOIT, FINDELEMENTBYNAME, FINDELEMENTBYCLASS, CREATE, CREATEELEMENT,
// CREATETOOL, CALL) are a table of one function each; any other word is a tool called by
// its class name.
#include <string>
#include <vector>

#include "script/line/line_operand.h"

namespace ulmar {

class TCommandLine;
struct TOperandStep;

// One command as the operand reached it.
struct TCommandCall {
  TCommandLine& line;
  TLineOperand& operand;          // its element is the current element
  std::vector<std::string> Args;  // trimmed, empty ones dropped
  int Open = 0;                   // the 1-based position of "(" for error texts

  // The argument as built-in commands take them: a lone argument is also the second.
  std::string Arg(size_t index) const;
  // The current element.
  TElement* Current() const { return operand.Element.Get(); }
  // Raises "Objekt na pozici <Open> <what>".
  [[noreturn]] void NotA(const char* what) const;
};

using TCommandWord = void (*)(TCommandCall& call);

// The arguments between "(" and ")", cut at "(" and ",", trimmed; empty ones dropped.
std::vector<std::string> SplitArguments(const std::string& inner);

// The built-in command of the word (in capitals); none for a tool call.
TCommandWord FindCommandWord(const std::string& upperWord);

// Runs the command of the operand's step; whether the operand goes on after it (a "." after
// ")").
bool RunCommand(TCommandLine& line, TLineOperand& operand, const TOperandStep& step);

// A published property of the element whose type cannot take the text (a float given
// "abc", an integer given a fraction) refuses it with an error naming both, so that a
// script does not go on with 0; other properties and names pass.
void CheckPropertyText(TElement* element, const std::string& property, const std::string& text);

// A tool of the class name run on the current element (or the active element) with the
// arguments, positional or "name:value"; the operand becomes its output.
void ToolCall(TCommandCall& call, const std::string& name);

}  // namespace ulmar
