#include "model/core/super_list.h"

#include <algorithm>
#include <utility>

#include "model/core/entity.h"
#include "platform/exception.h"
#include "platform/float_text.h"

namespace ulmar {

void RaiseListIndexError(int index) {
  throw EListError("List index out of bounds (" + IntToStr(index) + ")");
}

TElement* TSuperList::Get(int index) const {
  if (index < 0 || index >= Count()) RaiseListIndexError(index);
  return items_[index];
}

void TSuperList::Put(int index, TElement* item) {
  if (index < 0 || index >= Count()) RaiseListIndexError(index);
  items_[index] = item;
  ++version_;
}

int TSuperList::Add(TElement* item) {
  items_.push_back(item);
  ++version_;
  return Count() - 1;
}

void TSuperList::Insert(int index, TElement* item) {
  if (index < 0 || index > Count()) RaiseListIndexError(index);
  items_.insert(items_.begin() + index, item);
  ++version_;
}

void TSuperList::Delete(int index) {
  if (index < 0 || index >= Count()) RaiseListIndexError(index);
  items_.erase(items_.begin() + index);
  ++version_;
}

int TSuperList::IndexOf(const TElement* item) const {
  auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

int TSuperList::Remove(const TElement* item) {
  const int index = IndexOf(item);
  if (index >= 0) {
    items_.erase(items_.begin() + index);
    ++version_;
  }
  return index;
}

void TSuperList::Exchange(int a, int b) {
  if (a < 0 || a >= Count()) RaiseListIndexError(a);
  if (b < 0 || b >= Count()) RaiseListIndexError(b);
  std::swap(items_[a], items_[b]);
  ++version_;
}

TElement* TSuperList::PopLast() {
  if (items_.empty()) return nullptr;
  TElement* item = items_.back();
  items_.pop_back();
  ++version_;
  return item;
}

void TSuperList::FreeAll() {
  for (int i = Count() - 1; i >= 0; --i) {
    if (i >= Count()) continue;  // a destroyed item may take others with it
    TElement* item = items_[i];
    if (item && item->IsPossibleToFree()) {
      items_.erase(items_.begin() + i);
      ++version_;
      item->Free();
    }
  }
}

void TSuperList::FreeItem(TElement* item) {
  if (!item || !item->IsPossibleToFree()) return;
  Remove(item);
  item->Free();
}

void TSuperList::FastFreeAll() {
  while (!items_.empty()) {
    TElement* item = PopLast();
    if (!item || item->HeldByContainers()) continue;
    if (auto* entity = dynamic_cast<TEntity*>(item)) entity->FastFreeAll();
    item->Free();
  }
}

void TSuperList::FastFreeItem(TElement* item) {
  if (!item) return;
  Remove(item);
  if (item->HeldByContainers()) return;
  if (auto* entity = dynamic_cast<TEntity*>(item)) entity->FastFreeAll();
  item->Free();
}

}  // namespace ulmar
