#pragma once
// The loop-symbol editor: a border line of the forest map moves from the DET level to the
// SLU level with its loop placed at the clicked point (turned, moved or hidden through the
// editor's small dialog), and back with one click; in repair mode the loops of the SLU lines
// are corrected in place. Storno leaves the line as it was before the pick.
#include <cstdint>
#include <string>

#include "editing/editors/graphic_editor.h"
#include "exchange/sister/fenra_elements.h"
#include "forest_tools/editors/editor_support.h"
#include "shell/forms/form_tools.h"

namespace ulmar {

class TBooleanTool;
class TFenraSymbols;
class TIntegerListElement;

class TSluckovaniDialog_Form : public TUlmarDialog_Form {
public:
  explicit TSluckovaniDialog_Form(TComponent* owner = nullptr);

  TCheckBox* cb_Slucka = nullptr;
  TButton* b_Angle = nullptr;     // modal result 3
  TButton* b_Position = nullptr;  // modal result 4
};

// Result 1 OK, 2 Storno, 3 turn the loop, 4 move it. The box starts ticked.
class TSluckovaniDialog : public TUlmarDialog {
  ULMAR_CLASS(TSluckovaniDialog, TUlmarDialog)

  void CreateForm() override;
  void DoIt() override;

  TSluckovaniDialog_Form* LoopForm() const;
  // The box's state; false while no form exists (and then not written).
  bool GetSlucka() const;
  void SetSlucka(bool shown);
  // The box clicked: the angle and position buttons follow it, and the editor holding the
  // dialog is told (kind 50) so that it shows or hides the loop at once.
  void OnSluckaClick();

  static void DescribeProperties(PropertyBuilder<TSluckovaniDialog>& b);
};

class TSluckovani : public TGraphicEditor {
  ULMAR_CLASS(TSluckovani, TGraphicEditor)

  int32_t PixelTolerance = 0;
  int32_t Slucka = 0;
  bool RepairOnly = false;
  std::string ErrorDruhMessage;
  std::string ErrorAreaBorderMessage;
  std::string ErrorToolMessage;

  double X = 0;
  double Y = 0;
  TSluckovaniStatus SluckovaniStatus = ssFind;
  bool DetFound = false;
  bool Error_Druh = false;
  bool Error_AreaBorder = false;
  bool Error_Tool = false;
  double OldX = 0;
  double OldY = 0;
  double OldAngle = 0;
  int32_t OldSymbol = 0;

  void AfterConstruction() override;
  void BeforeDestruction() override;

  virtual void ChangeCursor();
  virtual void ChangeAngle();
  virtual void ChangePosition();

  void RegisterCursors() override;
  void On_tm_MouseUp(TUlmarMessage*& message, bool& handled) override;
  void On_tm_MouseMove(TUlmarMessage*& message, bool& handled) override;
  void On_tm_Resize(bool& handled) override;
  void On_Activate() override;
  void XORDraw() override;

  // The loop at the foot of the perpendicular from (X, Y) on the nearest segment.
  void SetPointOnLine();
  // The loop is to be shown: no loop dialog, or its box ticked.
  bool IsSlucka();

  const std::string& GetDetLevel() const { return levels_.det_path; }
  void SetDetLevel(const std::string& path);
  const std::string& GetSLULevel() const { return levels_.slu_path; }
  void SetSLULevel(const std::string& path);
  TEntity* GetDetLines() const { return levels_.det.Get(); }
  TEntity* GetSluLines() const { return levels_.slu.Get(); }
  TRectEntityQTree* GetDetQT() const { return levels_.det_qt.get(); }
  TRectEntityQTree* GetSLUQT() const { return levels_.slu_qt.get(); }
  TFenraLineElement* GetLine() const { return line_.Get(); }
  TFenraSymbols* GetSymbols() const { return symbols_.get(); }
  std::string GetDruhyList() const { return druhy_list_; }
  // Adds the kinds to Druhy; nothing is removed.
  void SetDruhyList(const std::string& text);
  TIntegerListElement* GetDruhy();
  std::string GetCheckAreaClassName() const { return check_area_class_name_; }
  void SetCheckAreaClassName(const std::string& name);
  const ClassInfo* GetCheckAreaClass() const { return check_area_class_; }
  TBooleanTool* GetCheckTool() const { return check_tool_.Get(); }
  void SetCheckTool(TBooleanTool* tool) { Exchange(check_tool_, tool); }

  static void DescribeProperties(PropertyBuilder<TSluckovani>& b);

private:
  // The three checks of the line under the cursor, in order; false at the first refusal.
  bool CheckLine(TElement* found);
  bool BordersCheckedArea(TElement* geometry);
  // Picking: a left click in ssFind.
  void Pick();
  void RunDialog();
  // The loop's place, angle and symbol as they were at the pick.
  void SaveLoop();
  bool LoopChanged();
  void RestoreLoop();
  void StoreToDet();
  void StoreToSlu();
  void Redraw(TElement* element);
  void EndPick();

  LoopLevels levels_;
  std::string druhy_list_;
  std::string check_area_class_name_;
  const ClassInfo* check_area_class_ = nullptr;
  ElementPtr<TFenraSymbols> symbols_;
  TWeakRef<TFenraLineElement> line_;
  TWeakRef<TBooleanTool> check_tool_;
  TWeakRef<TIntegerListElement> druhy_;
};

}  // namespace ulmar
