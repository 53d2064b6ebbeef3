#pragma once
// The list of the containers that hold an owner-keeping element (TOwnerElement,
// TOwnerEntity): one implementation of the owner protocol's bookkeeping for both.
#include <memory>

#include "model/core/super_list.h"

namespace ulmar {

class TElement;
class TEntity;

// Most elements have one owner: it is kept in place, and a list is made only for a second.
class TOwnerList {
public:
  int Count() const { return many_ ? many_->Count() : (one_ ? 1 : 0); }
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
    if (many_) {
      for (TElement* entry : many_->Items())
        if (TEntity* owner = see(entry); owner && match(owner)) return owner;
    } else if (one_) {
      if (TEntity* owner = see(one_); owner && match(owner)) return owner;
    }
    return nullptr;
  }
  // Leaves every owner, last to first, calling `leave(entry, index)`. The owner's
  // RemoveElement calls RemoveOwner back, so the list shrinks as it goes; an entry still there
  // afterwards is dropped; then the list is freed.
  template <class Leave>
  void LeaveAll(Leave leave) {
    while (Count() > 0) {
      const int count = Count();
      leave(Last(), count - 1);
      if (Count() == count) PopLast();
    }
    Free();
  }
  TElement* Last() const { return many_ ? many_->Last() : one_; }
  void Free() {
    one_ = nullptr;
    many_.reset();
  }

private:
  void PopLast() {
    if (many_)
      many_->PopLast();
    else
      one_ = nullptr;
  }
  TElement* one_ = nullptr;           // the only owner, while there is no list
  std::unique_ptr<TSuperList> many_;  // made for a second owner (or a null one), kept
};

}  // namespace ulmar
