#pragma once
// A map from elements to small values in one flat array (open addressing, linear probing):
// a save of a million elements looks each one up several times, and a node per entry costs
// an allocation each. The index is the address itself: elements made one after another lie
// one after another, and so do their entries, as a walk meets them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/core/element.h"

namespace ulmar {

template <class Value>
class TElementMap {
public:
  // The value of the element, a default one added when it has none. Adding may move the
  // values: a reference holds until the next one is added.
  Value& operator[](const TElement* element) {
    if ((used_ + 1) * 2 > entries_.size()) Grow();
    Entry& entry = entries_[IndexOf(element)];
    if (!entry.element) {
      entry.element = element;
      ++used_;
    }
    return entry.value;
  }

  // None when the element has no value.
  Value* Find(const TElement* element) {
    if (entries_.empty()) return nullptr;
    Entry& entry = entries_[IndexOf(element)];
    return entry.element ? &entry.value : nullptr;
  }

  void Clear() {
    entries_.clear();
    used_ = 0;
  }

private:
  struct Entry {
    const TElement* element = nullptr;
    Value value{};
  };

  // The element's entry, or the free one where it would go. Within a window of addresses as
  // large as the table, neighbours keep their order (the heap hands out blocks in steps of
  // 16 bytes); each window starts at a pseudo-random place, so that elements far apart do
  // not pile up.
  size_t IndexOf(const TElement* element) const {
    const size_t mask = entries_.size() - 1;
    const uint64_t line = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(element)) >> 4;
    size_t i = static_cast<size_t>(line + (line >> bits_) * 0x9E3779B97F4A7C15ull) & mask;
    while (entries_[i].element && entries_[i].element != element) i = (i + 1) & mask;
    return i;
  }

  void Grow() {
    std::vector<Entry> old(entries_.empty() ? 64 : entries_.size() * 2);
    bits_ = 0;
    while (size_t{1} << bits_ < old.size()) ++bits_;
    old.swap(entries_);
    for (const Entry& entry : old)
      if (entry.element) entries_[IndexOf(entry.element)] = entry;
  }

  std::vector<Entry> entries_;  // a power of two long, at most half used
  size_t used_ = 0;
  int bits_ = 0;  // of an index
};

}  // namespace ulmar
