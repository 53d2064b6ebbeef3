#pragma once
// The form bases of the tool windows: the tool form, which hands dropped files to its tool
// and reports live size-moves, the dialog form with its OK and Storno buttons, and the form
// of a control group with its bar and menu. The tool is held weakly.
#include <functional>
#include <string>
#include <vector>

#include "model/tools/tool.h"
#include "platform/gui/forms.h"
#include "platform/gui/menus.h"

namespace ulmar {

class TULMARForm : public TForm {
public:
  explicit TULMARForm(TComponent* owner = nullptr);

  TTool* Tool() const { return tool_.Get(); }
  virtual void SetTool(TTool* tool) { tool_ = tool; }
  // Whether the window manager's close box may close the form; the close box only hides a
  // form and answers Storno for a dialog, so the flag is kept for callers to read.
  bool IsPossibleToClose() const { return is_possible_to_close_; }
  virtual void SetIsPossibleToClose(bool value) { is_possible_to_close_ = value; }
  // Each file dropped posts kind 76 with its path from the tool to the tool, and one more
  // with an empty text ends the drop.
  bool AcceptDropFiles() const { return AcceptFiles(); }
  virtual void SetAcceptDropFiles(bool accept) { SetAcceptFiles(accept); }
  bool SizeMove() const { return SizeMoving(); }
  bool AutoSize = false;

private:
  TWeakRef<TTool> tool_;
  bool is_possible_to_close_ = true;
};

class TUlmarDialog_Form : public TULMARForm {
public:
  explicit TUlmarDialog_Form(TComponent* owner = nullptr);

  TPanel* Panel1 = nullptr;
  TButton* b_OK = nullptr;      // modal result 1
  TButton* b_Storno = nullptr;  // modal result 2
  bool Modified = false;
};

class TControlGroupForm : public TULMARForm {
public:
  explicit TControlGroupForm(TComponent* owner = nullptr);

  TPanel* ControlBar1 = nullptr;
  TMainMenu* MainMenu = nullptr;
  TAction* QuitAction = nullptr;  // "Konec": kind 2 from the tool to the tool
};

}  // namespace ulmar
