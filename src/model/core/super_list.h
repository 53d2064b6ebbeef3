#pragma once
// The pointer list of elements that child and owner lists are made of, with the freeing
// operations for whole lists.
#include <cstdint>
#include <vector>

namespace ulmar {

class TElement;

class TSuperList {
public:
  int Count() const { return static_cast<int>(items_.size()); }
  // EListError "List index out of bounds (i)" outside 0 .. Count - 1.
  TElement* Get(int index) const;
  void Put(int index, TElement* item);
  int Add(TElement* item);
  // Index may equal Count (append); beyond it raises.
  void Insert(int index, TElement* item);
  void Delete(int index);
  int IndexOf(const TElement* item) const;
  // Removes the first occurrence; its former index, or -1.
  int Remove(const TElement* item);
  void Exchange(int a, int b);
  void Clear() {
    items_.clear();
    ++version_;
  }
  TElement* Last() const { return items_.empty() ? nullptr : items_.back(); }
  TElement* PopLast();
  const std::vector<TElement*>& Items() const { return items_; }
  // Changes with every change of the list, so that what was derived from it can tell that
  // it is out of date.
  uint64_t Version() const { return version_; }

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
  std::vector<TElement*> items_;
  uint64_t version_ = 0;
};

// "List index out of bounds (i)"
[[noreturn]] void RaiseListIndexError(int index);

}  // namespace ulmar
