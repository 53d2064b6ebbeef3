#pragma once
// The line dialog that a line editor shows on a right click: the line's length and vertex
// count, the snap switches and distance of the editor's snap tool (written back whatever
// closed the dialog), and the actions on the line as buttons whose modal results the editor
// acts on: 1 end the line, 2 Storno, 3 delete the line, 4 delete the point, 5 close,
// 6 continue, 7 a copy, 8 the next line, 9 reverse. The dialog changes neither the line nor
// the editor.
#include <string>

#include "editing/snap/snap_tools.h"
#include "shell/controls/script_controls.h"
#include "shell/forms/form_tools.h"

namespace ulmar {

class TLineDialog;

// The dialog form with its buttons and check boxes made of the script controls (tools of
// the dialog, named as the controls), the labels its own.
class TLineDialog_Form : public TUlmarDialog_Form {
public:
  explicit TLineDialog_Form(TComponent* owner = nullptr);

  TLabel* l_length = nullptr;
  TLabel* l_Count = nullptr;
  TPanel* SnapPanel = nullptr;
};

class TLineDialog : public TUlmarDialog {
  ULMAR_CLASS(TLineDialog, TUlmarDialog)

  bool AllowSwapDirection = false;  // stored only

  void CreateForm() override;
  // Nothing for an input that is no line (nor an element of one); Result then stays.
  void DoIt() override;
  // The point and body boxes and the distance are enabled while snapping is ticked.
  void CHeckSnap();

  TLineDialog_Form* GetForm() const;
  TPointLineSnapTool* GetSnapTool() const { return snap_tool_.Get(); }
  void SetSnapTool(TPointLineSnapTool* tool) { snap_tool_ = tool; }
  bool GetFreeToDelete() const { return free_to_delete_; }
  void SetFreeToDelete(bool value);
  // Reads FreeToDelete: set that first.
  bool GetFreeToChangeGeometry() const { return free_to_change_; }
  void SetFreeToChangeGeometry(bool value);

  TUlmar_Button* Button(const std::string& name);
  TUlmar_CheckBox* Box(const std::string& name);
  TUlmar_Edit* DistanceEdit();

  static void DescribeProperties(PropertyBuilder<TLineDialog>& b);

private:
  TUlmar_Button* AddButton(const char* name, const char* caption, int result, TControl* parent,
                           int left, int top, int width, int height);
  TUlmar_CheckBox* AddBox(const char* name, const char* caption, int left, int top);

  TWeakRef<TPointLineSnapTool> snap_tool_;
  bool free_to_delete_ = false;
  bool free_to_change_ = false;
};

// The length as the dialog shows it: three decimals, or "Neni co měřit" when that reads 0.
std::string LineLengthText(double length);

}  // namespace ulmar
