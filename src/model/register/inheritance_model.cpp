/*
 * Keeps records for classes in a tree that follows class inheritance, each record holding its
 * children in a TModelItems element. SetNextItem puts a record in its place and moves existing
 * ones below it where needed; GetItemForClass goes down the same tree to the nearest record for a
 * class. The root entity drives both by class name: creating and finding reset Error, act on the
 * tree and leave the record concerned in ActualItem, on which replacing and deleting then work.
 */
#include "model/register/inheritance_model.h"

#include <unordered_set>

#include "model/core/class_registry.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TModelItems, "e_InhMdl")
ULMAR_DEFINE_CLASS(TInheritanceModel, "e_InhMdl")
ULMAR_DEFINE_CLASS(TInheritanceModelEntity, "e_InhMdl")

namespace {
// A record without class neither inherits nor is inherited from.
bool Descends(const ClassInfo* cls, const ClassInfo* base) {
  return cls && base && cls->InheritsFrom(base);
}

// Whether `target` lies in the tree below `from` (or is it).
bool Reaches(TInheritanceModel* from, const TInheritanceModel* target) {
  // The start counts as reached, so a record cannot be put below itself. `seen` lets the search
  // end even if records are shared or form a cycle.
  std::unordered_set<const TInheritanceModel*> seen;
  std::vector<TInheritanceModel*> open{from};
  while (!open.empty()) {
    TInheritanceModel* record = open.back();
    open.pop_back();
    if (record == target) return true;
    if (!seen.insert(record).second) continue;
    for (int i = 0; i < record->GetItemsCount(); ++i)
      if (TInheritanceModel* item = record->GetItem(i)) open.push_back(item);
  }
  return false;
}
}  // namespace

void TInheritanceModel::DescribeProperties(PropertyBuilder<TInheritanceModel>& b) {
  b.Element<TModelItems>("Items", &TInheritanceModel::GetItems, nullptr).StoredNever();
  b.Boolean("NoItems", &TInheritanceModel::GetNoItems, nullptr).StoredNever();
  b.Element<TInheritanceModel>("NextItem", nullptr, &TInheritanceModel::SetNextItem).Command();
  b.String("ElementClassName", &TInheritanceModel::GetElementClassName,
           &TInheritanceModel::SetClassName);
}

TModelItems* TInheritanceModel::FindItems() {
  return static_cast<TModelItems*>(FindElementClass(TModelItems::StaticClass()));
}

TModelItems* TInheritanceModel::GetItems() {
  // Creates the list on first use; GetNoItems and GetItemsCount go through FindItems instead, so
  // asking them adds nothing to the element.
  if (TModelItems* items = FindItems()) return items;
  auto* items = New<TModelItems>();
  AddElement(items);
  return items;
}

bool TInheritanceModel::GetNoItems() {
  TModelItems* items = FindItems();
  return !items || items->NoElements();
}

int TInheritanceModel::GetItemsCount() {
  TModelItems* items = FindItems();
  return items && !items->NoElements() ? items->ElementsCount() : 0;
}

TInheritanceModel* TInheritanceModel::GetItem(int index) {
  if (index < 0 || index >= GetItemsCount()) return nullptr;
  return dynamic_cast<TInheritanceModel*>(FindItems()->Get(index));
}

void TInheritanceModel::AddItem(TInheritanceModel* record) {
  if (record) GetItems()->AddElement(record);
}

void TInheritanceModel::SetNextItem(TInheritanceModel* record) {
  // A record above this one (a script may name any record) would close a cycle.
  if (!record || Reaches(record, this)) return;
  TModelItems* items = GetItems();
  // Backwards, because a child moved below the new record leaves this list and shifts the later
  // ones. With TB and TC, both derived from TA, as children, adding TA moves both below it; adding
  // a class derived from TB passes the record on to TB.
  for (int i = items->ElementsCount() - 1; i >= 0; --i) {
    auto* item = dynamic_cast<TInheritanceModel*>(items->Get(i));
    if (!item || item == record) continue;
    if (Descends(item->EClass, record->EClass)) {
      if (Reaches(item, record)) continue;  // it stands above the new record already
      // A nearer descendant of the new record moves below it.
      items->RemoveElement(item);
      record->AddItem(item);
    } else if (Descends(record->EClass, item->EClass)) {
      item->SetNextItem(record);
    }
  }
  // Still without an owner means no child took the record, so it belongs directly here; one that
  // already has an owner is not added again.
  if (record->NoOwners()) AddItem(record);
}

void TInheritanceModel::SetEClass(const ClassInfo* cls) {
  EClass = cls;
  if (cls) SetName(cls->Name());
}

void TInheritanceModel::SetClassName(const std::string& name) {
  const ClassInfo* cls = GetUlmarClass(name);
  if (cls) {
    SetEClass(cls);
  } else {
    // An unknown name clears the class but leaves the element's name as it was.
    EClass = nullptr;
  }
}

std::string TInheritanceModel::GetElementClassName() const {
  return EClass ? EClass->Name() : std::string();
}

bool TInheritanceModel::ItsMyClass(const ClassInfo* cls) const {
  return !EClass || Descends(cls, EClass);
}

// The first child that accepts the class decides the result; later children are not tried. With TA
// above TB, a class derived from TB gives TB, and one derived only from TA gives TA. The record
// asked first is not tested itself, so one with a class is the answer even for an unrelated class.
TInheritanceModel* TInheritanceModel::GetItemForClass(const ClassInfo* cls) {
  TInheritanceModel* candidate = EClass ? this : nullptr;
  if (EClass == cls || GetNoItems()) return candidate;
  const int count = GetItemsCount();
  for (int i = 0; i < count; ++i) {
    TInheritanceModel* item = GetItem(i);
    if (item && item->ItsMyClass(cls)) return item->GetItemForClass(cls);
  }
  return candidate;
}

TInheritanceModel* TInheritanceModel::GetItemForClassName(const std::string& name) {
  const ClassInfo* cls = GetUlmarClass(name);
  return cls ? GetItemForClass(cls) : nullptr;
}

// ---- the root ----

TInheritanceModelEntity::TInheritanceModelEntity() : ItemClass(TInheritanceModel::StaticClass()) {}

void TInheritanceModelEntity::DescribeProperties(PropertyBuilder<TInheritanceModelEntity>& b) {
  b.String("ItemClassName", &TInheritanceModelEntity::GetItemClassName,
           &TInheritanceModelEntity::SetItemClassName);
  b.Element<TInheritanceModel>("ActualItem", &TInheritanceModelEntity::GetActualItem, nullptr)
      .StoredNever();
  b.String("NewClassName", nullptr, &TInheritanceModelEntity::SetNewClassName).Command();
  b.String("FindClassName", nullptr, &TInheritanceModelEntity::SetFindClassName).Command();
  // Reading it reports error 3 and writing frees a record: not part of the saved state.
  b.String("ActualClassName", &TInheritanceModelEntity::GetActualClassName,
           &TInheritanceModelEntity::SetActualClassName)
      .StoredNever();
  b.Integer("DeleteActualItem", nullptr, &TInheritanceModelEntity::SetDeleteAI).Command();
  b.Boolean("IsError", &TInheritanceModelEntity::GetIsError, nullptr).StoredNever();
  b.Integer("Error", &TInheritanceModelEntity::Error, &TInheritanceModelEntity::Error);
}

const ClassInfo* TInheritanceModelEntity::GetItemClass() const { return ItemClass; }

std::string TInheritanceModelEntity::GetItemClassName() const { return ItemClass->Name(); }

void TInheritanceModelEntity::SetItemClassName(const std::string& name) {
  const ClassInfo* cls = GetUlmarClass(name);
  // A name that is unknown, abstract or outside TInheritanceModel falls back to the base record
  // class, so this setter never leaves ItemClass null.
  ItemClass = cls && cls->InheritsFrom(TInheritanceModel::StaticClass()) && !cls->IsAbstract()
                  ? cls
                  : TInheritanceModel::StaticClass();
}

std::string TInheritanceModelEntity::GetActualClassName() {
  TInheritanceModel* actual = ActualItem.Get();
  if (!actual) {
    Error = errNoActualItem;
    return "NIL";
  }
  return actual->GetElementClassName();
}

bool TInheritanceModelEntity::GetIsError() const { return Error > 0; }

void TInheritanceModelEntity::SetNewClassName(const std::string& name) {
  Error = errNone;
  ActualItem = nullptr;
  // An empty name only clears the selection and is no error.
  if (name.empty()) return;
  const ClassInfo* cls = GetUlmarClass(name);
  if (!cls) {
    Error = errNotRegistered;
    return;
  }
  auto* record = dynamic_cast<TInheritanceModel*>(ItemClass->Create());
  if (!record) return;
  record->SetEClass(cls);
  SetNextItem(record);
  ActualItem = record;
}

void TInheritanceModelEntity::SetFindClassName(const std::string& name) {
  Error = errNone;
  ActualItem = nullptr;
  const ClassInfo* cls = GetUlmarClass(name);
  if (!cls) {
    Error = errNotRegistered;
    return;
  }
  // The nearest ancestor's record counts as found, not just an exact match.
  TInheritanceModel* found = GetItemForClass(cls);
  if (!found) {
    Error = errNoRecord;
    return;
  }
  ActualItem = found;
}

void TInheritanceModelEntity::FreeActualItem() {
  TInheritanceModel* actual = ActualItem.Get();
  // Cleared before Free, so ActualItem does not name a record that is being freed.
  ActualItem = nullptr;
  // The root given a class of its own can be its own actual item; it never frees itself.
  if (actual && actual != this) actual->Free();
}

void TInheritanceModelEntity::SetActualClassName(const std::string& name) {
  Error = errNone;
  if (!ActualItem) {
    Error = errNoActualItem;
    return;
  }
  // The old record is freed before the new name is looked up: with an unknown name it is gone and
  // Error is errNotRegistered.
  FreeActualItem();
  SetNewClassName(name);
}

void TInheritanceModelEntity::SetDeleteAI(int32_t) {
  Error = errNone;
  if (!ActualItem) return;
  FreeActualItem();
  // After a deletion nothing is selected, which Error then reports; with nothing selected
  // beforehand it stays errNone.
  Error = errNoActualItem;
}

}  // namespace ulmar
