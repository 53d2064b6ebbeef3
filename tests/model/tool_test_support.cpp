/*
 * Runs the step tool, publishes its two properties and prepares the fixture; a run writes its log
 * line first and then sets the output.
 */
#include "tool_test_support.h"

#include "model/package.h"

namespace ulmar::test {

ULMAR_DEFINE_CLASS(TStepTool, "tool_test_support")

void TStepTool::DoIt() {
  inherited::DoIt();
  TElement* input = GetInput();
  // A tool named A without input logs "A(-)"; with a null Log the line is skipped.
  if (Log) Log->push_back(GetName() + "(" + (input ? input->GetName() : "-") + ")");
  SetOutput(Result.Get());
}

std::string TStepTool::PositionalName(int n) {
  switch (n) {
    case 0: return "Label";
    case 1: return "Number";
    default: return {};
  }
}

void TStepTool::DescribeProperties(PropertyBuilder<TStepTool>& b) {
  b.String("Label", &TStepTool::Label, &TStepTool::Label);
  b.Integer("Number", &TStepTool::Number, &TStepTool::Number);
}

void ToolTest::SetUp() {
  LoadPackage();
  if (!GetUlmarClass("TStepTool")) RegisterToolClass<TStepTool>();
  MessageTest::SetUp();
}

}  // namespace ulmar::test
