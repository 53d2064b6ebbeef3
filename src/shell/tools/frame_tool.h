#pragma once
// The frame selector finds the model unit (a forest unit, a parcel group) that holds a model
// point; the frame tool is an interface tool that works inside such a unit and names the
// selector it wants. The searches belong to the subclasses of other subsystems.
#include <string>

#include "shell/tools/interface_tool.h"

namespace ulmar {

class TFrameSelector : public TTool {
  ULMAR_CLASS(TFrameSelector, TTool)

  double Y = 0;
  double X = 0;

  // The constructor's virtual part: FindInput.
  void AfterConstruction() override;
  // Subclasses locate their frame model here.
  virtual void FindInput() {}
  // Subclasses find the frame under X, Y and give it as the output.
  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TFrameSelector>& b);
};

class TFrameTool : public TInterfaceTool {
  ULMAR_CLASS(TFrameTool, TInterfaceTool)

  std::string FrameName;

  TFrameSelector* GetFrameSelector() const { return frame_selector_.Get(); }
  void SetFrameSelector(TFrameSelector* selector) { frame_selector_ = selector; }

  static void DescribeProperties(PropertyBuilder<TFrameTool>& b);

private:
  TWeakRef<TFrameSelector> frame_selector_;  // not owned
};

}  // namespace ulmar
