#pragma once
// The graphic selectors as tool actions of the map window: choosing the action makes its
// selector (of the class the action names) the map's active sub-tool, marking what it
// selects through the selection highlight.
#include <cstdint>
#include <string>

#include "shell/actions/ulmar_actions.h"
#include "shell/tools/frame_tool.h"

namespace ulmar {

class TSelectorAction : public TToolAction {
public:
  using TToolAction::TToolAction;
  // A registered class deriving from TGraphicSelector.
  std::string sel_ClassName = "TGraphicSelectorNoFrame";
  std::string sel_LevelName;
  std::string sel_SelectLevelName;
  std::string sel_LocalLevelName;
  bool sel_MultiSelect = true;
  int32_t sel_PixelTolerance = 5;
  bool sel_InterpretAlways = true;
  std::string sel_OnSelectScript;
  std::string sel_DialogScript;
  TColor sel_MarkColor = 0;  // 0: the highlight's own
  // The frame selector of frame selectors (not owned).
  TWeakRef<TFrameSelector> sel_FrameSelector;

  // A class that is unknown or no selector is written to the protocol and makes no tool.
  void CreateTool() override;

protected:
  std::string ClassName() const override { return "TSelectorAction"; }
};

}  // namespace ulmar
