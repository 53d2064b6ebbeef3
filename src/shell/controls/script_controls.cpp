#include "shell/controls/script_controls.h"

#include "model/core/entity.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TUlmar_Button, "t_UlmarControls")
ULMAR_DEFINE_CLASS(TUlmar_Edit, "t_UlmarControls")
ULMAR_DEFINE_CLASS(TUlmar_CheckBox, "t_UlmarControls")
ULMAR_DEFINE_CLASS(TUlmar_ComboBox, "t_UlmarListControls")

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
  b.String("OnClickScript", &TUlmar_CheckBox::OnClickScript, &TUlmar_CheckBox::OnClickScript);
}

void TUlmar_CheckBox::CreateControl() {
  TCheckBox* box = MakeControl();
  TWeakRef<TUlmar_CheckBox> self = this;
  box->OnClick = [self](TComponent&) {
    if (TUlmar_CheckBox* tool = self.Get()) tool->PostScript(tool->OnClickScript);
  };
}

bool TUlmar_CheckBox::GetChecked() { return Typed() && Typed()->Checked(); }
void TUlmar_CheckBox::SetChecked(bool checked) {
  if (Typed()) Typed()->SetChecked(checked);
}

// ---- combo box ----

void TUlmar_ComboBox::DescribeProperties(PropertyBuilder<TUlmar_ComboBox>& b) {
  b.Element<TElement>("SelectedElement", &TUlmar_ComboBox::GetSelectedElement, nullptr)
      .StoredNever();
  b.Integer("DropDownCount", &TUlmar_ComboBox::GetDropDownCount,
            &TUlmar_ComboBox::SetDropDownCount);
  b.String("Text", &TUlmar_ComboBox::GetText, &TUlmar_ComboBox::SetText);
}

void TUlmar_ComboBox::CreateControl() { MakeControl(); }

void TUlmar_ComboBox::SetInput(TElement* element) {
  inherited::SetInput(element);
  TComboBox* box = Typed();
  if (!box) return;
  box->ClearItems();
  auto* entity = dynamic_cast<TEntity*>(element);
  if (!entity || entity->ElementsCount() == 0) return;
  // The items keep handles, so a child freed later is no item's element.
  for (int i = 0; i < entity->ElementsCount(); ++i)
    if (TElement* child = entity->Get(i)) box->AddItem(child->GetName(), intptr_t(child->Handle()));
  box->SetItemIndex(0);
}

TElement* TUlmar_ComboBox::GetSelectedElement() {
  TComboBox* box = Typed();
  if (!box || box->ItemIndex() < 0 || box->ItemIndex() >= box->Items().Count()) return nullptr;
  return ElementByHandle(THandle(box->Items().Object(box->ItemIndex())));
}

int32_t TUlmar_ComboBox::GetDropDownCount() { return Typed() ? Typed()->DropDownCount : 0; }
void TUlmar_ComboBox::SetDropDownCount(int32_t count) {
  if (Typed()) Typed()->DropDownCount = count;
}
std::string TUlmar_ComboBox::GetText() { return Typed() ? Typed()->Text() : std::string(); }
void TUlmar_ComboBox::SetText(const std::string& text) {
  if (Typed()) Typed()->SetText(text);
}

}  // namespace ulmar
