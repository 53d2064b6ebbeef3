#pragma once
// The pointer list of elements that child and owner lists are made of, with the freeing
// operations for whole lists.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ulmar {

class TElement;

// "List index out of bounds (i)"
[[noreturn]] void RaiseListIndexError(int index);

class TSuperList {
public:
  // The order of names that waiting items are placed by: negative, 0 or positive.
  using TNameOrder = int (*)(const std::string& a, const std::string& b);

  TSuperList();
  ~TSuperList();
  TSuperList(const TSuperList&) = delete;
  TSuperList& operator=(const TSuperList&) = delete;

  int Count() const {
    Place();
    return static_cast<int>(items_.size());
  }
  // EListError "List index out of bounds (i)" outside 0 .. Count - 1.
  TElement* Get(int index) const {
    if (index < 0 || index >= Count()) RaiseListIndexError(index);
    return items_[index];
  }
  void Put(int index, TElement* item);
  int Add(TElement* item);
  // Index may equal Count (append); beyond it raises.
  void Insert(int index, TElement* item);
  void Delete(int index);
  int IndexOf(const TElement* item) const;
  // Removes the first occurrence; its former index, or -1.
  int Remove(const TElement* item);
  void Exchange(int a, int b);
  // The same items in another order, each as often (the caller sees to it): one change.
  void Reorder(std::vector<TElement*> items);
  void Clear();
  TElement* Last() const {
    Place();
    return items_.empty() ? nullptr : items_.back();
  }
  TElement* PopLast();
  const std::vector<TElement*>& Items() const {
    Place();
    return items_;
  }
  // Adds the item at its place by the name, as the insert position of a sorted list finds
  // it (insert_position.h) in a list sorted by `order`. The place is found when the list is
  // next used, for all items added meanwhile at once: a run of many adds costs a sort and a
  // merge instead of a shift of the list per item. Each item goes by the name it had when it
  // was added.
  void AddInOrder(TElement* item, std::string name, TNameOrder order);
  // Changes with every change of the list, so that what was derived from it can tell that
  // it is out of date.
  uint64_t Version() const { return version_; }
  // A watched list also counts its changes in one counter of all watched lists, so that what
  // was derived from many of them can tell in one comparison that none of them changed.
  void Watch() { version_ |= kWatched; }
  static uint64_t WatchedChanges() { return watched_changes_; }

  // Last to first, destroys each item that IsPossibleToFree and takes it out of the list;
  // the others stay.
  void FreeAll();
  // The same for one item.
  void FreeItem(TElement* item);
  // Last to first: an entity first frees its own tree the same way, then each item is
  // destroyed with no owner checks; the list ends empty.
  void FastFreeAll();
  void FastFreeItem(TElement* item);

private:
  struct TWaiting;
  void Place() const {
    if (waiting_) PlaceWaiting();
  }
  void PlaceWaiting() const;
  void Changed() {
    ++version_;
    if (version_ & kWatched) ++watched_changes_;
  }
  static constexpr uint64_t kWatched = uint64_t{1} << 63;
  static inline uint64_t watched_changes_ = 0;

  mutable std::vector<TElement*> items_;
  mutable std::unique_ptr<TWaiting> waiting_;  // none while nothing waits
  uint64_t version_ = 0;
};

}  // namespace ulmar
