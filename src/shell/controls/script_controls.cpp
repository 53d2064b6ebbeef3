#include "shell/controls/script_controls.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TUlmar_Button, "t_UlmarControls")
ULMAR_DEFINE_CLASS(TUlmar_Edit, "t_UlmarControls")
ULMAR_DEFINE_CLASS(TUlmar_CheckBox, "t_UlmarControls")

// ---- button ----

void TUlmar_Button::DescribeProperties(PropertyBuilder<TUlmar_Button>& b) {
  b.String("OnClickScript", &TUlmar_Button::OnClickScript, &TUlmar_Button::OnClickScript);
}

void TUlmar_Button::CreateControl() {
  TButton* button = MakeControl();
  TWeakRef<TUlmar_Button> self = this;
  button->OnClick = [self](TComponent&) {
    if (TUlmar_Button* tool = self.Get()) tool->PostScript(tool->OnClickScript);
  };
}

// ---- edit ----

void TUlmar_Edit::DescribeProperties(PropertyBuilder<TUlmar_Edit>& b) {
  b.String("Text", &TUlmar_Edit::GetText, &TUlmar_Edit::SetText);
}

void TUlmar_Edit::CreateControl() { MakeControl(); }

std::string TUlmar_Edit::GetText() { return Typed() ? Typed()->Text() : std::string(); }
void TUlmar_Edit::SetText(const std::string& text) {
  if (Typed()) Typed()->SetText(text);
}

// ---- check box ----

void TUlmar_CheckBox::DescribeProperties(PropertyBuilder<TUlmar_CheckBox>& b) {
  b.Boolean("Checked", &TUlmar_CheckBox::GetChecked, &TUlmar_CheckBox::SetChecked);
  b.Enum<TLeftRight>("Allignment", &TUlmar_CheckBox::GetAlignment, &TUlmar_CheckBox::SetAlignment);
  b.String("OnClickScript", &TUlmar_CheckBox::OnClickScript, &TUlmar_CheckBox::OnClickScript);
}

void TUlmar_CheckBox::CreateControl() {
  TCheckBox* box = MakeControl();
  TWeakRef<TUlmar_CheckBox> self = this;
  box->OnClick = [self](TComponent&) {
    if (TUlmar_CheckBox* tool = self.Get()) tool->PostScript(tool->OnClickScript);
  };
}

}  // namespace ulmar
