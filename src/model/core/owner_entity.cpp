/*
 * Maintains an entity's links to the containers above it and takes them down when it goes.
 * TOwnerEntity keeps them in owners_ and on destruction asks its owners to remove it, so the list
 * shrinks under that loop through RemoveOwner. TEnvelopeEntity has one weak owner instead and
 * passes an upward search to it when it does not match itself. Children can also be inserted by
 * name, which relies on the existing ones being sorted already.
 */
#include "model/core/owner_entity.h"

#include "model/text/error_text.h"
#include "platform/application/user_service.h"
#include "platform/numbers/float_text.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TOwnerEntity, "owner_entity")
ULMAR_DEFINE_CLASS(TEnvelopeEntity, "owner_entity")

namespace {
// An envelope owner stands for its own owner.
TEntity* ThroughEnvelope(TElement* owner) {
  // The envelope test comes first, since an envelope is a TEntity too and the plain cast would
  // return it. One level is unwrapped; an envelope whose owner is gone gives null, which Find
  // skips.
  if (auto* envelope = ElementAs<TEnvelopeEntity>(owner)) return envelope->GetOwner();
  return ElementAs<TEntity>(owner);
}
}  // namespace

TEntity* TOwnerEntity::GetOwnerEntity(int index) {
  if (index < 0 || index >= owners_.Count()) return nullptr;
  // Made only for a message: owners are asked for on every walk of a topology.
  auto prefix = [this] { return "TOwnerEntity(" + GetName() + ").GetOwner: "; };
  try {
    TElement* owner = owners_.Entry(index);
    if (!owner) {
      ShowMessage(prefix() + "Objekt vlastníka je prázdný");
      return nullptr;
    }
    auto* entity = ElementAs<TEntity>(owner);
    if (!entity) {
      ShowMessage(prefix() + "Objekt vlastníka není TEntity");
      return nullptr;
    }
    return entity;
  } catch (...) {
    ShowMessage(prefix() + "Chybný objekt vlastníka");
    return nullptr;
  }
}

void TOwnerEntity::PutOwner(int index, TEntity* entity) { owners_.Put(index, entity); }
int32_t TOwnerEntity::GetOwnersCount() const { return owners_.Count(); }
void TOwnerEntity::AddOwner(TEntity* entity) { owners_.Add(entity); }
void TOwnerEntity::RemoveOwner(TEntity* entity) { owners_.Remove(entity); }
bool TOwnerEntity::IsMyOwner(const TEntity* entity) const { return owners_.Contains(entity); }
bool TOwnerEntity::NoOwners() const { return owners_.Count() == 0; }

TEntity* TOwnerEntity::FindOwnerClass(const ClassInfo* cls) {
  return owners_.Find(ThroughEnvelope, [cls](TEntity* owner) { return owner->InheritsFrom(cls); });
}

TEntity* TOwnerEntity::FindOwnerName(const std::string& name) {
  return owners_.Find(ThroughEnvelope,
                      [&name](TEntity* owner) { return owner->GetName() == name; });
}

void TOwnerEntity::BeforeDestruction() {
  LeaveOwners();
  inherited::BeforeDestruction();
}

void TOwnerEntity::LeaveOwners() {
  try {
    // With owners A, B, A the first call gets A and index 2. RemoveOwner(A) then takes out the
    // first A, so B, A remain and A comes next with index 1.
    owners_.LeaveAll([this](TElement* entry, int index) {
      // Caught per entry: an exception leaving this callback would end LeaveAll, and the owners
      // still in the list would not be told.
      try {
        auto* owner = dynamic_cast<TEntity*>(entry);
        if (!owner) {
          ShowMessage("TOwnerEntity.Destroy: Špatný vlastník");
        } else if (!owner->NoElements()) {
          // An owner without elements is not asked; the count then stays the same and LeaveAll
          // drops the entry.
          owner->RemoveElement(this);
        }
      } catch (...) {
        ShowMessage("TOwnerEntity.Destroy: chybný vlastník objektu " + GetName() + " č." +
                    IntToStr(index));
      }
    });
  } catch (...) {
    TElement* entry = owners_.Last();
    ShowMessage("TOwnerEntity.Destroy: chyba cyklu uvolňování , " +
                (entry ? entry->ClassName() + " : " + entry->GetName() : std::string()));
    owners_.Free();
  }
}

void TOwnerEntity::InsertNameSortedEntity(TElement* entity) {
  if (!entity) return;
  const std::string name = entity->GetName();
  const int count = HasList() ? List().Count() : 0;
  if (count == 0 || !(List().Get(count - 1)->GetName() > name)) {
    AddElement(entity);
    return;
  }
  // The last name is greater here, so the scan stops there at the latest. Adding C to A, C, C, E
  // stops at index 3 and lands after both Cs.
  for (int i = 0; i < count; ++i) {
    TElement* child = List().Get(i);
    if (child && child->GetName() > name) {
      InsertElement(i, entity);
      return;
    }
  }
}

TElement* TOwnerEntity::CreateSubEntity(const ClassInfo* cls, const std::string& name) {
  const std::string wanted = name.empty() ? "no name" : name;
  // Looked up before cls is checked: an existing child is returned even for a null cls, and its
  // class is not compared with cls.
  if (TElement* found = FindElementName(wanted)) return found;
  if (!cls) return nullptr;
  TElement* element = cls->Create();
  if (!element) return nullptr;
  element->SetName(wanted);
  InsertNameSortedEntity(element);
  return element;
}

void TEnvelopeEntity::AddOwner(TEntity* entity) { Owner = entity; }

TEntity* TEnvelopeEntity::FindOwnerClass(const ClassInfo* cls) {
  if (InheritsFrom(cls)) return this;
  TEntity* owner = Owner.Get();
  // Looks one step up and no further, unlike FindClassInOwners, which lets the owner continue the
  // search.
  return owner && owner->InheritsFrom(cls) ? owner : nullptr;
}

TElement* TEnvelopeEntity::FindClassInOwners(const ClassInfo* cls) {
  if (InheritsFrom(cls)) return this;
  TEntity* owner = Owner.Get();
  return owner ? owner->FindClassInOwners(cls) : nullptr;
}

TElement* TEnvelopeEntity::FindClassWithOwnerInOwners(const ClassInfo* cls, const TEntity* entity) {
  // An envelope of the wanted class settles the search: if IsMyOwner says no, the answer is null
  // and the owner is not asked.
  if (InheritsFrom(cls)) return IsMyOwner(entity) ? this : nullptr;
  TEntity* owner = Owner.Get();
  return owner ? owner->FindClassWithOwnerInOwners(cls, entity) : nullptr;
}

TElement* TEnvelopeEntity::FindFirstClassWithOwnerInOwners(const ClassInfo* cls,
                                                           const TEntity* entity) {
  if (InheritsFrom(cls)) return IsMyOwner(entity) ? this : nullptr;
  TEntity* owner = Owner.Get();
  return owner ? owner->FindFirstClassWithOwnerInOwners(cls, entity) : nullptr;
}

}  // namespace ulmar
