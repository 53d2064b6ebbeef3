#pragma once
// Elements with a name of their own, and those that also know the containers holding them.
#include <string>

#include "model/classes/class_definition.h"
#include "model/core/element.h"
#include "model/core/owner_list.h"

namespace ulmar {

class TNameElement : public TElement {
  ULMAR_CLASS(TNameElement, TElement)

  // Empty: the element has no name of its own.
  std::string Name;

  int32_t GetInstanceSize() override;
  std::string GetName() const override;  // the name, or the class name
  void SetName(const std::string& name) override;
  bool StoreName() const override;  // when the name is not empty
  void Load(TReader& reader, TEntity* table) override;
  void Save(TWriter& writer) override;
};

// Knows its owners (duplicates kept) and leaves every one of them when destroyed; it is
// destroyed by the last owner that frees it.
class TOwnerElement : public TNameElement {
  ULMAR_CLASS(TOwnerElement, TNameElement)

  TEntity* GetOwnerEntity(int index) override;
  void PutOwner(int index, TEntity* entity) override;
  int32_t GetOwnersCount() const override;
  void AddOwner(TEntity* entity) override;
  void RemoveOwner(TEntity* entity) override;
  bool IsMyOwner(const TEntity* entity) const override;
  bool NoOwners() const override;
  TEntity* FindOwnerClass(const ClassInfo* cls) override;
  TEntity* FindOwnerName(const std::string& name) override;
  void BeforeDestruction() override;

protected:
  bool KeepsOwnerList() const override { return true; }

private:
  TOwnerList owners_;
};

}  // namespace ulmar
