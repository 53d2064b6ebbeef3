#include "model/core/super_list.h"

#include <algorithm>
#include <utility>

#include "model/core/entity.h"
#include "model/core/insert_position.h"
#include "platform/exception.h"
#include "platform/numbers/float_text.h"

namespace ulmar {

void RaiseListIndexError(int index) {
  throw EListError("List index out of bounds (" + IntToStr(index) + ")");
}

// ---- items waiting for their place ----

struct TSuperList::TWaiting {
  struct Entry {
    TElement* item;
    std::string name;
  };
  TNameOrder order = nullptr;
  std::vector<Entry> entries;  // in the order they came
};

TSuperList::TSuperList() = default;
TSuperList::~TSuperList() = default;

namespace {

// A few waiting items are placed one by one: that is cheaper than a merge over the list.
constexpr size_t kMergedFrom = 64;

std::string NameOf(const TElement* item) { return item ? item->GetName() : std::string(); }

// Places the entry by bisection, as if it had been placed when it came.
void PlaceOne(std::vector<TElement*>& items, const std::string& name, TElement* item,
              TSuperList::TNameOrder order) {
  int found = -1;
  const int position = SortedInsertPosition(
      static_cast<int>(items.size()), [&](int i) { return order(name, NameOf(items[i])); }, found);
  if (position < 0)
    items.push_back(item);
  else
    items.insert(items.begin() + position, item);
}

}  // namespace

void TSuperList::AddInOrder(TElement* item, std::string name, TNameOrder order) {
  if (waiting_ && waiting_->order != order) PlaceWaiting();
  if (!waiting_) {
    // After the last one (or equal to it): appended at once, as the bisection would.
    if (items_.empty() || order(name, NameOf(items_.back())) >= 0) {
      items_.push_back(item);
      Changed();
      return;
    }
    waiting_ = std::make_unique<TWaiting>();
    waiting_->order = order;
  }
  waiting_->entries.push_back({item, std::move(name)});
  Changed();
}

void TSuperList::PlaceWaiting() const {
  // Taken out first, so that the names read below see the list without waiting items.
  std::unique_ptr<TWaiting> waiting = std::move(waiting_);
  std::vector<TWaiting::Entry>& entries = waiting->entries;
  const TNameOrder order = waiting->order;
  // The one-by-one placing and the merge give the same list when the list is sorted and
  // no name equals another: every item then has one place between two others.
  if (entries.size() >= kMergedFrom) {
    std::vector<std::string> names;
    names.reserve(items_.size());
    for (const TElement* item : items_) names.push_back(NameOf(item));
    bool distinct = true;  // and the list sorted
    for (size_t i = 1; i < names.size() && distinct; ++i)
      distinct = order(names[i - 1], names[i]) <= 0;
    std::vector<const TWaiting::Entry*> sorted;
    sorted.reserve(entries.size());
    for (const TWaiting::Entry& entry : entries) sorted.push_back(&entry);
    if (distinct) {
      std::stable_sort(sorted.begin(), sorted.end(),
                       [&](const auto* a, const auto* b) { return order(a->name, b->name) < 0; });
      for (size_t i = 1; i < sorted.size() && distinct; ++i)
        distinct = order(sorted[i - 1]->name, sorted[i]->name) != 0;
    }
    std::vector<TElement*> merged;
    if (distinct) {
      merged.reserve(items_.size() + sorted.size());
      size_t i = 0, j = 0;
      while (distinct && (i < items_.size() || j < sorted.size())) {
        if (j == sorted.size()) {
          merged.push_back(items_[i++]);
          continue;
        }
        if (i == items_.size()) {
          merged.push_back(sorted[j++]->item);
          continue;
        }
        const int c = order(sorted[j]->name, names[i]);
        distinct = c != 0;
        if (c < 0)
          merged.push_back(sorted[j++]->item);
        else
          merged.push_back(items_[i++]);
      }
    }
    if (distinct) {
      items_.swap(merged);
      return;
    }
  }
  for (const TWaiting::Entry& entry : entries) PlaceOne(items_, entry.name, entry.item, order);
}

void TSuperList::Clear() {
  waiting_.reset();
  items_.clear();
  Changed();
}

void TSuperList::Put(int index, TElement* item) {
  Place();
  if (index < 0 || index >= Count()) RaiseListIndexError(index);
  items_[index] = item;
  Changed();
}

namespace {

// Most lists (a node's branches, a line's owners, an area's lines) stay within a few items:
// their first growth takes room for four, not one, two, then four.
constexpr size_t kFirstCapacity = 4;

void Grow(std::vector<TElement*>& items) {
  if (items.size() == items.capacity() && items.capacity() < kFirstCapacity)
    items.reserve(kFirstCapacity);
}

}  // namespace

int TSuperList::Add(TElement* item) {
  Place();
  Grow(items_);
  items_.push_back(item);
  Changed();
  return Count() - 1;
}

void TSuperList::Insert(int index, TElement* item) {
  Place();
  if (index < 0 || index > Count()) RaiseListIndexError(index);
  Grow(items_);
  items_.insert(items_.begin() + index, item);
  Changed();
}

void TSuperList::Delete(int index) {
  Place();
  if (index < 0 || index >= Count()) RaiseListIndexError(index);
  items_.erase(items_.begin() + index);
  Changed();
}

int TSuperList::IndexOf(const TElement* item) const {
  Place();
  auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

int TSuperList::Remove(const TElement* item) {
  Place();
  const int index = IndexOf(item);
  if (index >= 0) {
    items_.erase(items_.begin() + index);
    Changed();
  }
  return index;
}

void TSuperList::Exchange(int a, int b) {
  Place();
  if (a < 0 || a >= Count()) RaiseListIndexError(a);
  if (b < 0 || b >= Count()) RaiseListIndexError(b);
  std::swap(items_[a], items_[b]);
  Changed();
}

void TSuperList::Reorder(std::vector<TElement*> items) {
  Place();
  if (items.size() != items_.size()) RaiseListIndexError(static_cast<int>(items.size()));
  items_ = std::move(items);
  Changed();
}

TElement* TSuperList::PopLast() {
  Place();
  if (items_.empty()) return nullptr;
  TElement* item = items_.back();
  items_.pop_back();
  Changed();
  return item;
}

void TSuperList::FreeAll() {
  Place();
  for (int i = Count() - 1; i >= 0; --i) {
    if (i >= Count()) continue;  // a destroyed item may take others with it
    TElement* item = items_[i];
    if (item && item->IsPossibleToFree()) {
      items_.erase(items_.begin() + i);
      Changed();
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
  Place();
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
