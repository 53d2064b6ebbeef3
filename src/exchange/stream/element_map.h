#pragma once
// A map from elements to small values in one flat array (open addressing, linear probing):
// a save of a million elements looks each one up several times, and a node per entry costs
// an allocation each. The key is the element's handle: handles are handed out one after
// another, so the elements of a tree made together (a loaded model) take neighbouring
// entries in the order a walk meets them, whatever size class of memory each came from, and
// no handle is given to two elements that live at the same time.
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
    const THandle key = element->Handle();
    Entry& entry = entries_[IndexOf(key)];
    if (entry.key == 0) {
      entry.key = key;
      ++used_;
    }
    return entry.value;
  }

  // None when the element has no value.
  Value* Find(const TElement* element) {
    if (entries_.empty()) return nullptr;
    Entry& entry = entries_[IndexOf(element->Handle())];
    return entry.key != 0 ? &entry.value : nullptr;
  }

  void Clear() {
    entries_.clear();
    used_ = 0;
  }

private:
  struct Entry {
    THandle key = 0;  // 0: free (no live element has handle 0)
    Value value{};
  };

  // The key's entry, or the free one where it would go. Within a window of handles as large
  // as the table, neighbours keep their order; each window starts at a pseudo-random place,
  // so that handles far apart do not pile up.
  size_t IndexOf(THandle key) const {
    const size_t mask = entries_.size() - 1;
    const uint64_t handle = static_cast<uint32_t>(key);
    size_t i = static_cast<size_t>(handle + (handle >> bits_) * 0x9E3779B97F4A7C15ull) & mask;
    while (entries_[i].key != 0 && entries_[i].key != key) i = (i + 1) & mask;
    return i;
  }

  void Grow() {
    std::vector<Entry> old(entries_.empty() ? 64 : entries_.size() * 2);
    bits_ = 0;
    while (size_t{1} << bits_ < old.size()) ++bits_;
    old.swap(entries_);
    for (const Entry& entry : old)
      if (entry.key != 0) entries_[IndexOf(entry.key)] = entry;
  }

  std::vector<Entry> entries_;  // a power of two long, at most half used
  size_t used_ = 0;
  int bits_ = 0;  // of an index
};

}  // namespace ulmar
