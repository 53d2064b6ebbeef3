/*
 * Shows the child elements of an entity as rows of a platform list view and runs scripts when the
 * user selects, clicks or checks them. The column definitions live in a child element named
 * "COLUMNS"; SetInput reads them and fills the view, so columns and check settings must be in
 * place before it. Rows carry element handles, through which events and properties find their way
 * back to the elements. The view's events arrive through callbacks set in CreateControl and post
 * the scripts, while `filling_` silences the select and change events during a fill.
 */
#include "shell/controls/element_list_view.h"

#include "model/core/element_handles.h"
#include "model/core/entity.h"
#include "platform/application/application.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TUlmar_ListColumn, "t_UlmarListControls")
ULMAR_DEFINE_CLASS(TUlmar_ListColumns, "t_UlmarListControls")
ULMAR_DEFINE_CLASS(TUlmar_ListView, "t_UlmarListControls")

// ---- columns ----

void TUlmar_ListColumn::DescribeProperties(PropertyBuilder<TUlmar_ListColumn>& b) {
  using T = TUlmar_ListColumn;
  b.String("PropertyName", &T::PropertyName, &T::PropertyName);
  b.Integer("Width", &T::Width, &T::Width);
  b.Integer("PropertyType", &T::PropertyType, &T::PropertyType);
}

void TUlmar_ListColumns::DescribeProperties(PropertyBuilder<TUlmar_ListColumns>& b) {
  using T = TUlmar_ListColumns;
  // Write-only: each assignment adds one more column, which LastColumn then returns so that its
  // width and property can be set.
  b.String("NextColumnName", nullptr, &T::AddColumn).Command();
  b.Element<TUlmar_ListColumn>("LastColumn", &T::GetLastColumn, nullptr).StoredNever();
}

void TUlmar_ListColumns::AddColumn(const std::string& name) {
  auto* column = New<TUlmar_ListColumn>();
  column->SetName(name);
  AddElement(column);
}

// Gives null for an index out of range and for a child that is not a column, so LastColumn of an
// empty list is null as well.
TUlmar_ListColumn* TUlmar_ListColumns::Column(int index) {
  return index >= 0 && index < ElementsCount() ? dynamic_cast<TUlmar_ListColumn*>(Get(index))
                                               : nullptr;
}

TUlmar_ListColumn* TUlmar_ListColumns::GetLastColumn() { return Column(ElementsCount() - 1); }

// ---- list view ----

void TUlmar_ListView::DescribeProperties(PropertyBuilder<TUlmar_ListView>& b) {
  using T = TUlmar_ListView;
  b.Element<TElement>("SelectedElement", &T::GetSelectedElement, &T::SetSelectedElement)
      .StoredNever();
  b.Element<TElement>("ChangedElement", &T::GetChangedElement, nullptr).StoredNever();
  b.Boolean("CHangedIsChecked", &T::GetChangedIsChecked, nullptr).StoredNever();
  b.String("OnSelectScript", &T::OnSelectScript, &T::OnSelectScript);
  b.String("OnClickScript", &T::OnClickScript, &T::OnClickScript);
  b.String("OnColumnClickScript", &T::GetOnColumnClickScript, &T::SetOnColumnClickScript);
  b.String("OnChangeScript", &T::OnChangeScript, &T::OnChangeScript);
  b.Enum<TViewStyle>("ViewStyle", &T::GetViewStyle, &T::SetViewStyle);
  b.Boolean("CheckBoxes", &T::GetCheckBoxes, &T::SetCheckBoxes);
  b.Boolean("ColumnAutoSize", &T::GetColumnAutoSize, &T::SetColumnAutoSize);
  b.Boolean("CheckAll", nullptr, &T::CheckAll).Command();
  b.Boolean("CheckByProperty", &T::CheckByProperty, &T::CheckByProperty);
  b.Boolean("CHeckByPropertyReverse", &T::CheckByPropertyReverse, &T::CheckByPropertyReverse);
  b.String("CheckPropertyName", &T::CheckPropertyName, &T::CheckPropertyName);
  b.Element<TUlmar_ListColumns>("Columns", &T::GetColumns, nullptr).StoredNever();
  b.Boolean("ReadOnly", &T::GetReadOnly, &T::SetReadOnly);
  b.Boolean("NoAutoNameColumn", &T::NoAutoNameColumn, &T::NoAutoNameColumn);
  b.Boolean("AutoSort", &T::AutoSort, &T::AutoSort);
  b.Integer("SortByIndex", &T::SortByIndex, &T::SortByIndex);
  b.String("SortBy", &T::SortBy, &T::SortBy);
  b.Boolean("SortOrder", &T::SortOrder, &T::SortOrder);
  b.Element<TUlmar_ListColumn>("ActualColumn", &T::GetActualColumn, &T::SetActualColumn)
      .StoredNever();
}

void TUlmar_ListView::AfterConstruction() {
  inherited::AfterConstruction();
  // Makes the columns element at once, so that it is there before anyone asks for it.
  GetColumns();
}

TUlmar_ListColumns* TUlmar_ListView::GetColumns() {
  // Creates the element only when none is held, so repeated calls return the same one.
  if (TUlmar_ListColumns* columns = columns_.Get()) return columns;
  auto* columns = New<TUlmar_ListColumns>();
  columns->SetName("COLUMNS");
  AddElement(columns);
  columns_ = columns;
  return columns;
}

void TUlmar_ListView::CreateControl() {
  TListView* view = MakeControl();
  view->HideSelection = false;
  view->ColumnClick = false;
  // The callbacks hold a weak reference instead of `this`, so an event that comes after the tool
  // is gone does nothing.
  TWeakRef<TUlmar_ListView> self = this;
  view->OnSelectItem = [self](TComponent&, int item, bool selected) {
    if (TUlmar_ListView* tool = self.Get()) tool->OnSelectItem(item, selected);
  };
  view->OnClick = [self](TComponent&) {
    if (TUlmar_ListView* tool = self.Get()) tool->OnClick();
  };
  view->OnChanging = [self](TComponent&, int item) {
    if (TUlmar_ListView* tool = self.Get()) tool->OnChanging(item);
  };
  view->OnChange = [self](TComponent&, int item) {
    if (TUlmar_ListView* tool = self.Get()) tool->OnChange(item);
  };
  view->OnColumnClick = [self](TComponent&, int column) {
    if (TUlmar_ListView* tool = self.Get()) tool->OnColumnClick(column);
  };
}

TElement* TUlmar_ListView::ElementAt(int index) const {
  const TListView* view = Typed();
  if (!view || index < 0 || index >= view->Count()) return nullptr;
  // The row stores a handle, not a pointer, and the element is looked up anew on each call.
  return ElementByHandle(THandle(view->Item(index).Data));
}

bool TUlmar_ListView::HasNameColumn() const { return name_column_; }

void TUlmar_ListView::SetInput(TElement* element) {
  inherited::SetInput(element);
  TListView* view = Typed();
  // Without a control the input is still passed to the base, but no rows are made.
  if (!view) return;
  view->BeginUpdate();
  // Clearing and adding rows can make the view report changes; the flag keeps them from being
  // taken for the user's and starting scripts.
  filling_ = true;
  view->ClearItems();
  view->ClearColumns();
  name_column_ = false;
  // An Input that is not an entity, or none, leaves the list empty, without rows or columns.
  if (auto* entity = dynamic_cast<TEntity*>(element)) {
    TUlmar_ListColumns* columns = GetColumns();
    std::vector<TUlmar_ListColumn*> defs;
    for (int i = 0; i < columns->ElementsCount(); ++i)
      if (TUlmar_ListColumn* column = columns->Column(i)) defs.push_back(column);
    // The name column can be left out only when at least one column is defined. The lines below
    // rely on this: they read defs[0] and subtract 1 from defs.size() when there is no name
    // column.
    name_column_ = defs.empty() || !NoAutoNameColumn;
    if (name_column_) view->AddColumn("Name", 0, true);
    for (TUlmar_ListColumn* def : defs)
      view->AddColumn(def->GetName(), def->Width, def->Width == 0);
    // The first visible column is the caption and the others are sub-items. With a name column,
    // all definitions become sub-items; without one, defs[0] supplies the caption and the
    // sub-items start at defs[1].
    const size_t first_sub = name_column_ ? 0 : 1;
    for (int i = 0; i < entity->ElementsCount(); ++i) {
      TElement* child = entity->Get(i);
      if (!child) continue;
      TListItem item;
      item.Data = intptr_t(child->Handle());
      item.Caption =
          name_column_ ? child->GetName() : child->GetPropertyStringByName(defs[0]->PropertyName);
      // The mark is worked out only here, so Checkboxes must be on before the fill. The `!=` flips
      // the property when CheckByPropertyReverse is set: a true property gives a checked row
      // normally and an unchecked one in reverse.
      if (view->Checkboxes && CheckByProperty)
        item.Checked = child->GetPropertyBooleanByName(CheckPropertyName) != CheckByPropertyReverse;
      item.SubItems.reserve(defs.size() - first_sub);
      for (size_t d = first_sub; d < defs.size(); ++d)
        item.SubItems.push_back(defs[d]->PropertyName.empty()
                                    ? std::string()
                                    : child->GetPropertyStringByName(defs[d]->PropertyName));
      view->AddItem(std::move(item));
    }
  }
  filling_ = false;
  view->EndUpdate();
}

TElement* TUlmar_ListView::GetSelectedElement() {
  return Typed() ? ElementAt(Typed()->ItemIndex()) : nullptr;
}

void TUlmar_ListView::SetSelectedElement(TElement* element) {
  TListView* view = Typed();
  // A null element does not clear the selection, and an element that is not listed leaves it as it
  // was.
  if (!view || !element) return;
  const intptr_t handle = intptr_t(element->Handle());
  for (int i = 0; i < view->Count(); ++i)
    if (view->Item(i).Data == handle) {
      view->SetItemIndex(i);
      return;
    }
}

// Reads the checkbox as it is at the time of the call, not as it was when the change was reported.
// The row is searched by handle because its index may have changed since; if it is gone, the
// answer is false.
bool TUlmar_ListView::GetChangedIsChecked() {
  const TListView* view = Typed();
  const TElement* changed = changed_.Get();
  if (!view || !changed) return false;
  const intptr_t handle = intptr_t(changed->Handle());
  for (int i = 0; i < view->Count(); ++i)
    if (view->Item(i).Data == handle) return view->Item(i).Checked;
  return false;
}

void TUlmar_ListView::SetOnColumnClickScript(const std::string& script) {
  // The text is kept even without a control. With one, the headers become clickable only while
  // there is a script to run.
  on_column_click_ = script;
  if (!Typed()) return;
  Typed()->ColumnClick = !script.empty();
  Typed()->Changed();
}

void TUlmar_ListView::SetViewStyle(TViewStyle style) {
  // Nothing is remembered without a control, so a style set before CreateControl is lost;
  // CheckBoxes and ReadOnly behave the same way.
  if (!Typed()) return;
  Typed()->ViewStyle = style;
  Typed()->Changed();
}

void TUlmar_ListView::SetCheckBoxes(bool on) {
  if (!Typed()) return;
  Typed()->Checkboxes = on;
  Typed()->Changed();
}

void TUlmar_ListView::SetReadOnly(bool on) {
  if (!Typed()) return;
  Typed()->ReadOnly = on;
  Typed()->Changed();
}

bool TUlmar_ListView::GetColumnAutoSize() {
  // The first column stands for all of them, although their settings may differ when widths are
  // defined one by one.
  return Typed() && !Typed()->Columns().empty() && Typed()->Columns()[0].AutoSize;
}

void TUlmar_ListView::SetColumnAutoSize(bool on) {
  TListView* view = Typed();
  if (!view) return;
  view->BeginUpdate();
  // Reaches only the columns now in the view. The next SetInput builds them again, and then a
  // defined column sizes itself only if its Width is 0.
  for (size_t i = 0; i < view->Columns().size(); ++i) view->SetColumnAutoSize(int(i), on);
  view->EndUpdate();
}

void TUlmar_ListView::CheckAll(bool checked) {
  TListView* view = Typed();
  if (!view) return;
  const auto life = view->LifeToken();
  // A change script may empty the list or free the view.
  for (int i = 0; !life.expired() && i < view->Count(); ++i) view->SetChecked(i, checked);
}

// Handles the waiting messages at once, so that a script just posted runs before the caller goes
// on. Other waiting events are handled too, so the callers do this as their last step.
void TUlmar_ListView::RunPosted() { Application().ProcessMessages(); }

void TUlmar_ListView::OnSelectItem(int, bool selected) {
  // Losing the selection is reported as well; only gaining it runs the script.
  if (filling_ || !selected || OnSelectScript.empty()) return;
  PostScript(OnSelectScript);
  RunPosted();
}

void TUlmar_ListView::OnClick() { PostScript(OnClickScript); }

void TUlmar_ListView::OnChanging(int item) {
  // First half of a pair with OnChange: it notes the element and its checkbox before the change.
  // `changed_` is set here for any kind of change and stays afterwards, so that a script can read
  // ChangedElement.
  if (filling_ || !Typed()) return;
  changing_ = ElementAt(item);
  changed_ = changing_.Get();
  changing_checked_ = Typed()->Item(item).Checked;
}

void TUlmar_ListView::OnChange(int item) {
  if (filling_ || !Typed()) return;
  TElement* element = ElementAt(item);
  // Goes on only if the row still holds the element noted in OnChanging; otherwise the stored
  // checkbox state would belong to another one.
  if (!element || element != changing_.Get()) return;
  // Only a flipped checkbox runs the script; a change that leaves the mark alone, such as one of
  // the selection, passes silently.
  if (Typed()->Item(item).Checked != changing_checked_) PostScript(OnChangeScript);
}

void TUlmar_ListView::OnColumnClick(int column) {
  if (!AutoSort) return;
  // The name column has no definition, so it shifts the others by one: with it, view column 2 is
  // definition 1, and a click on the name column gives -1 and no actual column.
  const int index = HasNameColumn() ? column - 1 : column;
  actual_ = index >= 0 ? GetColumns()->Column(index) : nullptr;
  // The order flips on every click, also when another column is clicked. The rows are not sorted
  // here; the new state is set before the script is posted, so that the script can read it.
  SortOrder = !SortOrder;
  SortByIndex = index;
  PostScript(on_column_click_);
  RunPosted();
}

}  // namespace ulmar
