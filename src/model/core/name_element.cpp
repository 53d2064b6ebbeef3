#include "model/core/name_element.h"

#include "model/core/entity.h"
#include "platform/component_stream.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TNameElement, "name_element")
ULMAR_DEFINE_CLASS(TOwnerElement, "name_element")

int32_t TNameElement::GetInstanceSize() {
  return TElement::GetInstanceSize() + (Name.empty() ? 0 : static_cast<int32_t>(Name.size()) + 1);
}
std::string TNameElement::GetName() const { return Name.empty() ? ClassName() : Name; }
void TNameElement::SetName(const std::string& name) { Name = name; }
bool TNameElement::StoreName() const { return !Name.empty(); }

void TNameElement::Load(TReader& reader, TEntity* table) {
  TElement::Load(reader, table);
  SetName(reader.ReadString());
}

void TNameElement::Save(TWriter& writer) {
  TElement::Save(writer);
  writer.WriteString(GetName());
}

TEntity* TOwnerElement::GetOwnerEntity(int index) {
  if (!owners_ || index < 0 || index >= owners_->Count()) return nullptr;
  return dynamic_cast<TEntity*>(owners_->Get(index));
}

void TOwnerElement::PutOwner(int index, TEntity* entity) {
  if (!owners_) owners_ = std::make_unique<TSuperList>();
  if (index == 0) {
    owners_->Add(entity);
  } else {
    owners_->Insert(index, entity);
  }
}

int32_t TOwnerElement::GetOwnersCount() const { return owners_ ? owners_->Count() : 0; }

void TOwnerElement::AddOwner(TEntity* entity) {
  if (!owners_) owners_ = std::make_unique<TSuperList>();
  owners_->Add(entity);
}

void TOwnerElement::RemoveOwner(TEntity* entity) {
  if (owners_) owners_->Remove(entity);
}

bool TOwnerElement::IsMyOwner(const TEntity* entity) const {
  return owners_ && owners_->IndexOf(entity) >= 0;
}

bool TOwnerElement::NoOwners() const { return GetOwnersCount() == 0; }

TEntity* TOwnerElement::FindOwnerClass(const ClassInfo* cls) {
  if (owners_)
    for (TElement* owner : owners_->Items())
      if (owner && owner->InheritsFrom(cls)) return static_cast<TEntity*>(owner);
  return nullptr;
}

TEntity* TOwnerElement::FindOwnerName(const std::string& name) {
  if (owners_)
    for (TElement* owner : owners_->Items())
      if (owner && owner->GetName() == name) return static_cast<TEntity*>(owner);
  return nullptr;
}

void TOwnerElement::BeforeDestruction() {
  // Each owner's RemoveElement calls RemoveOwner back, so the list shrinks as it goes.
  while (owners_ && owners_->Count() > 0) {
    const int count = owners_->Count();
    if (auto* owner = dynamic_cast<TEntity*>(owners_->Last())) owner->RemoveElement(this);
    if (owners_->Count() == count) owners_->PopLast();
  }
  owners_.reset();
  inherited::BeforeDestruction();
}

}  // namespace ulmar
