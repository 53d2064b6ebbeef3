#pragma once
// A map from elements to small values, keyed by the element's handle and addressed directly:
// a save of a million elements looks each one up several times, and a node per entry costs
// an allocation each. Handles are handed out one after another, so the elements of a tree
// made together (a loaded model) take neighbouring entries of the same pages in the order a
// walk meets them, whatever size class of memory each came from; no handle is given to two
// elements that live at the same time. A page is found through a small table of pages, so
// no run of handles can lengthen the search for another (as runs that meet do in one
// open-addressed table of entries).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/core/element.h"

namespace ulmar {

template <class Value>
class TElementMap {
public:
  // The value of the element, a default one added when it has none. A reference holds until
  // Clear().
  Value& operator[](const TElement* element) {
    const uint32_t key = static_cast<uint32_t>(element->Handle());
    Entry& entry = PageOf(key >> kPageBits, true)[key & kPageMask];
    entry.used = true;
    return entry.value;
  }

  // None when the element has no value.
  Value* Find(const TElement* element) {
    const uint32_t key = static_cast<uint32_t>(element->Handle());
    Entry* page = PageOf(key >> kPageBits, false);
    if (!page) return nullptr;
    Entry& entry = page[key & kPageMask];
    return entry.used ? &entry.value : nullptr;
  }

  void Clear() {
    pages_.clear();
    table_.clear();
    last_id_ = kNoPage;
    last_page_ = nullptr;
  }

private:
  static constexpr int kPageBits = 10;
  static constexpr uint32_t kPageSize = uint32_t{1} << kPageBits;
  static constexpr uint32_t kPageMask = kPageSize - 1;
  static constexpr uint32_t kNoPage = ~uint32_t{0};  // no handle's page: handles are positive

  struct Entry {
    Value value{};
    bool used = false;
  };
  struct PageRef {
    uint32_t id = kNoPage;
    Entry* page = nullptr;
  };

  // The page of the id, made when `make` and it has none; a walk stays on one page for long.
  Entry* PageOf(uint32_t id, bool make) {
    if (id == last_id_) return last_page_;
    Entry* page = nullptr;
    if (!table_.empty()) {
      const PageRef& ref = table_[SlotOf(id)];
      if (ref.id == id) page = ref.page;
    }
    if (!page) {
      if (!make) return nullptr;
      page = AddPage(id);
    }
    last_id_ = id;
    last_page_ = page;
    return page;
  }

  // The slot of the id in the table of pages, or the free one where it would go.
  size_t SlotOf(uint32_t id) const {
    const size_t mask = table_.size() - 1;
    size_t i = static_cast<size_t>((id * uint64_t{0x9E3779B97F4A7C15ull}) >> 40) & mask;
    while (table_[i].id != kNoPage && table_[i].id != id) i = (i + 1) & mask;
    return i;
  }

  Entry* AddPage(uint32_t id) {
    if ((pages_.size() + 1) * 2 > table_.size()) {
      std::vector<PageRef> old(table_.empty() ? 16 : table_.size() * 2);
      old.swap(table_);
      for (const PageRef& ref : old)
        if (ref.id != kNoPage) table_[SlotOf(ref.id)] = ref;
    }
    pages_.push_back(std::make_unique<Entry[]>(kPageSize));
    Entry* page = pages_.back().get();
    table_[SlotOf(id)] = PageRef{id, page};
    return page;
  }

  std::vector<std::unique_ptr<Entry[]>> pages_;
  std::vector<PageRef> table_;  // a power of two long, at most half used
  uint32_t last_id_ = kNoPage;
  Entry* last_page_ = nullptr;
};

}  // namespace ulmar
