/*
 * Gives every element its base behaviour: a handle in the table of live elements, published
 * properties, stream records and searches up through its owners. The defaults describe an element
 * with no owners, so a search ends at it unless its class overrides GetOwnersCount and
 * GetOwnerEntity. ID is shared by two uses: size and reset walks stamp it with BaseID, while Save
 * and SaveElement write it as the element's number. A walk run between numbering and saving
 * therefore spoils the saved references.
 */
#include "model/core/element.h"

#include <atomic>

#include "model/classes/class_definition.h"
#include "model/core/entity.h"
#include "model/core/visit_stamp.h"
#include "platform/application/user_service.h"
#include "platform/exception.h"
#include "platform/streams/component_stream.h"

namespace ulmar {

const ClassInfo* TElement::StaticClass() {
  static const ClassInfo info = MakeClassInfo<TElement>("TElement", nullptr, "element");
  return &info;
}

void TElement::DescribeProperties(PropertyBuilder<TElement>& b) {
  b.Integer("ID", &TElement::ID, &TElement::ID).StoredNever().Default(-1);
  b.String("Name", &TElement::GetName, &TElement::SetName).StoredIf(&TElement::StoreName);
  b.Integer("OwnersCount", &TElement::GetOwnersCount, nullptr).StoredNever();
  b.Integer("Size", &TElement::GetInstanceSize, nullptr).StoredNever();
  // Reading this property changes the element: GetWholeSize takes a new visit stamp and overwrites
  // ID.
  b.Integer("WholeSize", &TElement::GetWholeSize, nullptr).StoredNever();
}

TElement::TElement() : handle_(RegisterLiveElement(this)) {}

// Unregistering compares the slot's element by its own handle_, so it must happen while that field
// is still readable; from here on weak references to the element read none.
TElement::~TElement() { UnregisterLiveElement(handle_); }

// TElement::Free lives in entity.cpp, beside the work list that frees a tree of entities.

void FreeAndNil(TElement*& element) {
  // The caller's variable is cleared before Free runs, so code reached during the destruction
  // finds none there.
  TElement* e = element;
  element = nullptr;
  if (e) e->Free();
}

void TElement::AssignTo(TElement* dest) const {
  throw EConvertError("Cannot assign a " + ClassName() + " to a " +
                      (dest ? dest->ClassName() : std::string("nil")));
}

void TElement::Assign(const TElement* source) {
  if (!source) throw EConvertError("Cannot assign a nil to a " + ClassName());
  source->AssignTo(this);
}

int32_t TElement::GetInstanceSize() { return static_cast<int32_t>(ClassType()->InstanceSize()); }

int32_t TElement::GetWholeSize() {
  ResetBaseID();
  return GetWholeSizes();
}

int32_t TElement::GetWholeSizes() {
  ID = BaseID;
  return GetInstanceSize();
}

std::string TElement::GetName() const { return ClassName(); }
void TElement::SetName(const std::string&) {}

namespace {
// Elements are used on one thread; the counter is atomic only so that a stray reader on
// another thread is no data race.
std::atomic<uint64_t> held_names_epoch{1};
}  // namespace

uint64_t HeldNamesEpoch() { return held_names_epoch.load(std::memory_order_relaxed); }

// held_ counts the holders of elements without an owner list; GetOwnersCount covers those that
// keep one.
void TElement::NameChanged() const {
  // An element that no container holds yet is in no index; naming it before adding it (as
  // creation does) costs the indexes nothing.
  if (held_ > 0 || GetOwnersCount() > 0) held_names_epoch.fetch_add(1, std::memory_order_relaxed);
}
TEntity* TElement::GetOwnerEntity(int) { return nullptr; }
void TElement::PutOwner(int, TEntity*) {}
int32_t TElement::GetOwnersCount() const { return 0; }
bool TElement::StoreName() const { return false; }

void TElement::Load(TReader& reader, TEntity*) { ID = reader.ReadInteger(); }

void TElement::Save(TWriter& writer) {
  writer.WriteString(ClassName());
  writer.WriteInteger(ID);
}

bool TElement::NoElements() { return true; }

TElement* TElement::CreateEnvelope() {
  TElement* envelope = ClassType()->CreateBare();
  envelope->SetName("Obálka: " + GetName());
  return envelope;
}

void TElement::OnTimer() {}
void TElement::AddOwner(TEntity*) {}
void TElement::RemoveOwner(TEntity*) {}
bool TElement::IsMyOwner(const TEntity*) const { return false; }
bool TElement::NoOwners() const { return GetOwnersCount() < 1; }
TEntity* TElement::FindOwnerClass(const ClassInfo*) { return nullptr; }
TEntity* TElement::FindOwnerName(const std::string&) { return nullptr; }

// Depth first, starting with the element itself: with owners A and B, everything above A is tried
// before B.
TElement* TElement::FindClassInOwners(const ClassInfo* cls) {
  if (InheritsFrom(cls)) return this;
  const int count = GetOwnersCount();
  for (int i = 0; i < count; ++i)
    if (TEntity* owner = GetOwnerEntity(i))
      if (TElement* found = owner->FindClassInOwners(cls)) return found;
  return nullptr;
}

TElement* TElement::FindClassWithOwnerInOwners(const ClassInfo* cls, const TEntity* entity) {
  if (InheritsFrom(cls) && IsMyOwner(entity)) return this;
  const int count = GetOwnersCount();
  for (int i = 0; i < count; ++i)
    if (TEntity* owner = GetOwnerEntity(i))
      if (TElement* found = owner->FindClassWithOwnerInOwners(cls, entity)) return found;
  return nullptr;
}

// The first element of the class on a branch decides that branch. If this element is of the class
// but not owned by entity, while its owner is both, FindClassWithOwnerInOwners returns the owner
// and this returns none.
TElement* TElement::FindFirstClassWithOwnerInOwners(const ClassInfo* cls, const TEntity* entity) {
  if (InheritsFrom(cls)) return IsMyOwner(entity) ? this : nullptr;
  const int count = GetOwnersCount();
  for (int i = 0; i < count; ++i)
    if (TEntity* owner = GetOwnerEntity(i))
      if (TElement* found = owner->FindFirstClassWithOwnerInOwners(cls, entity)) return found;
  return nullptr;
}

bool TElement::IsPossibleToFree(const TEntity* freer) {
  // An element without an owner list that another container still holds is only let go.
  if (!KeepsOwnerList() && held_ > 0) return false;
  const int count = GetOwnersCount();
  // A sole owner is not asked, whoever the freer is.
  if (count < 2) return true;
  // Only one entry is the freer's: an owner that holds the element twice keeps the other.
  for (int i = 0; i < count; ++i) {
    TEntity* owner = GetOwnerEntity(i);
    if (owner && owner == freer) {
      // With owners A, A, B and freer A, the first A is skipped, then the second A and B are asked
      // until one refuses.
      freer = nullptr;
      continue;
    }
    if (owner && !owner->CanFreeElement(this)) return false;
  }
  return true;
}

void TElement::ResetID() {
  ResetBaseID();
  ResetIDs();
}

void TElement::ResetIDs() { ID = BaseID; }

// An element whose ID is still -1 is written just like no element and loads as none.
void SaveElement(const TElement* element, TWriter& writer) {
  writer.WriteInteger(element ? element->ID : -1);
}

TElement* LoadElement(TReader& reader, TEntity* table) {
  // Read before the table is tested, so the stream moves past the number even when there is no
  // table.
  const int32_t value = reader.ReadInteger();
  if (value < 0 || !table) return nullptr;
  return table->Get(value);
}

TWeakRef<TElement> TestedElement;

void CheckTestedElement() {
  TElement* tested = TestedElement.Get();
  if (!tested || tested->GetOwnersCount() < 1) return;
  try {
    TEntity* owner = tested->GetOwnerEntity(0);
    // Only a jump to the handler below, which does not read the text.
    if (!owner) throw Exception("");
    (void)owner->GetName();
  } catch (...) {
    ShowMessage("Test ... chyba !!!");
  }
}

}  // namespace ulmar
