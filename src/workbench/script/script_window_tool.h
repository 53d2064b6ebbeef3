#pragma once
// The tool that the main tool adds for the script window: DoIt shows the window modelessly
// on the input (the world without one); closing the window asks the tool's owners to free
// the tool, which frees the window, so a closed window never lingers.
#include "model/tools/tool.h"
#include "platform/gui/component.h"
#include "workbench/script/script_window.h"

namespace ulmar {

class TCommandLineTool : public TTool {
  ULMAR_CLASS(TCommandLineTool, TTool)

  void BeforeDestruction() override;
  // The window, made on first use.
  TCommandLineDlg* Window();
  void DoIt() override;
  // Not while its window runs a script.
  bool IsPossibleToQuit() override;

private:
  TComponentRef<TCommandLineDlg> window_;
};

}  // namespace ulmar
