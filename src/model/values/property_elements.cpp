/*
 * Gives access to properties by name in two ways. TDynamicProperties keeps them as child value
 * elements that the first write creates, while TInstanceProperties is a view over the published
 * properties of another element. The view needs SetInstance first, which loads the property list;
 * choosing a property by index or name then makes a TProperty for it, and text reads and writes go
 * through that one. Each new choice frees the TProperty before it.
 */
#include "model/values/property_elements.h"

#include "model/core/class_registry.h"
#include "model/core/property_text.h"
#include "model/values/value_classes.h"
#include "platform/numbers/float_text.h"
#include "platform/text/text_case.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TProperties, "property_elements")
ULMAR_DEFINE_CLASS(TDynamicProperties, "property_elements")
ULMAR_DEFINE_CLASS(TProperty, "property_elements")
ULMAR_DEFINE_CLASS(TInstanceProperties, "property_elements")

// ---- TDynamicProperties ----

TTypeElement* TDynamicProperties::FindValue(const std::string& name) {
  // None both when the name is missing and when the child of that name is not a value element. The
  // setters must tell these cases apart, so they ask FindElementName first.
  return dynamic_cast<TTypeElement*>(FindElementName(name));
}

// Also true for a child that is not a value, for which the getters below answer "", 0 or false.
bool TDynamicProperties::HasPropertyByName(const std::string& name) {
  return FindElementName(name) != nullptr;
}

std::string TDynamicProperties::GetPropertyStringByName(const std::string& name) {
  TTypeElement* value = FindValue(name);
  return value ? value->GetAsString() : std::string();
}

void TDynamicProperties::SetPropertyStringByName(const std::string& name,
                                                 const std::string& value) {
  // A name taken by a child that is not a value drops the write instead of adding a second child
  // of the same name. A held value keeps its element, so the first write settles its class: text
  // written to a property begun as an integer goes to the TIntegerElement.
  if (FindElementName(name)) {
    if (TTypeElement* held = FindValue(name)) held->SetAsString(value);
    return;
  }
  AddElement(TStringElement::Create(name, value));
}

int32_t TDynamicProperties::GetPropertyLongIntByName(const std::string& name) {
  TTypeElement* value = FindValue(name);
  return value ? value->GetAsInteger() : 0;
}

void TDynamicProperties::SetPropertyLongIntByName(const std::string& name, int32_t value) {
  if (FindElementName(name)) {
    if (TTypeElement* held = FindValue(name)) held->SetAsInteger(value);
    return;
  }
  AddElement(TIntegerElement::Create(name, value));
}

bool TDynamicProperties::GetPropertyBooleanByName(const std::string& name) {
  TTypeElement* value = FindValue(name);
  return value && value->GetAsBoolean();
}

void TDynamicProperties::SetPropertyBooleanByName(const std::string& name, bool value) {
  if (FindElementName(name)) {
    if (TTypeElement* held = FindValue(name)) held->SetAsBoolean(value);
    return;
  }
  AddElement(TBooleanElement::Create(name, value));
}

// Carries over only the children, skipping one for which CreateElementCopy gives none. The caller
// owns the result.
TDynamicProperties* TDynamicProperties::MakeSelfCopy() {
  ElementPtr<TDynamicProperties> copy(New<TDynamicProperties>());
  for (int i = 0; i < ElementsCount(); ++i)
    if (TElement* child = CreateElementCopy(Get(i))) copy->AddElement(child);
  return copy.release();
}

// ---- TProperty ----

void TProperty::DescribeProperties(PropertyBuilder<TProperty>& b) {
  using T = TProperty;
  b.Element<TElement>("Instance", nullptr, &T::SetInstance).StoredNever();
  // The one property here without StoredNever; the others are derived from it and the instance, or
  // are the instance itself.
  b.Integer("PropIndex", &T::PropIndex, &T::SetPropIndex);
  b.Boolean("IsStored", &T::GetIsStored, nullptr).StoredNever();
  b.Enum<TTypeKind>("TypeKind", &T::GetTypeKind, nullptr).StoredNever();
  b.String("PropString", &T::GetPropString, &T::SetPropString).StoredNever();
  b.Integer("PropLongInt", &T::GetPropLongInt, nullptr).StoredNever();
}

// The instance must be set before the index, because SetPropIndex looks the property up on it to
// take over its name.
void TProperty::Select(TElement* instance, int32_t index) {
  Instance = instance;
  SetPropIndex(index);
}

// An index with no property record is still kept, but the name then stays as it was.
void TProperty::SetPropIndex(int32_t index) {
  PropIndex = index;
  if (const PropInfo* p = GetPropInfo()) SetName(p->Name);
}

// Looked up anew on each call and not kept, so it follows a change of Instance or PropIndex.
const PropInfo* TProperty::GetPropInfo() const { return GetPropRecord(Instance.Get(), PropIndex); }

bool TProperty::GetIsStored() const {
  TElement* instance = Instance.Get();
  const PropInfo* p = GetPropInfo();
  return instance && p && p->IsStoredOn(*instance);
}

TTypeKind TProperty::GetTypeKind() const {
  const PropInfo* p = GetPropInfo();
  return p ? p->Kind : tkUnknown;
}

std::string TProperty::GetPropString() const { return FillWithData(Instance.Get(), GetPropInfo()); }

void TProperty::SetPropString(const std::string& text) {
  SetPropByString(Instance.Get(), GetPropInfo(), text);
}

int32_t TProperty::GetPropLongInt() const {
  TElement* instance = Instance.Get();
  const PropInfo* p = GetPropInfo();
  // A property with only a setter, such as Instance above, has nothing to read and gives 0.
  if (!instance || !p || !p->HasGetter()) return 0;
  switch (p->Kind) {
    case tkInteger:
    case tkChar:
    case tkEnumeration:
    case tkSet:
    case tkClass: {
      const PropValue v = p->Get(*instance);
      // The kind alone does not settle what the value holds; when that is not an int32_t, get_if
      // gives null and the result is 0.
      const int32_t* i = std::get_if<int32_t>(&v);
      return i ? *i : 0;
    }
    default: return 0;
  }
}

// ---- TInstanceProperties ----

void TInstanceProperties::DescribeProperties(PropertyBuilder<TInstanceProperties>& b) {
  using T = TInstanceProperties;
  b.Element<TElement>("Instance", &T::GetInstance, &T::SetInstance).StoredNever();
  b.String("InstClassName", &T::GetInstClassName, nullptr).StoredNever();
  b.Integer("PropCount", &T::PropCount, nullptr).StoredNever();
  b.String("PropName", &T::GetPropName, &T::SetPropName).StoredNever();
  b.Integer("PropIndex", &T::GetPropIndex, &T::ISetPropIndex).StoredNever();
  b.Element<TProperty>("ActualProperty", &T::GetActualProperty, nullptr).StoredNever();
  b.String("PropString", &T::IGetPropString, &T::ISetPropString).StoredNever();
  b.Enum<TTypeKind>("PropKind", &T::GetPropKind, nullptr).StoredNever();
  b.Boolean("IsList", nullptr, &T::SetList).Command();
}

// The chosen TProperty is never added as a child, so it has to be freed here explicitly.
void TInstanceProperties::BeforeDestruction() {
  FreeActual();
  inherited::BeforeDestruction();
}

void TInstanceProperties::FreeActual() {
  // The member is cleared before Free, so that code run by the freeing finds no chosen property
  // instead of one half gone.
  TElement* actual = actual_;
  actual_ = nullptr;
  if (actual) actual->Free();
}

// The chosen property and the list belong to the old instance, so both go first. With a null
// instance the view stays empty, with a PropCount of 0, and keeps its former name.
void TInstanceProperties::SetInstance(TElement* instance) {
  FreeActual();
  list_.clear();
  PropCount = 0;
  instance_ = instance;
  if (!instance) return;
  SetName(instance->ClassName() + "_Instance");
  list_ = instance->ClassType()->Properties();
  PropCount = static_cast<int32_t>(list_.size());
}

std::string TInstanceProperties::GetInstClassName() const {
  TElement* instance = instance_.Get();
  return instance ? instance->ClassName() : std::string("Unknown class");
}

// Ignores case; the first match wins. The instance is tested because list_ can still be filled
// when instance_ reads none.
int TInstanceProperties::GetIndexForName(const std::string& name) const {
  if (!instance_.Get()) return -1;
  const std::string wanted = UpperCase(name);
  for (size_t i = 0; i < list_.size(); ++i)
    if (UpperCase(list_[i]->Name) == wanted) return static_cast<int>(i);
  return -1;
}

void TInstanceProperties::ISetPropIndex(int32_t index) {
  TElement* instance = instance_.Get();
  // A bad index leaves the former choice in place. The bound comes from list_, but TProperty
  // resolves the index through GetPropRecord, so both must number the properties alike.
  if (index < 0 || !instance || index >= static_cast<int32_t>(list_.size())) return;
  FreeActual();
  auto* property = New<TProperty>();
  property->Select(instance, index);
  actual_ = property;
}

// An unknown name also leaves the former choice in place, and a read after it would give that
// other property's text. The by-name methods below avoid this by calling Resolve first.
void TInstanceProperties::SetPropName(const std::string& name) {
  const int index = GetIndexForName(name);
  if (index >= 0) ISetPropIndex(index);
}

std::string TInstanceProperties::GetPropName() const {
  return actual_ ? actual_->Name : std::string();
}

int32_t TInstanceProperties::GetPropIndex() const { return actual_ ? actual_->PropIndex : -1; }

std::string TInstanceProperties::IGetPropString() const {
  return actual_ ? actual_->GetPropString() : std::string();
}

void TInstanceProperties::ISetPropString(const std::string& text) {
  if (actual_) actual_->SetPropString(text);
}

TTypeKind TInstanceProperties::GetPropKind() const {
  return actual_ ? actual_->GetTypeKind() : tkUnknown;
}

void TInstanceProperties::SetList(bool flag) {
  // Runs for either flag, so writing false just empties the list.
  FreeAll();
  if (!flag || !instance_.Get()) return;
  for (int32_t i = 0; i < static_cast<int32_t>(list_.size()); ++i) {
    // Listing works by choosing each property in turn; afterwards the last one stays chosen, not
    // the one chosen before.
    ISetPropIndex(i);
    if (actual_) AddNameString(actual_->Name, IGetPropString());
  }
}

// Over a TProperty, "PropIndex" means the view's own index, as both publish that name, while
// "TypeKind" reaches the instance. The ulmar:: prefix is needed because the member GetPropIndex
// hides the free function.
TInstanceProperties::Target TInstanceProperties::Resolve(const std::string& name) {
  // The element base properties (ID, Name, Count ...) of a view over an element are asked
  // for the element's sake; the list's and the view's own always mean the view.
  const PropInfo* own = GetPropRecord(this, ulmar::GetPropIndex(this, name));
  if (own && own->DeclaredIn && own->DeclaredIn->InheritsFrom(TStringListElement::StaticClass()))
    return Target::View;
  if (GetIndexForName(name) >= 0) return Target::Instance;
  // Reached when the instance lacks the name or there is no instance; a base property then falls
  // back to the view.
  return own ? Target::View : Target::None;
}

std::string TInstanceProperties::GetPropertyStringByName(const std::string& name) {
  switch (Resolve(name)) {
    case Target::View: return GetPropStringByName(this, name);
    // Reading by name changes the choice: PropIndex, PropName and ActualProperty refer to this
    // property afterwards, and a TProperty fetched earlier has been freed.
    case Target::Instance: SetPropName(name); return IGetPropString();
    case Target::None: break;
  }
  return "";
}

void TInstanceProperties::SetPropertyStringByName(const std::string& name,
                                                  const std::string& value) {
  switch (Resolve(name)) {
    case Target::View: SetPropStringByName(this, name, value); break;
    case Target::Instance:
      SetPropName(name);
      ISetPropString(value);
      break;
    // A name that neither side knows is dropped silently; unlike TDynamicProperties, the view
    // creates no property for it.
    case Target::None: break;
  }
}

void RegisterPropertyClasses() { RegisterUlmarClass(TDynamicProperties::StaticClass()); }

}  // namespace ulmar
