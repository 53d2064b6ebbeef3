/*
 * Edits one integer of a map point and writes it to the point together with a kind, a symbol and a
 * colour looked up by that integer. DoIt takes either a bare shape, which it wraps in a new
 * element of the configured class, or an existing element, whose value it reads first. The form
 * refuses OK until its text is an integer within the bounds; DoIt then copies the number into
 * Value_ and WritePoint stores everything.
 */
#include "forest_tools/dialogs/simple_point_dialog.h"

#include "forest_tools/dialogs/dialog_support.h"
#include "geometry/layers/geometry_elements.h"
#include "model/core/class_registry.h"
#include "model/core/world_hooks.h"
#include "platform/application/user_service.h"
#include "platform/numbers/float_text.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TSimplePointDialog, "simplepointdialog")

namespace {
constexpr const char* kColors = "COLORS";
}  // namespace

TSimplePointDialog_Form::TSimplePointDialog_Form(TComponent* owner) : TUlmarDialog_Form(owner) {
  SetName("TSimplePointDialog_Form");
  SetCaption("Bod");
  SetBounds(Left(), Top(), 260, 140);
  Label1 = &Create<TLabel>("Label1");
  Label1->SetBounds(8, 8, 240, 16);
  Label1->SetCaption("Naléhavost:");
  ed_Value = &Create<TEdit>("ed_Value");
  ed_Value->SetBounds(8, 28, 80, 21);
  ed_Value->SetText("0");
  Panel1->SetBounds(0, 140 - 43, 260, 43);
  b_OK->SetBounds(4, 10, 56, 25);
  b_Delete = &Panel1->Create<TButton>("b_Delete");
  b_Delete->SetBounds(64, 10, 64, 25);
  b_Delete->SetCaption("Zrušit bod");
  b_Delete->ModalResult = 3;
  b_Angle = &Panel1->Create<TButton>("b_Angle");
  b_Angle->SetBounds(132, 10, 56, 25);
  b_Angle->SetCaption("Úhel");
  b_Angle->ModalResult = 4;
  b_Angle->SetEnabled(false);
  b_Storno->SetBounds(192, 10, 60, 25);
}

bool TSimplePointDialog_Form::ReadValue(int32_t& value) const {
  return ReadIntegerField(ed_Value->Text(), MinValue, MaxValue, value);
}

void TSimplePointDialog::DescribeProperties(PropertyBuilder<TSimplePointDialog>& b) {
  using T = TSimplePointDialog;
  b.Integer("Druh", &T::Druh, &T::Druh);
  b.Integer("Symbol", &T::Symbol, &T::Symbol);
  // Read-only and not stored, as the colour follows from Value_ and ColorList each time it is
  // asked for.
  b.Integer("Color", &T::GetColor, nullptr).StoredNever();
  b.Integer("Value_", &T::Value_, &T::Value_);
  b.Integer("MinValue", &T::GetMinValue, &T::SetMinValue);
  b.Integer("MaxValue", &T::GetMaxValue, &T::SetMaxValue);
  b.String("ValueName", &T::ValueName, &T::ValueName);
  b.String("ValueCaption", &T::GetValueCaption, &T::SetValueCaption);
  b.String("ColorList", &T::GetColorList, &T::SetColorList);
  b.String("ElementClassName", &T::GetElementClassName, &T::SetElementClassName);
  b.Boolean("AllowAngleChange", &T::GetAllowAngleChange, &T::SetAllowAngleChange);
  b.Boolean("AngleCHange", &T::AngleCHange, &T::AngleCHange);
}

void TSimplePointDialog::CreateForm() {
  auto* form = new TSimplePointDialog_Form(nullptr);
  form->SetTool(this);
  form->SetIsPossibleToClose(false);
  // OK takes only a value the spin field can hold; the model is not touched before.
  CheckFieldsOnOk(*form, [form](std::string& reason) -> TControl* {
    // Null lets OK through; otherwise the refused control is returned with its message. With the
    // form's own bounds 0..4, the text "5" is refused and "4" is taken.
    int32_t value = 0;
    if (form->ReadValue(value)) return nullptr;
    reason = "Hodnota musí být celé číslo od " + IntToStr(form->MinValue) + " do " +
             IntToStr(form->MaxValue) + ".";
    return form->ed_Value;
  });
  TWeakRef<TSimplePointDialog> self = this;
  // The handler holds the dialog weakly, so a form shown after the dialog is gone calls nothing.
  form->OnShow = [self](TComponent&) {
    if (TSimplePointDialog* dialog = self.Get()) dialog->OnFormShow();
  };
  SetForm(form);
}

TSimplePointDialog_Form* TSimplePointDialog::PointForm() const {
  return dynamic_cast<TSimplePointDialog_Form*>(Form());
}

int32_t TSimplePointDialog::GetColor() { return ColorListEntry(*this, kColors, Value_); }
std::string TSimplePointDialog::GetColorList() { return GetColorListText(*this, kColors); }
void TSimplePointDialog::SetColorList(const std::string& text) {
  SetColorListText(*this, kColors, text);
}

// An unknown name is kept but leaves element_class_ null. DoIt then gives up on a bare shape with
// Result 0, while existing elements can still be edited.
void TSimplePointDialog::SetElementClassName(const std::string& name) {
  element_class_name_ = name;
  element_class_ = GetUlmarClass(name);
  if (!element_class_) PostProtocolText(GetName() + ": ElementClass " + name + " not found");
}

void TSimplePointDialog::SetMinValue(int32_t value) {
  min_value_ = value;
  if (auto* form = PointForm()) form->MinValue = value;
}

void TSimplePointDialog::SetMaxValue(int32_t value) {
  max_value_ = value;
  if (auto* form = PointForm()) form->MaxValue = value;
}

std::string TSimplePointDialog::GetValueCaption() {
  return PointForm() ? PointForm()->Label1->Caption() : std::string();
}

// Without a form the text is dropped, since the label is its only store.
void TSimplePointDialog::SetValueCaption(const std::string& text) {
  if (auto* form = PointForm()) form->Label1->SetCaption(text);
}

void TSimplePointDialog::SetAllowAngleChange(bool allow) {
  allow_angle_change_ = allow;
  if (auto* form = PointForm()) form->b_Angle->SetEnabled(allow);
}

void TSimplePointDialog::DoIt() {
  TFormTool::DoIt();  // NOLINT(bugprone-parent-virtual-call)
  Result = 0;
  TElement* input = GetInput();
  TElement* point = nullptr;
  // A bare shape does not touch Value_, so the new point starts from the value last set or
  // entered.
  if (auto* shape = ElementAs<TPointElement>(input)) {
    if (!element_class_) return;
    auto* element = ElementAs<TGeometryElement>(element_class_->Create());
    if (!element) return;
    element->SetGeometry(shape);
    point = element;
  } else if (ElementAs<TGeometryElement>(input)) {
    point = input;
    Value_ = point->GetPropertyLongIntByName(ValueName);
  } else {
    return;
  }
  // Set before the form runs, so the caller finds the point in the output for results 3 and 4 too.
  SetOutput(point);
  // Held weakly because the point may be freed while the form is open; nothing is written then.
  const TWeakRef<TElement> held = point;
  if (DontShowForm) {
    Result = 1;
  } else {
    TSimplePointDialog_Form* form = PointForm();
    if (!form) return;
    form->ed_Value->SetText(IntToStr(Value_));
    Result = RunDialogForm(*this, 4);
    // Only OK takes over the text. The check on OK has already accepted it, so the returned flag
    // is not needed here.
    if (Result == 1) form->ReadValue(Value_);
  }
  if (Result == 1 && held.Get()) WritePoint(held.Get());
}

// Value_ must be final before this runs, because GetColor picks its entry by it: Value_ 2 writes
// entry 2 of the colour list.
void TSimplePointDialog::WritePoint(TElement* point) {
  point->SetPropertyLongIntByName("DRUH", Druh);
  point->SetPropertyLongIntByName("Znacka", Symbol);
  point->SetPropertyLongIntByName("Barva", GetColor());
  point->SetPropertyLongIntByName(ValueName, Value_);
}

}  // namespace ulmar
