#pragma once
// Tools that run other scripts and speak to the user: a script file run once, a script file
// run once for every child of an entity, and a text shown in a message box.
#include <string>

#include "model/tools/tool.h"
#include "script/line/command_line.h"

namespace ulmar {

// Runs the script file Script (made absolute against the root directory) in an interpreter
// of its own, whose active element is the world; an empty Script runs nothing.
class TScriptTool : public TTool {
  ULMAR_CLASS(TScriptTool, TTool)

  std::string Script;

  void DoIt() override;
  static std::string PositionalName(int n);  // every position

  static void DescribeProperties(PropertyBuilder<TScriptTool>& b);
};

// Runs ActualDirectory + FileName once for every child of the entity Input, with Input (and
// the active element) set to the child; a relative or empty ActualDirectory is taken below
// the root directory. The children are those of the start; a child that
// an earlier run freed is skipped. NextAutoVar makes a pointer variable named after the
// element, in capitals, that keeps its value from one child to the next.
class TForEachDoScript : public TCommandLine {
  ULMAR_CLASS(TForEachDoScript, TCommandLine)

  void SetNextAutoVar(TElement* element);

  void DoIt() override;
  static std::string PositionalName(int n);

  static void DescribeProperties(PropertyBuilder<TForEachDoScript>& b);
};

class TShowMessage : public TTool {
  ULMAR_CLASS(TShowMessage, TTool)

  std::string Text;

  void DoIt() override;                      // a modal box
  static std::string PositionalName(int n);  // every position

  static void DescribeProperties(PropertyBuilder<TShowMessage>& b);
};

void RegisterRunnerToolClasses();

}  // namespace ulmar
