/*
 * Gives elements a stored name and, one class further down, a record of the containers that hold
 * them. Loading sets the name through SetName, so NameChanged runs then too. The owner methods all
 * work on one list, which destruction walks so that the containers drop the element.
 */
#include "model/core/name_element.h"

#include "model/core/entity.h"
#include "platform/streams/component_stream.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TNameElement, "name_element")
ULMAR_DEFINE_CLASS(TOwnerElement, "name_element")

int32_t TNameElement::GetInstanceSize() {
  // A name of 4 characters adds 5 bytes, an empty one none.
  return TElement::GetInstanceSize() + (Name.empty() ? 0 : static_cast<int32_t>(Name.size()) + 1);
}
std::string TNameElement::GetName() const { return Name.empty() ? ClassName() : Name; }
void TNameElement::SetName(const std::string& name) {
  Name = name;
  NameChanged();
}
bool TNameElement::StoreName() const { return !Name.empty(); }

void TNameElement::Load(TReader& reader, TEntity* table) {
  TElement::Load(reader, table);
  SetName(reader.ReadString());
}

void TNameElement::Save(TWriter& writer) {
  TElement::Save(writer);
  // An unnamed element is written under its class name, which Load then stores as its own name.
  writer.WriteString(GetName());
}

TEntity* TOwnerElement::GetOwnerEntity(int index) {
  return dynamic_cast<TEntity*>(owners_.Entry(index));
}

void TOwnerElement::PutOwner(int index, TEntity* entity) { owners_.Put(index, entity); }
int32_t TOwnerElement::GetOwnersCount() const { return owners_.Count(); }
void TOwnerElement::AddOwner(TEntity* entity) { owners_.Add(entity); }
void TOwnerElement::RemoveOwner(TEntity* entity) { owners_.Remove(entity); }
bool TOwnerElement::IsMyOwner(const TEntity* entity) const { return owners_.Contains(entity); }
bool TOwnerElement::NoOwners() const { return owners_.Count() == 0; }

namespace {
TEntity* AsOwner(TElement* entry) { return static_cast<TEntity*>(entry); }
}  // namespace

TEntity* TOwnerElement::FindOwnerClass(const ClassInfo* cls) {
  return owners_.Find(AsOwner, [cls](TEntity* owner) { return owner->InheritsFrom(cls); });
}

TEntity* TOwnerElement::FindOwnerName(const std::string& name) {
  // Letter case counts here, unlike in TEntity::FindElementName.
  return owners_.Find(AsOwner, [&name](TEntity* owner) { return owner->GetName() == name; });
}

void TOwnerElement::BeforeDestruction() {
  // Must precede the inherited teardown: owners would otherwise still list an element being
  // destroyed.
  owners_.LeaveAll([this](TElement* entry, int) {
    if (auto* owner = dynamic_cast<TEntity*>(entry)) owner->RemoveElement(this);
  });
  inherited::BeforeDestruction();
}

}  // namespace ulmar
