#pragma once
// The list of the containers that hold an owner-keeping element (TOwnerElement,
// TOwnerEntity): one implementation of the owner protocol's bookkeeping for both.
#include <optional>

#include "model/core/super_list.h"

namespace ulmar {

class TElement;
class TEntity;

class TOwnerList {
public:
  int Count() const { return owners_ ? owners_->Count() : 0; }
  // The entry at the index; none without owners or outside the list.
  TElement* Entry(int index) const;
  // Index 0 appends, any other inserts before that position; the list is made when missing.
  void Put(int index, TEntity* entity);
  void Add(TEntity* entity);           // duplicates kept
  void Remove(const TEntity* entity);  // the first occurrence
  bool Contains(const TEntity* entity) const;
  // The first owner for which `match` holds, each entry seen as `see` gives it.
  template <class See, class Match>
  TEntity* Find(See see, Match match) const {
    if (owners_)
      for (TElement* entry : owners_->Items())
        if (TEntity* owner = see(entry); owner && match(owner)) return owner;
    return nullptr;
  }
  // Leaves every owner, last to first, calling `leave(entry, index)`. The owner's
  // RemoveElement calls RemoveOwner back, so the list shrinks as it goes; an entry still there
  // afterwards is dropped; then the list is freed.
  template <class Leave>
  void LeaveAll(Leave leave) {
    while (owners_ && owners_->Count() > 0) {
      const int count = owners_->Count();
      leave(owners_->Last(), count - 1);
      if (owners_ && owners_->Count() == count) owners_->PopLast();
    }
    owners_.reset();
  }
  TElement* Last() const { return owners_ ? owners_->Last() : nullptr; }
  void Free() { owners_.reset(); }

private:
  std::optional<TSuperList> owners_;  // made on the first owner, kept in place
};

}  // namespace ulmar
