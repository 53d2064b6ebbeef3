/*
 * Registers the frame selector and the frame tool with their named properties; the selector runs
 * its FindInput hook when construction ends and adds nothing of its own to DoIt.
 */
#include "shell/tools/frame_tool.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TFrameSelector, "t_FrameSelect")
ULMAR_DEFINE_CLASS(TFrameTool, "t_FrameSelect")

void TFrameSelector::DescribeProperties(PropertyBuilder<TFrameSelector>& b) {
  b.Float("Y", &TFrameSelector::Y, &TFrameSelector::Y);
  b.Float("X", &TFrameSelector::X, &TFrameSelector::X);
}

// FindInput runs here because a constructor would not reach a subclass's override.
void TFrameSelector::AfterConstruction() {
  inherited::AfterConstruction();
  FindInput();
}

void TFrameSelector::DoIt() { inherited::DoIt(); }

void TFrameTool::DescribeProperties(PropertyBuilder<TFrameTool>& b) {
  b.Element<TFrameSelector>("FrameSelector", &TFrameTool::GetFrameSelector,
                            &TFrameTool::SetFrameSelector)
      .StoredNever();
  b.String("FrameName", &TFrameTool::FrameName, &TFrameTool::FrameName);
}

}  // namespace ulmar
