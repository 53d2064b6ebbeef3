#include <algorithm>
#include <numeric>

#include "platform/gui/controls.h"
#include "platform/text/text_case.h"

namespace ulmar {

int TStrings::IndexOf(const std::string& text) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (AnsiSameText(items_[i], text)) return int(i);
  return -1;
}

void TStrings::Add(const std::string& text, intptr_t object) {
  items_.push_back(text);
  objects_.push_back(object);
}

void TStrings::Insert(int index, const std::string& text, intptr_t object) {
  if (index < 0 || index > Count()) throw EListError("List index out of bounds");
  items_.insert(items_.begin() + index, text);
  objects_.insert(objects_.begin() + index, object);
}

void TStrings::Delete(int index) {
  if (index < 0 || index >= Count()) throw EListError("List index out of bounds");
  items_.erase(items_.begin() + index);
  objects_.erase(objects_.begin() + index);
}

void TStrings::Set(int index, const std::string& text) {
  if (index < 0 || index >= Count()) throw EListError("List index out of bounds");
  items_[size_t(index)] = text;
}

void TStrings::Clear() {
  items_.clear();
  objects_.clear();
}

void TStrings::Assign(const std::vector<std::string>& texts) {
  items_ = texts;
  objects_.assign(texts.size(), 0);
}

void TStrings::Sort() {
  std::vector<size_t> order(items_.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [this](size_t a, size_t b) {
    return AnsiCompareText(items_[a], items_[b]) < 0;
  });
  std::vector<std::string> items;
  std::vector<intptr_t> objects;
  for (size_t i : order) {
    items.push_back(items_[i]);
    objects.push_back(objects_[i]);
  }
  items_ = std::move(items);
  objects_ = std::move(objects);
}

TRadioGroup::TRadioGroup(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 185, 105);
  SetTabStop(true);
}

void TRadioGroup::SetItems(const std::vector<std::string>& items) {
  items_.Assign(items);
  if (item_index_ >= items_.Count()) item_index_ = -1;
  Changed();
}

void TRadioGroup::SetItemIndex(int index) {
  if (index < -1 || index >= items_.Count()) index = -1;
  if (index == item_index_) return;
  item_index_ = index;
  Changed();
  Click();
}

bool TRadioGroup::UserSelect(int index) {
  if (!CanReceiveInput() || index < 0 || index >= items_.Count()) return false;
  SetItemIndex(index);
  return true;
}

void TItemsControl::SetItems(const std::vector<std::string>& items) {
  items_.Assign(items);
  if (sorted_) items_.Sort();
  ItemsChanged();
}

void TItemsControl::AddItem(const std::string& text, intptr_t object) {
  items_.Add(text, object);
  if (sorted_) items_.Sort();
  ItemsChanged();
}

void TItemsControl::ClearItems() {
  items_.Clear();
  ItemsChanged();
}

void TItemsControl::SetItemIndex(int index) {
  if (index < -1 || index >= items_.Count()) index = -1;
  if (index == item_index_) return;
  item_index_ = index;
  Changed();
}

void TItemsControl::SetSorted(bool sorted) {
  if (sorted == sorted_) return;
  sorted_ = sorted;
  if (sorted_) {
    items_.Sort();
    ItemsChanged();
  }
}

void TItemsControl::ItemsChanged() {
  if (item_index_ >= items_.Count()) item_index_ = -1;
  Changed();
}

TComboBox::TComboBox(TComponent* owner) : TItemsControl(owner) {
  SetBounds(0, 0, 145, 21);
  SetColor(clWindow);
  SetTabStop(true);
}

void TComboBox::SetImages(TImageList* images) {
  if (images == images_) return;
  images_ = images;
  Changed();
}

bool TComboBox::UserDropDown() {
  if (!CanReceiveInput()) return false;
  Fire(OnDropDown, *this);
  return true;
}

void TComboBox::SetItemIndex(int index) {
  TItemsControl::SetItemIndex(index);
  if (item_index_ >= 0) AssignText(items_[item_index_]);
}

bool TComboBox::UserSetText(const std::string& text) {
  if (!CanReceiveInput() || Style == TComboBoxStyle::csDropDownList) return false;
  TItemsControl::SetItemIndex(-1);
  SetText(text);
  return true;
}

bool TComboBox::UserSelect(int index) {
  if (!CanReceiveInput() || index < 0 || index >= items_.Count()) return false;
  TItemsControl::SetItemIndex(index);
  const std::string& text = items_[index];
  if (text == Text())
    TextChanged();  // choosing an item is a change even when the text stays
  else
    SetText(text);
  return true;
}

void TComboBox::AddHistory(const std::string& text) {
  for (int at = items_.IndexOf(text); at >= 0; at = items_.IndexOf(text)) items_.Delete(at);
  items_.Insert(0, text);
  item_index_ = 0;
  AssignText(text);
  Changed();
}

TListBox::TListBox(TComponent* owner) : TItemsControl(owner) {
  SetBounds(0, 0, 121, 97);
  SetColor(clWindow);
  SetTabStop(true);
}

void TListBox::ItemsChanged() {
  selected_.assign(size_t(items_.Count()), false);
  checked_.resize(size_t(items_.Count()), false);
  item_index_ = -1;
  Changed();
}

bool TListBox::Selected(int index) const {
  return index >= 0 && size_t(index) < selected_.size() && selected_[size_t(index)];
}

void TListBox::SetSelected(int index, bool selected) {
  if (index < 0 || index >= items_.Count()) throw EListError("List index out of bounds");
  if (!MultiSelect) {
    SetItemIndex(selected ? index : (item_index_ == index ? -1 : item_index_));
    return;
  }
  selected_[size_t(index)] = selected;
  Changed();
}

bool TListBox::Checked(int index) const {
  return index >= 0 && size_t(index) < checked_.size() && checked_[size_t(index)];
}

void TListBox::SetChecked(int index, bool checked) {
  if (index < 0 || index >= items_.Count()) throw EListError("List index out of bounds");
  checked_[size_t(index)] = checked;
  Changed();
}

void TListBox::SetItemIndex(int index) {
  TItemsControl::SetItemIndex(index);
  if (!MultiSelect) {
    std::fill(selected_.begin(), selected_.end(), false);
    if (item_index_ >= 0) selected_[size_t(item_index_)] = true;
  }
}

bool TListBox::UserSelect(int index, TShiftState shift) {
  if (!CanReceiveInput() || index < 0 || index >= items_.Count()) return false;
  if (MultiSelect && (shift & ssCtrl)) {
    selected_[size_t(index)] = !selected_[size_t(index)];
    TItemsControl::SetItemIndex(index);
  } else {
    std::fill(selected_.begin(), selected_.end(), false);
    selected_[size_t(index)] = true;
    TItemsControl::SetItemIndex(index);
  }
  Changed();
  Click();
  return true;
}

bool TListBox::UserClickCheck(int index) {
  if (!CanReceiveInput() || !CheckBoxes || index < 0 || index >= items_.Count()) return false;
  checked_[size_t(index)] = !checked_[size_t(index)];
  Changed();
  Fire(OnClickCheck, *this);
  return true;
}

}  // namespace ulmar
