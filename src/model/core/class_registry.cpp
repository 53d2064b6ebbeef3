/*
 * Keeps a name-ordered list of element classes and uses it to find a class by name, create
 * elements and copy them property by property. Registration wraps a class in an entry that caches
 * its property records, then inserts the entry where a binary search puts it; lookups run the same
 * search, so both depend on the list staying in name order. An instance view adds a live element
 * to such an entry, and copying reads through one view and writes through another. The registry
 * itself is a process-wide object created by the first registration, and the free functions cope
 * with its absence.
 */
#include "model/core/class_registry.h"

#include "model/core/world_hooks.h"
#include "platform/application/user_service.h"
#include "platform/text/text_case.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TUlmarClassProperty, "class_registry")
ULMAR_DEFINE_CLASS(TUlmarClass, "class_registry")
ULMAR_DEFINE_CLASS(TUlmarInstance, "class_registry")
ULMAR_DEFINE_CLASS(TUlmarClasses, "class_registry")

TUlmarClasses* UlmarClasses = nullptr;

// ---- TUlmarClassProperty ----

void TUlmarClassProperty::DescribeProperties(PropertyBuilder<TUlmarClassProperty>& b) {
  b.Integer("PropIndex", &TUlmarClassProperty::PropIndex, &TUlmarClassProperty::PropIndex);
  b.Enum<TTypeKind>("TypeKind", &TUlmarClassProperty::GetTypeKind, nullptr);
  b.Boolean("LostProperty", &TUlmarClassProperty::LostProperty,
            &TUlmarClassProperty::SetLostProperty);
}

// Passing none drops the record but leaves the name as it was.
void TUlmarClassProperty::SetPropInfo(const PropInfo* record) {
  info_ = record;
  if (record) SetName(record->Name);
}

TTypeKind TUlmarClassProperty::GetTypeKind() const {
  // A lost property reports the kind remembered for it, even if a record is set.
  if (LostProperty) return LostTypeKind;
  return info_ ? info_->Kind : tkUnknown;
}

// ---- TUlmarClass ----

void TUlmarClass::DescribeProperties(PropertyBuilder<TUlmarClass>& b) {
  b.String("ElementClassName", &TUlmarClass::GetElementClassName, nullptr);
  b.String("AncestorClassName", &TUlmarClass::GetAncestorClassName, nullptr);
  b.Integer("PropCount", &TUlmarClass::PropCount, nullptr);
  b.String("UnitName", &TUlmarClass::GetUnitName, nullptr).StoredNever();
}

void TUlmarClass::SetElementClass(const ClassInfo* cls) {
  ElementClass = cls;
  // The cached list is emptied first, so that passing none leaves an entry with no properties
  // instead of those of the previous class. The name is kept in that case.
  properties_.clear();
  PropCount = 0;
  if (!cls) return;
  SetName(cls->Name());
  properties_ = cls->Properties();
  PropCount = static_cast<int32_t>(properties_.size());
}

const PropInfo* TUlmarClass::GetPropInfo(int index) const {
  // This range check serves the other index-based getters: a bad index gives them no record, which
  // they turn into an empty name, tkUnknown or no class.
  if (index < 0 || index >= static_cast<int>(properties_.size())) return nullptr;
  return properties_[index];
}

std::string TUlmarClass::GetPropertyName(int index) const {
  const PropInfo* p = GetPropInfo(index);
  return p ? p->Name : std::string();
}

TTypeKind TUlmarClass::GetPropertyTypeKind(int index) const {
  const PropInfo* p = GetPropInfo(index);
  return p ? p->Kind : tkUnknown;
}

const ClassInfo* TUlmarClass::GetPropertyClass(int index) const {
  const PropInfo* p = GetPropInfo(index);
  // ValueClass is asked only of class-typed properties; other kinds yield none.
  return p && p->Kind == tkClass ? p->ValueClass() : nullptr;
}

bool TUlmarClass::GetPropertyStored(int index) {
  // Without a property list the answer is true for any index, whereas with one an index out of
  // range gives false. TUlmarInstance answers false in both cases.
  if (!HasPropertyList()) return true;
  const PropInfo* p = GetPropInfo(index);
  return p && p->Stored != TStoredKind::Never;
}

bool TUlmarClass::GetPropertyIsReadOnly(int index) const {
  if (!HasPropertyList()) return true;
  const PropInfo* p = GetPropInfo(index);
  // An unknown index counts as read-only, and as write-only in the next method, so a caller that
  // skips such properties skips it too.
  return !p || !p->HasSetter();
}

bool TUlmarClass::GetPropertyIsWriteOnly(int index) const {
  if (!HasPropertyList()) return true;
  const PropInfo* p = GetPropInfo(index);
  return !p || !p->HasGetter();
}

bool TUlmarClass::GetPropertyIsReadOrWriteOnly(int index) const {
  if (!HasPropertyList()) return true;
  return GetPropertyIsReadOnly(index) || GetPropertyIsWriteOnly(index);
}

// Compares in order and returns the first hit, or -1. The index fits the other index-based getters
// until the element class is set again.
int TUlmarClass::PropertyIndex(const std::string& name) {
  for (size_t i = 0; i < properties_.size(); ++i)
    if (AnsiCompareText(name, properties_[i]->Name) == 0) return static_cast<int>(i);
  return -1;
}

bool TUlmarClass::IsClassName(const std::string& name) const {
  return AnsiCompareText(name, GetName()) == 0;
}

std::string TUlmarClass::GetElementClassName() const {
  return ElementClass ? ElementClass->Name() : std::string();
}

std::string TUlmarClass::GetAncestorClassName() const {
  if (!ElementClass) return std::string();
  // The root element class stands on the platform's persistent-object base.
  return ElementClass->Parent() ? ElementClass->Parent()->Name() : std::string("TPersistent");
}

std::string TUlmarClass::GetUnitName() const {
  return ElementClass ? ElementClass->UnitName() : std::string();
}

void TUlmarClass::ShowProperties() {
  // Clearing the children first lets the method be called again without doubling the descriptors.
  FreeAll();
  for (const PropInfo* p : properties_) {
    auto* descriptor = New<TUlmarClassProperty>();
    descriptor->SetPropInfo(p);
    AddElement(descriptor);
  }
}

void TUlmarClass::SelfCHeck() {
  for (const PropInfo* p : properties_) {
    // Properties that are never stored are exempt, as are those that hold no object. For the rest
    // a value class outside the element hierarchy is only reported; nothing is changed.
    if (p->Stored == TStoredKind::Never || p->Kind != tkClass) continue;
    const ClassInfo* cls = p->ValueClass();
    if (!cls || !cls->InheritsFrom(TElement::StaticClass()))
      PostProtocolText(GetElementClassName() + " property \"" + p->Name + "\" is not Element");
  }
}

// ---- TUlmarInstance ----

void TUlmarInstance::SetInstance(TElement* element) {
  // The property list comes from the element's actual class, so indexes belong to that class.
  // Passing none empties the list as well.
  Instance = element;
  SetElementClass(element ? element->ClassType() : nullptr);
}

bool TUlmarInstance::GetPropertyStored(int index) {
  TElement* instance = Instance.Get();
  if (!HasPropertyList() || !instance) return false;
  const PropInfo* p = GetPropInfo(index);
  // Unlike the class-level answer, this one asks the property about the live element, so it can
  // differ between two elements of one class.
  return p && p->IsStoredOn(*instance);
}

bool TUlmarInstance::GetPropertyValue(int index, PropValue& value) {
  TElement* instance = Instance.Get();
  const PropInfo* p = GetPropInfo(index);
  if (!instance || !p || !p->HasGetter()) return false;
  PropValue read = p->Get(*instance);
  // An empty variant means that nothing was read. The caller's value is then left untouched, as on
  // every other false return.
  if (std::holds_alternative<std::monostate>(read)) return false;
  value = std::move(read);
  return true;
}

bool TUlmarInstance::SetPropertyValue(int index, const PropValue& value) {
  TElement* instance = Instance.Get();
  const PropInfo* p = GetPropInfo(index);
  // An empty value is refused before the setter is reached, so this call cannot be used to clear a
  // property.
  if (!instance || !p || !p->HasSetter() || std::holds_alternative<std::monostate>(value))
    return false;
  return p->Set(*instance, value);
}

TElement* TUlmarInstance::CreateInstanceCopy() {
  TElement* source = Instance.Get();
  if (!source || !ElementClass) return nullptr;
  TElement* copy = ElementClass->Create();
  if (!copy) return nullptr;
  try {
    ElementPtr<TUlmarInstance> target(New<TUlmarInstance>());
    // The second view is on the new element, which has the same class, so index i names the same
    // property in both views.
    target->SetInstance(copy);
    for (int i = 0; i < PropCount; ++i) {
      // A stored property without a reader or a writer has nothing to copy.
      if (!GetPropertyStored(i)) continue;
      PropValue value;
      // The result of the write is ignored: a property that cannot be written is passed over and
      // the copy goes on.
      if (GetPropertyValue(i, value)) target->SetPropertyValue(i, value);
    }
  } catch (...) {
    // Until it is returned the copy belongs to this method, so it is freed if a getter or setter
    // throws.
    copy->Free();
    throw;
  }
  return copy;
}

// ---- TUlmarClasses ----

void TUlmarClasses::DescribeProperties(PropertyBuilder<TUlmarClasses>& b) {
  b.Boolean("ShowProperties", &TUlmarClasses::ShowProperties, &TUlmarClasses::ShowProperties);
  b.Boolean("SortByName", &TUlmarClasses::SortByName, &TUlmarClasses::SetSortByName);
}

void TUlmarClasses::AfterConstruction() {
  inherited::AfterConstruction();
  ShowProperties = true;
}

bool TUlmarClasses::IsPossibleToFree(const TEntity* freer) {
  // The registry in global use refuses to be freed; any other instance follows the inherited rule.
  return this != UlmarClasses && inherited::IsPossibleToFree(freer);
}

void TUlmarClasses::BeforeDestruction() {
  if (UlmarClasses == this) UlmarClasses = nullptr;  // destroyed regardless: no dangling global
  inherited::BeforeDestruction();
}

// Binary search by name that also tells where a new entry belongs. It needs the children in
// AnsiCompareText order. An insertPosition of -1 means append, which covers the empty list and a
// name at or after the last one.
int TUlmarClasses::FindIndex(const std::string& name, int& insertPosition) {
  insertPosition = -1;
  const int count = ElementsCount();
  if (count == 0) return -1;
  auto compare = [&](int i) { return AnsiCompareText(name, Get(i)->GetName()); };
  int lo = 0;
  int hi = count - 1;
  int c = compare(hi);
  if (c > 0) return -1;
  if (c == 0) return hi;
  if (lo >= hi) {
    insertPosition = 0;
    return -1;
  }
  c = compare(lo);
  if (c < 0) {
    insertPosition = lo;
    return -1;
  }
  if (c == 0) {
    insertPosition = lo + 1;
    return lo;
  }
  // The name lies strictly between lo and hi here. With A, C, E and the name D, lo is 0 and hi 2;
  // C at 1 is smaller, so lo becomes 1, the gap closes and insertPosition is 2.
  do {
    insertPosition = hi;
    if (hi - lo <= 1) return -1;
    const int mid = lo + (hi - lo) / 2;
    c = compare(mid);
    if (c < 0) {
      hi = mid;
    } else if (c > 0) {
      lo = mid;
    } else {
      insertPosition = mid + 1;
      return mid;
    }
  } while (hi > lo);
  return -1;
}

int TUlmarClasses::Lookup(const std::string& name) {
  int insertPosition = -1;
  const int hit = FindIndex(name, insertPosition);
  if (hit < 0) return -1;
  auto entry = [&](int i) { return static_cast<TUlmarClass*>(Get(i)); };
  // Equal names lie next to each other, but in no set order, and the search may hit any of them.
  // Stepping back to the first and scanning the run finds the one registered earliest, which wins.
  int first = hit;
  while (first > 0 && AnsiSameText(entry(first - 1)->GetName(), name)) --first;
  int best = hit;
  for (int i = first; i < ElementsCount() && AnsiSameText(entry(i)->GetName(), name); ++i)
    if (entry(i)->sequence_ < entry(best)->sequence_) best = i;
  return best;
}

void TUlmarClasses::AddUlmarClass(TUlmarClass* entry) {
  if (!entry) return;
  int insertPosition = -1;
  // A duplicate name is reported but still added. Lookup keeps returning the earlier entry because
  // of its lower sequence_.
  if (FindIndex(entry->GetName(), insertPosition) >= 0)
    PostProtocolText(entry->GetName() + " - class already registered !");
  if (insertPosition >= 0) {
    InsertElement(insertPosition, entry);
  } else {
    AddElement(entry);
  }
  last_ = entry;
  entry->ID = counter_;
  entry->sequence_ = counter_;
  ++counter_;
}

TUlmarClass* TUlmarClasses::AddClass(const ClassInfo* cls) {
  if (!cls) return nullptr;
  auto* entry = New<TUlmarClass>();
  entry->SetElementClass(cls);
  entry->SetName(cls->Name());
  entry->ID = counter_;
  entry->sequence_ = counter_;
  ++counter_;
  // The descriptors are built before the entry joins the list, and only while the registry's
  // ShowProperties is on.
  if (ShowProperties) entry->ShowProperties();
  int insertPosition = -1;
  if (FindIndex(cls->Name(), insertPosition) >= 0)
    PostProtocolText(cls->Name() + " - class already registered !");
  if (insertPosition >= 0) {
    InsertElement(insertPosition, entry);
  } else {
    AddElement(entry);
  }
  last_ = entry;
  return entry;
}

TUlmarClass* TUlmarClasses::GetUlmarClassByName(const std::string& name) {
  const int index = Lookup(name);
  if (index < 0) return nullptr;
  auto* entry = static_cast<TUlmarClass*>(Get(index));
  // A successful lookup also changes last_, just as a registration does; a failed one leaves it
  // alone.
  last_ = entry;
  return entry;
}

const ClassInfo* TUlmarClasses::GetClass(const std::string& name) {
  TUlmarClass* entry = GetUlmarClassByName(name);
  return entry ? entry->ElementClass : nullptr;
}

const ClassInfo* TUlmarClasses::FindClass(const std::string& name) {
  const ClassInfo* cls = GetClass(name);
  if (!cls) throw EClassNotFound("Ulmar nenašel třídu " + name);
  return cls;
}

// ---- free routines ----

void RegisterUlmarClass(const ClassInfo* cls) {
  // The first registration creates the registry, so classes may register in any order without a
  // separate setup step.
  if (!UlmarClasses) UlmarClasses = New<TUlmarClasses>();
  UlmarClasses->AddClass(cls);
}

const ClassInfo* GetUlmarClass(const std::string& name) {
  return UlmarClasses ? UlmarClasses->GetClass(name) : nullptr;
}

const ClassInfo* FindUlmarClass(const std::string& name) {
  // Before any registration this fails with the same exception and text as an unknown name would.
  if (!UlmarClasses) throw EClassNotFound("Ulmar nenašel třídu " + name);
  return UlmarClasses->FindClass(name);
}

TElement* CreateElementByName(const std::string& name) {
  std::string tried = name;
  const ClassInfo* cls = GetUlmarClass(tried);
  if (!cls) {
    // The name may come without its leading T: "Button" is tried as it is, then as "TButton". If
    // both fail, the message shows the second form.
    tried = "T" + name;
    cls = GetUlmarClass(tried);
  }
  if (!cls) {
    ShowError("Neregistrovaný element: " + tried);
    return nullptr;
  }
  try {
    return cls->Create();
  } catch (...) {
    // A failing construction gives none without a message, so a caller must check for none in
    // either case.
    return nullptr;
  }
}

TElement* CreateElementCopy(TElement* element) {
  if (!element) return nullptr;
  // The view is a temporary helper released on return; the caller receives the copy, or none if
  // the class could not create one.
  ElementPtr<TUlmarInstance> view(New<TUlmarInstance>());
  view->SetInstance(element);
  return view->CreateInstanceCopy();
}

void CHeckUlmarClasses() {
  if (!UlmarClasses) return;
  for (int i = 0; i < UlmarClasses->ElementsCount(); ++i)
    if (auto* entry = dynamic_cast<TUlmarClass*>(UlmarClasses->Get(i))) entry->SelfCHeck();
}

}  // namespace ulmar
