#include "shell/controls/element_lists.h"

#include "model/core/element_handles.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TUlmar_ComboBox, "t_UlmarListControls")
ULMAR_DEFINE_CLASS(TUlmar_ListBox, "t_UlmarListControls")
ULMAR_DEFINE_CLASS(TUlmar_CheckListBox, "t_UlmarListControls")

template <class C>
TElement* TElementList<C>::ElementAt(int index) const {
  const C* list = this->Typed();
  if (!list || index < 0 || index >= list->Items().Count()) return nullptr;
  return ElementByHandle(THandle(list->Items().Object(index)));
}

template <class C>
int TElementList<C>::IndexOfElement(const TElement* element) const {
  const C* list = this->Typed();
  if (!list || !element) return -1;
  const intptr_t handle = intptr_t(element->Handle());
  for (int i = 0; i < list->Items().Count(); ++i)
    if (list->Items().Object(i) == handle) return i;
  return -1;
}

template <class C>
bool TElementList<C>::Fill(TElement* input) {
  TTool::SetInput(input);
  C* list = this->Typed();
  if (!list) return false;
  list->ClearItems();
  auto* entity = dynamic_cast<TEntity*>(input);
  if (!entity || entity->ElementsCount() == 0) return false;
  for (int i = 0; i < entity->ElementsCount(); ++i)
    if (TElement* child = entity->Get(i))
      list->AddItem(child->GetName(), intptr_t(child->Handle()));
  return true;
}

template class TElementList<TComboBox>;
template class TElementList<TListBox>;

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
  if (Fill(element)) Typed()->SetItemIndex(0);
}

TElement* TUlmar_ComboBox::GetSelectedElement() {
  return Typed() ? ElementAt(Typed()->ItemIndex()) : nullptr;
}

int32_t TUlmar_ComboBox::GetDropDownCount() { return Typed() ? Typed()->DropDownCount : 0; }
void TUlmar_ComboBox::SetDropDownCount(int32_t count) {
  if (Typed()) Typed()->DropDownCount = count;
}
std::string TUlmar_ComboBox::GetText() { return Typed() ? Typed()->Text() : std::string(); }
void TUlmar_ComboBox::SetText(const std::string& text) {
  if (Typed()) Typed()->SetText(text);
}

// ---- list box ----

void TUlmar_ListBox::DescribeProperties(PropertyBuilder<TUlmar_ListBox>& b) {
  using T = TUlmar_ListBox;
  b.Element<TElement>("SelectedElement", &T::GetSelectedElement, &T::SetSelectedElement)
      .StoredNever();
  b.Element<TEntity>("SelectedElements", &T::GetSelectedElements, nullptr).StoredNever();
  b.String("OnClickScript", &T::OnClickScript, &T::OnClickScript);
  b.Boolean("ExtendedSelect", &T::GetExtendedSelect, &T::SetExtendedSelect);
  b.Boolean("MultiSelect", &T::GetMultiSelect, &T::SetMultiSelect);
}

void TUlmar_ListBox::CreateControl() {
  TListBox* list = MakeControl();
  TWeakRef<TUlmar_ListBox> self = this;
  list->OnClick = [self](TComponent&) {
    if (TUlmar_ListBox* tool = self.Get()) tool->PostScript(tool->OnClickScript);
  };
}

void TUlmar_ListBox::SetInput(TElement* element) {
  if (Fill(element)) Typed()->SetItemIndex(0);
}

TElement* TUlmar_ListBox::GetSelectedElement() {
  return Typed() ? ElementAt(Typed()->ItemIndex()) : nullptr;
}

void TUlmar_ListBox::SetSelectedElement(TElement* element) {
  if (Typed()) Typed()->SetItemIndex(IndexOfElement(element));
}

template <class Pick>
TEntity* TUlmar_ListBox::Collect(TWeakRef<TEntity>& kept, const char* name, Pick take) {
  TEntity* result = kept.Get();
  if (!result) {
    result = New<TOwnerEntity>();
    result->SetName(name);
    AddElement(result);
    kept = result;
  }
  while (result->ElementsCount() > 0) result->RemoveElementIndex(result->ElementsCount() - 1);
  TListBox* list = Typed();
  for (int i = 0; list && i < list->Items().Count(); ++i)
    if (take(*list, i))
      if (TElement* element = ElementAt(i)) result->AddElement(element);
  return result;
}

TEntity* TUlmar_ListBox::GetSelectedElements() {
  return Collect(selected_, "ListBox_Select",
                 [](const TListBox& list, int i) { return list.Selected(i); });
}

void TUlmar_ListBox::SetMultiSelect(bool on) {
  if (!Typed()) return;
  Typed()->MultiSelect = on;
  Typed()->Changed();
}

void TUlmar_ListBox::SetExtendedSelect(bool on) {
  if (!Typed()) return;
  Typed()->ExtendedSelect = on;
  Typed()->Changed();
}

// ---- check list box ----

void TUlmar_CheckListBox::DescribeProperties(PropertyBuilder<TUlmar_CheckListBox>& b) {
  using T = TUlmar_CheckListBox;
  b.Element<TEntity>("CheckedElements", &T::GetCheckedElements, &T::SetCheckedElements)
      .StoredNever();
  b.Boolean("SelectedIsChecked", &T::GetSelectedIsChecked, &T::SetSelectedIsChecked).StoredNever();
  // Writing it is not settled: it is taken and changes nothing.
  b.String("CheckedString", &T::GetCheckedString, [](T&, const std::string&) {}).StoredNever();
  b.String("OnClickCheckScript", &T::OnClickCheckScript, &T::OnClickCheckScript);
  b.Boolean("CheckAll", nullptr, &T::CheckAll).Command();
  b.Boolean("CheckByProperty", &T::CheckByProperty, &T::CheckByProperty);
  b.Boolean("CHeckByPropertyReverse", &T::CheckByPropertyReverse, &T::CheckByPropertyReverse);
  b.String("CheckPropertyName", &T::CheckPropertyName, &T::CheckPropertyName);
}

void TUlmar_CheckListBox::CreateControl() {
  inherited::CreateControl();
  TListBox* list = Typed();
  list->CheckBoxes = true;
  TWeakRef<TUlmar_CheckListBox> self = this;
  list->OnClickCheck = [self](TComponent&) {
    if (TUlmar_CheckListBox* tool = self.Get()) tool->PostScript(tool->OnClickCheckScript);
  };
}

void TUlmar_CheckListBox::SetInput(TElement* element) {
  if (!Fill(element) || !CheckByProperty) return;
  TListBox* list = Typed();
  for (int i = 0; i < list->Items().Count(); ++i) {
    TElement* child = ElementAt(i);
    const bool on = child && child->GetPropertyBooleanByName(CheckPropertyName);
    list->SetChecked(i, on != CheckByPropertyReverse);
  }
}

TEntity* TUlmar_CheckListBox::GetCheckedElements() {
  return Collect(checked_, "ListBox_Check",
                 [](const TListBox& list, int i) { return list.Checked(i); });
}

void TUlmar_CheckListBox::SetCheckedElements(TEntity* names) {
  auto* input = dynamic_cast<TEntity*>(GetInput());
  TListBox* list = Typed();
  if (!list || !input || input->ElementsCount() == 0 || !names || names->ElementsCount() == 0)
    return;
  for (int i = 0; i < list->Items().Count(); ++i) {
    TElement* element = ElementAt(i);
    list->SetChecked(i, element && names->FindElementName(element->GetName()) != nullptr);
  }
}

std::string TUlmar_CheckListBox::GetCheckedString() {
  std::string text;
  TListBox* list = Typed();
  for (int i = 0; list && i < list->Items().Count(); ++i)
    if (TElement* element = ElementAt(i); element && list->Checked(i)) {
      if (!text.empty()) text += ',';
      text += element->GetName();
    }
  return text;
}

bool TUlmar_CheckListBox::GetSelectedIsChecked() {
  return Typed() && Typed()->ItemIndex() >= 0 && Typed()->Checked(Typed()->ItemIndex());
}

void TUlmar_CheckListBox::SetSelectedIsChecked(bool checked) {
  if (Typed() && Typed()->ItemIndex() >= 0) Typed()->SetChecked(Typed()->ItemIndex(), checked);
}

void TUlmar_CheckListBox::CheckAll(bool checked) {
  TListBox* list = Typed();
  for (int i = 0; list && i < list->Items().Count(); ++i) list->SetChecked(i, checked);
}

}  // namespace ulmar
