/*
 * Keeps imported elements findable by block name, type letter and object number. Registering goes
 * down the chain: the block register picks the object register of the letter, which puts the
 * element under the owner of its number, and missing links are made on the way. An element later
 * walks up its owners to learn its number and block, so those answers follow its place in the
 * tree. The attribute-table hooks answer nothing here; derived classes that override them feed the
 * same property calls.
 */
#include "exchange/register/registers.h"

#include <cstdio>

#include "geometry/shapes/geometry.h"
#include "geometry/shapes/poly_elements.h"
#include "model/core/class_registry.h"
#include "model/core/property_text.h"
#include "model/world/world.h"
#include "platform/numbers/float_text.h"
#include "platform/text/text_case.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TRegister, "register")
ULMAR_DEFINE_CLASS(TBlockRegister, "register")
ULMAR_DEFINE_CLASS(TObjectOwner, "register")
ULMAR_DEFINE_CLASS(TObjectRegister, "register")
ULMAR_DEFINE_CLASS(TRegisteredGeometryElement, "register")
ULMAR_DEFINE_CLASS(TRegisterObjectSelector, "register")

namespace {
bool Is(const TElement* e, const ClassInfo* cls) { return e && e->InheritsFrom(cls); }
}  // namespace

// The order of the tests counts only for a class that inherits from more than one of these shapes:
// one that is both polyline and area gives 'L' here and 'P' in LogicTypeLetterOfGeometry. A null
// shape gives 'X' in both.
char TypeLetterOfGeometry(const TElement* g) {
  if (Is(g, TPointElement::StaticClass())) return 'B';
  if (Is(g, TTextElement::StaticClass())) return 'T';
  if (Is(g, TPolyLineElement::StaticClass())) return 'L';
  if (Is(g, TAreaElement::StaticClass())) return 'P';
  return 'X';
}

char LogicTypeLetterOfGeometry(const TElement* g) {
  if (Is(g, TAreaElement::StaticClass())) return 'P';
  if (Is(g, TPolyLineElement::StaticClass())) return 'L';
  if (Is(g, TTextElement::StaticClass())) return 'T';
  if (Is(g, TPointElement::StaticClass())) return 'B';
  return 'X';
}

std::string GetDBFNameForObject(const std::string& directory, char letter, int32_t kind) {
  // Sixteen characters hold the longest 32-bit number, eleven with its sign, and the closing zero.
  // Letter 'L' and kind 12 give "L0012.DBF" after the directory.
  char digits[16];
  std::snprintf(digits, sizeof digits, "%4.4d", kind);
  return directory + "\\" + std::string(1, letter) + digits + ".DBF";
}

// ---- TRegister ----

TBlockRegister* TRegister::GetBlockRegister(const std::string& name) {
  if (name.empty()) return nullptr;
  return FindNamedChild<TBlockRegister>(name);
}

TBlockRegister* TRegister::GetAndCreateBlockRegister(const std::string& name,
                                                     const std::string& class_name) {
  // A register already present under the name is returned whatever its class; class_name counts
  // only when a new one is made.
  if (TBlockRegister* found = GetBlockRegister(name)) return found;
  const ClassInfo* cls = GetUlmarClass(class_name);
  // This test is what makes the static_cast below valid.
  if (!cls || !cls->InheritsFrom(TBlockRegister::StaticClass()) || cls->IsAbstract())
    return nullptr;
  auto* made = static_cast<TBlockRegister*>(cls->Create());
  made->SetName(name);
  AddElement(made);
  return made;
}

TRegister* WorldRegister() {
  if (!World) return nullptr;
  return ElementAs<TRegister>(World->GetObjectModel()->FindElementClass(TRegister::StaticClass()));
}

TRegister* MakeWorldRegister() {
  if (!World) return nullptr;
  // Looking first keeps repeated calls on one register instead of adding another to the model.
  if (TRegister* found = WorldRegister()) return found;
  auto* made = New<TRegister>();
  World->GetObjectModel()->AddElement(made);
  return made;
}

// ---- TBlockRegister ----

TObjectRegister* TBlockRegister::CreateObjectRegister() { return New<TObjectRegister>(); }

// A lookup makes the missing register too, so GetObject with an unused letter adds an empty child
// to the block and then returns null.
TObjectRegister* TBlockRegister::GetObjectRegister(char letter) {
  const std::string name(1, letter);
  if (auto* found = FindNamedChild<TObjectRegister>(name)) return found;
  TObjectRegister* made = CreateObjectRegister();
  made->SetName(name);
  AddElement(made);
  return made;
}

void TBlockRegister::Register(TGeometryElement* element, char letter) {
  GetObjectRegister(letter)->RegisterObject(element);
  // SetObject grows the rectangle of the object register; this grows the block's.
  UpdateRect(element);
}

void TBlockRegister::RegisterObject(TGeometryElement* element) {
  if (!element) return;
  // An element without geometry is filed under 'X' here, while RegisterLogicObject skips it.
  Register(element, TypeLetterOfGeometry(element->GetGeometry()));
}

void TBlockRegister::RegisterLogicObject(TGeometryElement* element) {
  if (!element || !element->GetGeometry()) return;
  Register(element, LogicTypeLetterOfGeometry(element->GetGeometry()));
}

TGeometryElement* TBlockRegister::GetObject(char letter, int32_t number) {
  return GetObjectRegister(letter)->GetObject(number);
}

// For a letter not used before, the register is made empty and then throws EListError, as the
// number has no owner in it.
void TBlockRegister::RemoveObject(char letter, int32_t number) {
  GetObjectRegister(letter)->RemoveObject(number);
}

// ---- TObjectOwner ----

std::string TObjectOwner::GetPropertyStringByName(const std::string& name) {
  std::string text = TOwnerEntity::GetPropertyStringByName(name);
  // An empty own text counts as no answer, so a property that the owner has but leaves empty also
  // shows the first element's value.
  if (text.empty() && ElementsCount() > 0)
    if (TElement* first = Get(0)) text = first->GetPropertyStringByName(name);
  return text;
}

void TObjectOwner::HandleMessage(TUlmarMessage*& message, bool& handled) {
  // The inherited handling goes first; the new part is taken only when the message still counts as
  // an unhandled division.
  TOwnerEntity::HandleMessage(message, handled);
  if (IsUnhandledDivision(message, handled)) on_tm_DivideGeometry(message, handled);
}

void TObjectOwner::on_tm_DivideGeometry(TUlmarMessage*& message, bool&) {
  if (TElement* part = message->Data.Get()) AddElement(part);
}

// ---- TObjectRegister ----

TDatasetElement* TObjectRegister::GetDBF() { return nullptr; }

TObjectOwner* TObjectRegister::CreateObjectOwner() { return New<TObjectOwner>(); }

void TObjectRegister::SetOwnDBF(TDatasetElement* table) { dbf_.reset(table); }

void TObjectRegister::RegisterObject(TGeometryElement* element) {
  if (!element) return;
  const int32_t number = element->GetSpaceID();
  // Numbers 0 and 500,001 are passed over, 1 and 500,000 are taken. SetObject does no such test,
  // so a direct caller must keep the range itself.
  if (number >= kFirstObjectNo && number <= kLastObjectNo) SetObject(number, element);
}

TObjectOwner* TObjectRegister::GetOwner(int32_t number) {
  auto found = owners_.find(number);
  if (found == owners_.end()) return nullptr;
  TObjectOwner* owner = found->second.Get();
  // The weak reference covers an owner that was freed, IsMyOwner one that was moved elsewhere.
  // Either way the stale entry is erased, so SetObject can make a fresh owner for the number.
  if (!owner || !owner->IsMyOwner(this)) {
    owners_.erase(found);
    return nullptr;
  }
  return owner;
}

void TObjectRegister::SetObject(int32_t number, TGeometryElement* element) {
  TObjectOwner* owner = GetOwner(number);
  if (!owner) {
    owner = CreateObjectOwner();
    owner->number_ = number;
    AddElement(owner);
    owners_[number] = owner;
  }
  // A second element with the same number joins the existing owner; GetObject goes on returning
  // the first.
  owner->AddElement(element);
  UpdateRect(element);
}

TGeometryElement* TObjectRegister::GetObject(int32_t number) {
  TObjectOwner* owner = GetOwner(number);
  if (!owner || owner->ElementsCount() == 0) return nullptr;
  return dynamic_cast<TGeometryElement*>(owner->Get(0));
}

void TObjectRegister::RemoveObject(int32_t number) {
  TObjectOwner* owner = GetOwner(number);
  if (!owner) throw EListError("List index out of bounds (" + IntToStr(number) + ")");
  // The emptied owner stays in the map: GetObject then gives null for the number, a second removal
  // does not throw, and a later SetObject fills the same owner again.
  owner->FreeAll();
}

std::string TObjectRegister::GetBlockName() {
  TEntity* block = FindOwnerClass(TBlockRegister::StaticClass());
  return block ? block->GetName() : std::string();
}

// Tests as GetOwner does but erases nothing, being const. Comparing the pointer matters because an
// owner of another register can carry the same number: a foreign owner numbered 7 gives -1 even
// when this register has its own 7.
int32_t TObjectRegister::NumberOf(const TObjectOwner* owner) const {
  if (!owner) return -1;
  auto found = owners_.find(owner->GetNumber());
  return found != owners_.end() && found->second.Get() == owner && owner->IsMyOwner(this)
             ? owner->GetNumber()
             : -1;
}

void TObjectRegister::BeforeDestruction() {
  // Cleared before the inherited teardown, so from here on GetOwner finds nothing and NumberOf
  // gives -1.
  owners_.clear();
  dbf_.reset();
  inherited::BeforeDestruction();
}

void TObjectRegister::DescribeProperties(PropertyBuilder<TObjectRegister>& b) {
  b.String("BlockName", &TObjectRegister::GetBlockName, nullptr).StoredNever();
  // A pointer to a virtual method calls the override, so a derived register shows its own table
  // through this property.
  b.Element<TDatasetElement>("DBF", &TObjectRegister::GetDBF, nullptr).StoredNever();
}

// ---- TRegisteredGeometryElement ----

TObjectOwner* TRegisteredGeometryElement::GetObjectOwner() {
  return static_cast<TObjectOwner*>(FindOwnerClass(TObjectOwner::StaticClass()));
}

TObjectRegister* TRegisteredGeometryElement::GetObjectRegister() {
  TObjectOwner* owner = GetObjectOwner();
  return owner
             ? static_cast<TObjectRegister*>(owner->FindOwnerClass(TObjectRegister::StaticClass()))
             : nullptr;
}

TBlockRegister* TRegisteredGeometryElement::GetBlockRegister() {
  TObjectRegister* reg = GetObjectRegister();
  return reg ? static_cast<TBlockRegister*>(reg->FindOwnerClass(TBlockRegister::StaticClass()))
             : nullptr;
}

int32_t TRegisteredGeometryElement::GetOrigNo() {
  TObjectRegister* reg = GetObjectRegister();
  return reg ? reg->NumberOf(GetObjectOwner()) : -1;
}

std::string TRegisteredGeometryElement::GetBlockName() {
  TObjectRegister* reg = GetObjectRegister();
  return reg ? reg->GetBlockName() : std::string();
}

TRegisteredGeometryElement* TRegisteredGeometryElement::GetOrigElement() {
  TObjectOwner* owner = GetObjectOwner();
  // An element alone under its owner is its own original, as is one outside the registers. Among
  // several parts the owner's first child is the original, or null when that child is of another
  // class.
  if (!owner || owner->ElementsCount() == 1) return this;
  return owner->ElementsCount() > 0 ? dynamic_cast<TRegisteredGeometryElement*>(owner->Get(0))
                                    : nullptr;
}

// With these answers the table branches of the property methods below do nothing, and an "@" name
// falls through to the element's own properties. A derived class has to override the four
// together.
bool TRegisteredGeometryElement::HasDBFItem(const std::string&) { return false; }
std::string TRegisteredGeometryElement::GetDBFFieldAsString(const std::string&) { return {}; }
void TRegisteredGeometryElement::SetDBFFieldAsString(const std::string&, const std::string&) {}
bool TRegisteredGeometryElement::SetDBFRecord() { return false; }

namespace {

// "@name" names the table field "name" whatever the element's own properties are.
std::string FieldOfName(const std::string& name) {
  // "@ID" gives "ID"; "ID" and a lone "@" give an empty text, which the callers take as no field
  // named.
  return name.size() > 1 && name[0] == '@' ? name.substr(1) : std::string();
}

}  // namespace

bool TRegisteredGeometryElement::HasPropertyByName(const std::string& name) {
  const std::string field = FieldOfName(name);
  if (!field.empty() && GetObjectRegister() && HasDBFItem(field)) return true;
  if (TPropertyGeometryElement::HasPropertyByName(name)) return true;
  return GetObjectRegister() && HasDBFItem(name);
}

std::string TRegisteredGeometryElement::GetPropertyStringByName(const std::string& name) {
  const std::string field = FieldOfName(name);
  // Once the table has the field, it alone answers: without a record the result is empty, not the
  // element's own property. SetDBFRecord comes first because the field is read from the record it
  // selects.
  if (!field.empty() && GetObjectRegister() && HasDBFItem(field))
    return SetDBFRecord() ? GetDBFFieldAsString(field) : std::string();
  std::string text = TPropertyGeometryElement::GetPropertyStringByName(name);
  // A plain name asks in the other order: the own property first, the table only when that gives
  // an empty text.
  if (text.empty() && GetObjectRegister() && SetDBFRecord()) text = GetDBFFieldAsString(name);
  return text;
}

void TRegisteredGeometryElement::SetPropertyStringByName(const std::string& name,
                                                         const std::string& value) {
  const std::string field = FieldOfName(name);
  if (!field.empty() && GetObjectRegister() && HasDBFItem(field)) {
    // Without a record the value is dropped; it does not go to an own property of the same name.
    if (SetDBFRecord()) SetDBFFieldAsString(field, value);
    return;
  }
  if (TPropertyGeometryElement::HasPropertyByName(name))
    return TPropertyGeometryElement::SetPropertyStringByName(name, value);
  if (GetObjectRegister() && SetDBFRecord()) SetDBFFieldAsString(name, value);
}

TRegisteredGeometryElement* TRegisteredGeometryElement::CreateDuplicate() {
  auto* copy = static_cast<TRegisteredGeometryElement*>(ClassType()->Create());
  const std::vector<const PropInfo*>& properties = ClassType()->Properties();
  bool after = false;
  for (const PropInfo* p : properties) {
    // The flag is raised after this test, so "LastIndex" itself and whatever precedes it are not
    // copied. The copy thus depends on the order in which properties are described. Those without
    // a setter, such as OrigNo, are left out, while IsDone is carried over.
    if (after && p->HasGetter() && p->HasSetter() && !p->Command)
      copy->SetPropertyStringByName(p->Name, GetPropertyStringByName(p->Name));
    if (p->Name == "LastIndex") after = true;
  }
  return copy;
}

void TRegisteredGeometryElement::DescribeProperties(
    PropertyBuilder<TRegisteredGeometryElement>& b) {
  using R = TRegisteredGeometryElement;
  b.Integer("OrigNo", &R::GetOrigNo, nullptr).StoredNever();
  b.Boolean("IsDone", &R::IsDone, &R::IsDone).Default(0);
  b.Element<TObjectRegister>("ObjectRegister", &R::GetObjectRegister, nullptr).StoredNever();
  b.Element<TBlockRegister>("BlockRegister", &R::GetBlockRegister, nullptr).StoredNever();
  b.String("BlockName", &R::GetBlockName, nullptr).StoredNever();
}

// ---- TRegisterObjectSelector ----

void TRegisterObjectSelector::DoIt() {
  TTool::DoIt();
  // Cleared first, so a run that finds nothing does not leave the object of an earlier run as
  // output.
  SetOutput(nullptr);
  if (!World || ObjectType.empty()) return;
  TRegister* reg = WorldRegister();
  TBlockRegister* block = reg ? reg->GetBlockRegister(BlockName) : nullptr;
  if (!block) return;
  // Only the first character counts: "PL" looks among the objects of letter 'P'. The test for an
  // empty ObjectType above makes this index valid.
  SetOutput(block->GetObject(ObjectType[0], ObjectNo));
}

void TRegisterObjectSelector::DescribeProperties(PropertyBuilder<TRegisterObjectSelector>& b) {
  using S = TRegisterObjectSelector;
  b.String("BlockName", &S::BlockName, &S::BlockName);
  b.Integer("ObjectNo", &S::ObjectNo, &S::ObjectNo);
  b.String("ObjectType", &S::ObjectType, &S::ObjectType);
}

}  // namespace ulmar
