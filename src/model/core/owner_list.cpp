#include "model/core/owner_list.h"

#include "model/core/entity.h"

namespace ulmar {

TElement* TOwnerList::Entry(int index) const {
  if (!many_) return index == 0 ? one_ : nullptr;
  if (index < 0 || index >= many_->Count()) return nullptr;
  return many_->Get(index);
}

void TOwnerList::Put(int index, TEntity* entity) {
  if (!many_ && !one_ && index == 0 && entity) {
    one_ = entity;
    return;
  }
  if (!many_) {
    many_ = std::make_unique<TSuperList>();
    if (one_) many_->Add(one_);
    one_ = nullptr;
  }
  if (index == 0) {
    many_->Add(entity);
  } else {
    many_->Insert(index, entity);
  }
}

void TOwnerList::Add(TEntity* entity) { Put(0, entity); }

void TOwnerList::Remove(const TEntity* entity) {
  if (many_)
    many_->Remove(entity);
  else if (one_ && one_ == entity)
    one_ = nullptr;
}

bool TOwnerList::Contains(const TEntity* entity) const {
  return many_ ? many_->IndexOf(entity) >= 0 : (entity && one_ == entity);
}

}  // namespace ulmar
