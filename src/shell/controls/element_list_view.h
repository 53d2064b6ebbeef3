#pragma once
// The script-built list view: one item per child of its input, with columns that show
// published properties of the children by name, check boxes, and events for selection,
// clicks, check changes and column clicks. It does not sort itself: a column click sets the
// sort state, and the script orders the elements and writes Input again.
#include <string>

#include "model/core/name_element.h"
#include "model/core/owner_entity.h"
#include "platform/gui/views.h"
#include "shell/controls/script_controls.h"

namespace ulmar {

template <>
struct EnumTraits<TViewStyle> {
  static constexpr const char* TypeName = "TViewStyle";
  static const std::vector<std::string>& Names() {
    static const std::vector<std::string> names{"vsIcon", "vsSmallIcon", "vsList", "vsReport"};
    return names;
  }
};

// One column: its name is the caption, PropertyName the property it shows.
class TUlmar_ListColumn : public TOwnerElement {
  ULMAR_CLASS(TUlmar_ListColumn, TOwnerElement)

  std::string PropertyName;
  int32_t Width = 0;  // 0: as wide as the contents
  int32_t PropertyType = 0;

  static void DescribeProperties(PropertyBuilder<TUlmar_ListColumn>& b);
};

class TUlmar_ListColumns : public TOwnerEntity {
  ULMAR_CLASS(TUlmar_ListColumns, TOwnerEntity)

  void AddColumn(const std::string& name);
  TUlmar_ListColumn* GetLastColumn();
  TUlmar_ListColumn* Column(int index);

  static void DescribeProperties(PropertyBuilder<TUlmar_ListColumns>& b);
};

class TUlmar_ListView : public TScriptControl<TListView> {
  ULMAR_CLASS(TUlmar_ListView, TControlTool)

  std::string OnSelectScript;
  std::string OnClickScript;
  std::string OnChangeScript;
  bool CheckByProperty = false;
  bool CheckByPropertyReverse = false;
  std::string CheckPropertyName;
  bool NoAutoNameColumn = false;
  bool AutoSort = false;
  int32_t SortByIndex = 0;
  std::string SortBy;
  bool SortOrder = false;

  void AfterConstruction() override;
  void SetInput(TElement* element) override;
  TElement* GetSelectedElement();
  // Selects the item of the element; an element not listed changes nothing.
  void SetSelectedElement(TElement* element);
  TElement* GetChangedElement() { return changed_.Get(); }
  bool GetChangedIsChecked();
  std::string GetOnColumnClickScript() { return on_column_click_; }
  // The headers react to clicks only while there is a script.
  void SetOnColumnClickScript(const std::string& script);
  TViewStyle GetViewStyle() { return Typed() ? Typed()->ViewStyle : TViewStyle::vsList; }
  void SetViewStyle(TViewStyle style);
  bool GetCheckBoxes() { return Typed() && Typed()->Checkboxes; }
  void SetCheckBoxes(bool on);
  bool GetColumnAutoSize();
  void SetColumnAutoSize(bool on);
  void CheckAll(bool checked);
  bool GetReadOnly() { return Typed() && Typed()->ReadOnly; }
  void SetReadOnly(bool on);
  TUlmar_ListColumns* GetColumns();
  TUlmar_ListColumn* GetActualColumn() { return actual_.Get(); }
  void SetActualColumn(TUlmar_ListColumn* column) { actual_ = column; }
  // The element of the item; none when it is gone.
  TElement* ElementAt(int index) const;

  // The control's events, in their slots.
  virtual void OnSelectItem(int item, bool selected);
  virtual void OnClick();
  virtual void OnChange(int item);
  virtual void OnChanging(int item);
  virtual void OnColumnClick(int column);

  void CreateControl() override;

  static void DescribeProperties(PropertyBuilder<TUlmar_ListView>& b);

private:
  bool HasNameColumn() const;
  // Lets the script posted run before the handler returns; the tool may be gone after.
  static void RunPosted();

  TWeakRef<TUlmar_ListColumns> columns_;
  TWeakRef<TUlmar_ListColumn> actual_;
  TWeakRef<TElement> changed_;
  TWeakRef<TElement> changing_;
  bool changing_checked_ = false;
  std::string on_column_click_;
  bool filling_ = false;
  bool name_column_ = false;
};

}  // namespace ulmar
