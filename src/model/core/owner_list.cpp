#include "model/core/owner_list.h"

#include "model/core/entity.h"

namespace ulmar {

TElement* TOwnerList::Entry(int index) const {
  if (!owners_ || index < 0 || index >= owners_->Count()) return nullptr;
  return owners_->Get(index);
}

void TOwnerList::Put(int index, TEntity* entity) {
  if (!owners_) owners_.emplace();
  if (index == 0) {
    owners_->Add(entity);
  } else {
    owners_->Insert(index, entity);
  }
}

void TOwnerList::Add(TEntity* entity) { Put(0, entity); }

void TOwnerList::Remove(const TEntity* entity) {
  if (owners_) owners_->Remove(entity);
}

bool TOwnerList::Contains(const TEntity* entity) const {
  return owners_ && owners_->IndexOf(entity) >= 0;
}

}  // namespace ulmar
