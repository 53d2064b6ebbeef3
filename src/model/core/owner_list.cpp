/*
 * Switches the owner word from a single pointer to a tagged list. Put makes the list when needed;
 * Remove may empty that list but never turns it back into a single pointer.
 */
#include "model/core/owner_list.h"

#include <memory>

#include "model/core/entity.h"

namespace ulmar {

TElement* TOwnerList::Entry(int index) const {
  TSuperList* many = Many();
  if (!many) return index == 0 ? One() : nullptr;
  if (index < 0 || index >= many->Count()) return nullptr;
  return many->Get(index);
}

void TOwnerList::Put(int index, TEntity* entity) {
  // A null entity goes to the list, because zero in the word already means no owner.
  if (word_ == 0 && index == 0 && entity) {
    SetOne(entity);
    return;
  }
  TSuperList* many = Many();
  if (!many) {
    // Held by unique_ptr until Add has succeeded, so a throw does not leak it.
    auto made = std::make_unique<TSuperList>();
    if (TElement* one = One()) made->Add(one);
    many = made.release();
    word_ = reinterpret_cast<uintptr_t>(many) | kMany;
  }
  if (index == 0) {
    many->Add(entity);
  } else {
    many->Insert(index, entity);
  }
}

void TOwnerList::Add(TEntity* entity) { Put(0, entity); }

void TOwnerList::Remove(const TEntity* entity) {
  if (TSuperList* many = Many())
    many->Remove(entity);
  else if (entity && One() == entity)
    word_ = 0;
}

bool TOwnerList::Contains(const TEntity* entity) const {
  if (TSuperList* many = Many()) return many->IndexOf(entity) >= 0;
  return entity && One() == entity;
}

}  // namespace ulmar
