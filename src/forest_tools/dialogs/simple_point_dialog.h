#pragma once
// The small dialog of one point: one integer value of the point edited in a spin field, and
// the point's kind, symbol and colour (by the value, from a colour list) written with it.
// Result 1 OK, 2 Storno, 3 delete the point, 4 turn it (both left to the caller).
#include <cstdint>
#include <string>

#include "shell/forms/form_tools.h"

namespace ulmar {

class TSimplePointDialog_Form : public TUlmarDialog_Form {
public:
  explicit TSimplePointDialog_Form(TComponent* owner = nullptr);

  TLabel* Label1 = nullptr;
  TEdit* ed_Value = nullptr;  // the spin edit, bounded by MinValue..MaxValue
  TButton* b_Delete = nullptr;
  TButton* b_Angle = nullptr;
  int MinValue = 0;
  int MaxValue = 4;
  // The value the field holds; false when it is no integer within the bounds.
  bool ReadValue(int32_t& value) const;
};

class TSimplePointDialog : public TUlmarDialog {
  ULMAR_CLASS(TSimplePointDialog, TUlmarDialog)

  int32_t Druh = 0;
  int32_t Symbol = 0;
  int32_t Value_ = 0;
  std::string ValueName;
  bool AngleCHange = false;

  void CreateForm() override;
  void DoIt() override;

  TSimplePointDialog_Form* PointForm() const;
  // Entry Value_ of the colour list, 0 outside it (also for a negative value).
  int32_t GetColor();
  std::string GetColorList();
  void SetColorList(const std::string& text);
  std::string GetElementClassName() const { return element_class_name_; }
  void SetElementClassName(const std::string& name);
  int32_t GetMinValue() const { return min_value_; }
  int32_t GetMaxValue() const { return max_value_; }
  // Only bounds that were set reach the form, so that the form's own 0..4 holds otherwise.
  void SetMinValue(int32_t value);
  void SetMaxValue(int32_t value);
  std::string GetValueCaption();
  void SetValueCaption(const std::string& text);
  bool GetAllowAngleChange() const { return allow_angle_change_; }
  void SetAllowAngleChange(bool allow);

  static void DescribeProperties(PropertyBuilder<TSimplePointDialog>& b);

private:
  void WritePoint(TElement* point);

  std::string element_class_name_;
  const ClassInfo* element_class_ = nullptr;
  int32_t min_value_ = 0;
  int32_t max_value_ = 0;
  bool allow_angle_change_ = false;
};

}  // namespace ulmar
