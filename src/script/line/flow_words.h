#pragma once
// The flow words of line scripts: IF, ELSE, FOR, WHILE, REPEAT, END, UNTIL, EXIT, BREAK and
// CONTINUE, a table of one function each over the stack of open flow records.
#include <string>

namespace ulmar {

class TCommandLine;
class TFlowStack;
struct TCompiledLine;

// The line whose first word is a flow word, as CheckFlow reached it.
struct TFlowStep {
  TCommandLine& line;
  TFlowStack& flow;
  int& index;  // already past the line; a loop's end moves it back to the loop's first line
  TCompiledLine& code;  // the line as it was read the first time
};

// Acts on the flow word; whether the rest of the line is interpreted (it never is).
using TFlowWord = bool (*)(TFlowStep& step);

// The flow word's function (the word in capitals); none for any other word.
TFlowWord FindFlowWord(const std::string& upperWord);

}  // namespace ulmar
