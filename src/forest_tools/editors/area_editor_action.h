#pragma once
// The hatched-area editor as a tool action of the map window, its user areas answered by the
// main tool's handler of the user-area dialog.
#include <string>

#include "shell/actions/ulmar_actions.h"

namespace ulmar {

class TAreaEditorAction : public TToolAction {
public:
  using TToolAction::TToolAction;
  bool ed_CanCreateNewObject = false;  // stored only: the editor always creates
  std::string ed_FrameLevelName;
  std::string ed_TargetLevelName;
  std::string ed_ConstructLevelName;
  std::string ed_SLULevelName;
  void CreateTool() override;

protected:
  std::string ClassName() const override { return "TAreaEditorAction"; }
};

}  // namespace ulmar
