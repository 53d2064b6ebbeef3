#pragma once
// The watch window: expressions of the line script language, one per grid row, with their
// values beside them, evaluated by the window's own interpreter on the element that the
// opener makes active. Rows only read: a path or a "{...}" expression; an assignment, a
// declaration, a command or a tool call is refused with a message in its value cell, so
// that a row cannot change or free whatever element the user happens to select.
#include <memory>
#include <string>

#include "model/core/element.h"
#include "platform/gui/forms.h"
#include "platform/gui/grids.h"
#include "script/line/command_line.h"

namespace ulmar {

class TWatchForm : public TForm {
public:
  static constexpr int kRows = 10;
  // The value section's least width.
  static constexpr int kValueWidth = 44;

  explicit TWatchForm(TComponent* owner = nullptr);
  ~TWatchForm() override;

  THeaderControl* Header = nullptr;
  TStringGrid* SG = nullptr;
  TCommandLine& CommandLine() { return *command_line_; }

  void SetActiveElement(TElement* element) { command_line_->SetActiveElement(element); }
  // Evaluates every row that has an expression and clears the value of every row that has
  // none.
  void Run();

  // The event handlers.
  void SGDblClick(TComponent& sender);
  void FormResize(TComponent& sender);
  void HeaderSectionTrack(TComponent& sender, int section, int width, TSectionTrackState state);

  // Why a row may not be evaluated here; empty for a row that only reads.
  static std::string RefusalOf(const std::string& expression);

private:
  std::string Evaluate(const std::string& expression);
  void FitColumns();

  ElementPtr<TCommandLine> command_line_;
};

// What the openers do: the first request makes and shows the window, the next frees it.
// Whether a window is open afterwards.
bool ToggleWatchForm(std::unique_ptr<TWatchForm>& window);

}  // namespace ulmar
