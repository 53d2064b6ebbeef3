#pragma once
// Containers that know the containers holding them, and envelopes.
#include <string>

#include "model/core/entity.h"
#include "model/core/owner_list.h"

namespace ulmar {

// Knows its owners (duplicates kept), leaves every one of them when destroyed, and is
// destroyed by the last owner that frees it.
class TOwnerEntity : public TNameEntity {
  ULMAR_CLASS(TOwnerEntity, TNameEntity)

  TEntity* GetOwnerEntity(int index) override;
  void PutOwner(int index, TEntity* entity) override;
  int32_t GetOwnersCount() const override;
  void AddOwner(TEntity* entity) override;
  void RemoveOwner(TEntity* entity) override;
  bool IsMyOwner(const TEntity* entity) const override;
  bool NoOwners() const override;
  // Both look through envelopes: an envelope owner stands for its own owner.
  TEntity* FindOwnerClass(const ClassInfo* cls) override;
  TEntity* FindOwnerName(const std::string& name) override;
  void BeforeDestruction() override;

  // Before the first child whose name is greater (byte-wise); equal names keep their
  // arrival order.
  void InsertNameSortedEntity(TElement* entity);
  // The child of that name, or a new element of the class inserted name-sorted; an empty
  // name becomes "no name".
  TElement* CreateSubEntity(const ClassInfo* cls, const std::string& name);

protected:
  bool KeepsOwnerList() const override { return true; }
  // Tells every owner that the entity goes (RemoveElement), last first; BeforeDestruction
  // does it, and a class whose owners still read it then does it earlier itself.
  void LeaveOwners();

private:
  TOwnerList owners_;
};

// Stands for another element inside one container: it has that single owner and no owner
// list, and passes upward searches on to it.
class TEnvelopeEntity : public TEntity {
  ULMAR_CLASS(TEnvelopeEntity, TEntity)

  void AddOwner(TEntity* entity) override;  // replaces the owner
  TEntity* FindOwnerClass(const ClassInfo* cls) override;
  TElement* FindClassInOwners(const ClassInfo* cls) override;
  TElement* FindClassWithOwnerInOwners(const ClassInfo* cls, const TEntity* entity) override;
  TElement* FindFirstClassWithOwnerInOwners(const ClassInfo* cls, const TEntity* entity) override;
  // Re-addresses the message to the owner and hands it on.
  void HandleMessage(TUlmarMessage*& message, bool& handled) override;
  void SetOwner(TEntity* entity) { Owner = entity; }
  TEntity* GetOwner() const { return Owner.Get(); }

  // Not owned; reads none once the owner is gone.
  TWeakRef<TEntity> Owner;
};

}  // namespace ulmar
