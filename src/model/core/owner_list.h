#pragma once
// The list of the containers that hold an owner-keeping element (TOwnerElement,
// TOwnerEntity): one implementation of the owner protocol's bookkeeping for both.
#include <cstdint>

#include "model/core/super_list.h"

namespace ulmar {

class TElement;
class TEntity;

// Most elements have one owner: it is kept in place, and a list is made only for a second.
// Both share one word (a list is marked by its low bit), as every element of a large tree
// carries this.
class TOwnerList {
public:
  TOwnerList() = default;
  ~TOwnerList() { Free(); }
  TOwnerList(const TOwnerList&) = delete;
  TOwnerList& operator=(const TOwnerList&) = delete;

  int Count() const {
    if (TSuperList* many = Many()) return many->Count();
    return One() ? 1 : 0;
  }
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
    if (TSuperList* many = Many()) {
      for (TElement* entry : many->Items())
        if (TEntity* owner = see(entry); owner && match(owner)) return owner;
    } else if (TElement* one = One()) {
      if (TEntity* owner = see(one); owner && match(owner)) return owner;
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
  TElement* Last() const {
    if (TSuperList* many = Many()) return many->Last();
    return One();
  }
  void Free() {
    delete Many();
    word_ = 0;
  }

private:
  static constexpr uintptr_t kMany = 1;
  // The only owner, while there is no list.
  TElement* One() const { return word_ & kMany ? nullptr : reinterpret_cast<TElement*>(word_); }
  // The list, made for a second owner (or a null one) and kept.
  TSuperList* Many() const {
    return word_ & kMany ? reinterpret_cast<TSuperList*>(word_ & ~kMany) : nullptr;
  }
  void SetOne(TElement* one) { word_ = reinterpret_cast<uintptr_t>(one); }
  void PopLast() {
    if (TSuperList* many = Many())
      many->PopLast();
    else
      word_ = 0;
  }
  uintptr_t word_ = 0;
};

}  // namespace ulmar
