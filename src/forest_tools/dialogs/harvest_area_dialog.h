#pragma once
// The attribute dialog of one harvest area (or, with SRFOnly, of one hatched area): the stand
// group it lies in, the method, urgency, official area and hatch code, the hatch chosen from
// drawn samples when asked. Result 1 OK (applied), 2 Storno, 3 delete the area, 4 move its
// border to the loop-symbol layer (both left to the caller).
#include <string>

#include "shell/controls/hatch_samples.h"
#include "shell/forms/form_tools.h"

namespace ulmar {

class TGeometryElement;

class TTezPDialog_Form : public TUlmarDialog_Form {
public:
  explicit TTezPDialog_Form(TComponent* owner = nullptr);

  TLabel* l_Area = nullptr;
  TLabel* l_Skupina = nullptr;
  TLabel* Label_Vymera = nullptr;
  TEdit* ed_Area = nullptr;
  TButton* b_SetArea = nullptr;
  TLabel* Label_Zpusob = nullptr;
  TEdit* ed_Zpusob = nullptr;
  TLabel* Label_Nalehavost = nullptr;
  TEdit* ed_Nalehavost = nullptr;
  TEdit* ed_Srafa = nullptr;
  // The box draws its items with the hatch samples of ImageList.
  TComboBox* ComboSRF = nullptr;
  TImageList ImageList;
  TCheckBox* cb_SRFPictures = nullptr;
  TCheckBox* cb_ReturnLines = nullptr;
  TButton* b_SLU = nullptr;
  TButton* b_Delete = nullptr;
  bool SRFOnly = false;

  // The hatch code as the user gave it: the picture box's text or the edit's.
  std::string HatchText() const;
  // The first field that OK cannot take, with what it must hold; none when all are good.
  TControl* RefusedField(std::string& reason) const;
};

class TTezPDialog : public TUlmarDialog {
  ULMAR_CLASS(TTezPDialog, TUlmarDialog)

  bool SRFOnly = false;
  bool CarryAreaFromFrame = false;
  std::string FrameAreaPropertyName;
  std::string AreaPropertyName;
  bool ReturnLines = false;
  bool SRFPictures = false;
  bool BordToSluAllow = false;

  void CreateForm() override;
  void DoIt() override;

  TTezPDialog_Form* TezForm() const;
  TElement* GetBigFrame() const { return big_frame_.Get(); }
  void SetBigFrame(TElement* element) { big_frame_ = element; }
  TElement* GetFrame() const { return frame_.Get(); }
  void SetFrame(TElement* element) { frame_ = element; }
  // True refills the area field from the input (or the frame); "000" without an area.
  void SetCarryArea(bool carry);

  static void DescribeProperties(PropertyBuilder<TTezPDialog>& b);

private:
  void ShowHatch(const std::string& code);
  // The area's text for a new area: hectares of its geometry, or the frame's official area.
  std::string NewAreaText(double area);
  void Apply(TElement* input, TGeometryElement* element);

  TWeakRef<TElement> big_frame_;
  TWeakRef<TElement> frame_;
  bool pictures_filled_ = false;
};

}  // namespace ulmar
