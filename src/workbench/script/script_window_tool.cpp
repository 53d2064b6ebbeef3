/*
 * Keeps one script window per tool, made on first use and again if the reference reads null; DoIt
 * hands it the tool's input, and closing it posts tm_QuitTask to the tool.
 */
#include "workbench/script/script_window_tool.h"

#include "model/core/message_kinds.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TCommandLineTool, "t_Explorer")

TCommandLineDlg* TCommandLineTool::Window() {
  if (TCommandLineDlg* window = window_.Get()) return window;
  auto* window = new TCommandLineDlg();
  window_ = window;
  // Held weakly, so a close event after the tool is gone posts nothing.
  TWeakRef<TCommandLineTool> self(this);
  window->OnClose = [self](TComponent&, TCloseAction&) {
    if (TCommandLineTool* tool = self.Get()) tool->PostMsg(tm_QuitTask, tool, nullptr, false);
  };
  return window;
}

void TCommandLineTool::BeforeDestruction() {
  delete window_.Get();
  window_ = nullptr;
  inherited::BeforeDestruction();
}

void TCommandLineTool::DoIt() {
  TCommandLineDlg* window = Window();
  window->SetFE(GetInput());
  window->Show();
}

bool TCommandLineTool::IsPossibleToQuit() {
  const TCommandLineDlg* window = window_.Get();
  return !(window && window->Running()) && inherited::IsPossibleToQuit();
}

}  // namespace ulmar
