#pragma once
// The script-built controls that list the children of an entity: a combo box, a list box and
// a check list box. Each item keeps its element by handle, so an element freed later is no
// item's element and is never reached through the list.
#include <string>

#include "model/core/entity.h"
#include "model/core/owner_entity.h"
#include "shell/controls/script_controls.h"

namespace ulmar {

// The items of a list of elements and the element behind each.
template <class C>
class TElementList : public TScriptControl<C> {
public:
  // The element of the item; none for no item or an element that is gone.
  TElement* ElementAt(int index) const;
  // The first item of the element, -1 for none.
  int IndexOfElement(const TElement* element) const;

protected:
  // Stores the input and lists its children by name; whether it is an entity with children
  // (anything else leaves the list empty).
  bool Fill(TElement* input);
};

class TUlmar_ComboBox : public TElementList<TComboBox> {
  ULMAR_CLASS(TUlmar_ComboBox, TControlTool)

  // The first child is chosen.
  void SetInput(TElement* element) override;
  TElement* GetSelectedElement();
  int32_t GetDropDownCount();
  void SetDropDownCount(int32_t count);
  std::string GetText();
  void SetText(const std::string& text);

  void CreateControl() override;

  static void DescribeProperties(PropertyBuilder<TUlmar_ComboBox>& b);
};

class TUlmar_ListBox : public TElementList<TListBox> {
  ULMAR_CLASS(TUlmar_ListBox, TControlTool)

  std::string OnClickScript;
  // The first child is selected.
  void SetInput(TElement* element) override;
  TElement* GetSelectedElement();
  // Selects the element's first item; an element not listed leaves none selected.
  void SetSelectedElement(TElement* element);
  // The child "ListBox_Select" of the tool, emptied and given the selected elements.
  TEntity* GetSelectedElements();
  bool GetMultiSelect() { return Typed() && Typed()->MultiSelect; }
  void SetMultiSelect(bool on);
  bool GetExtendedSelect() { return Typed() && Typed()->ExtendedSelect; }
  void SetExtendedSelect(bool on);
  int32_t GetColor() override { return ControlColor(); }
  void SetColor(int32_t color) override { SetControlColor(color); }

  void CreateControl() override;

  static void DescribeProperties(PropertyBuilder<TUlmar_ListBox>& b);

protected:
  // The tool's child of the name (made on first use) emptied and given the elements of the
  // items that `take` picks, in list order; the elements stay their owners'.
  template <class Pick>
  TEntity* Collect(TWeakRef<TEntity>& kept, const char* name, Pick take);

private:
  TWeakRef<TEntity> selected_;
};

class TUlmar_CheckListBox : public TUlmar_ListBox {
  ULMAR_CLASS(TUlmar_CheckListBox, TUlmar_ListBox)

  std::string OnClickCheckScript;
  bool CheckByProperty = false;
  bool CheckByPropertyReverse = false;
  std::string CheckPropertyName;

  // No item is selected; with CheckByProperty each is checked as its child's property says.
  void SetInput(TElement* element) override;
  // The child "ListBox_Check" of the tool, emptied and given the checked elements.
  TEntity* GetCheckedElements();
  // Checks exactly the items whose element's name is the name of one of the entity's
  // children; nothing changes unless both the input and the entity have children.
  void SetCheckedElements(TEntity* names);
  std::string GetCheckedString();
  bool GetSelectedIsChecked();
  void SetSelectedIsChecked(bool checked);
  void CheckAll(bool checked);

  void CreateControl() override;

  static void DescribeProperties(PropertyBuilder<TUlmar_CheckListBox>& b);

private:
  TWeakRef<TEntity> checked_;
};

}  // namespace ulmar
