#pragma once
// Small tools for the tool-framework tests: each logs what it ran on and leaves a chosen
// element as its output.
#include <string>
#include <vector>

#include "message_test_support.h"
#include "model/tools/technology.h"

namespace ulmar::test {

// Logs "<name>(<input name>)" and sets Output to Result (none when unset).
class TStepTool : public TTool {
  ULMAR_CLASS(TStepTool, TTool)

  std::vector<std::string>* Log = nullptr;
  TWeakRef<TElement> Result;
  std::string Label;  // a published text for models and positional parameters
  int32_t Number = 0;
  bool Refuses = false;  // refuses to quit

  void DoIt() override;
  bool IsPossibleToQuit() override { return !Refuses; }
  static std::string PositionalName(int n);

  static void DescribeProperties(PropertyBuilder<TStepTool>& b);
};

// A tool-based fixture: a fresh application whose hooks are the world's, and a log.
class ToolTest : public MessageTest {
protected:
  // TStepTool is registered once, after the package, before the fixture counts elements.
  void SetUp() override;
  TStepTool* Step(const std::string& name, TElement* result = nullptr) {
    auto* tool = New<TStepTool>();
    tool->SetName(name);
    tool->Log = &steps;
    tool->Result = result;
    return tool;
  }
  TNameEntity* Item(const std::string& name) {
    auto* item = New<TNameEntity>();
    item->SetName(name);
    return item;
  }

  std::vector<std::string> steps;
};

}  // namespace ulmar::test
