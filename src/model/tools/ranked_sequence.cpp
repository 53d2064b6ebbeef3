/*
 * Keeps element pointers in ordered blocks beside a sorted list of each block's first index. At
 * and Insert bisect that list to find the block, and Insert updates it on every change, so the two
 * lists must stay parallel.
 */
#include "model/tools/ranked_sequence.h"

#include <algorithm>
#include <string>

#include "platform/exception.h"

namespace ulmar {
namespace {
[[noreturn]] void OutOfBounds(int index) {
  throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}
}  // namespace

int TRankedSequence::BlockOf(int index) const {
  // Steps back from the first block that starts beyond index. With starts 0 and 256, index 255
  // gives block 0 and 256 gives block 1.
  return static_cast<int>(std::upper_bound(starts_.begin(), starts_.end(), index) -
                          starts_.begin()) -
         1;
}

TElement* TRankedSequence::At(int index) const {
  if (index < 0 || index >= size_) OutOfBounds(index);
  const int block = BlockOf(index);
  return blocks_[block][index - starts_[block]];
}

void TRankedSequence::Insert(int index, TElement* element) {
  if (index < 0 || index > size_) OutOfBounds(index);
  if (blocks_.empty()) {
    blocks_.push_back({element});
    starts_.push_back(0);
    size_ = 1;
    return;
  }
  const int block = BlockOf(index);
  std::vector<TElement*>& items = blocks_[block];
  items.insert(items.begin() + (index - starts_[block]), element);
  for (size_t later = block + 1; later < starts_.size(); ++later) ++starts_[later];
  ++size_;
  // At 512 elements the block becomes two of 256; a block starting at 0 gets a neighbour starting
  // at 256.
  if (static_cast<int>(items.size()) >= 2 * kBlockLength) {
    std::vector<TElement*> upper(items.begin() + kBlockLength, items.end());
    items.resize(kBlockLength);
    blocks_.insert(blocks_.begin() + block + 1, std::move(upper));
    starts_.insert(starts_.begin() + block + 1, starts_[block] + kBlockLength);
  }
}

void TRankedSequence::Clear() {
  blocks_.clear();
  starts_.clear();
  size_ = 0;
}

std::vector<TElement*> TRankedSequence::Elements() const {
  std::vector<TElement*> out;
  out.reserve(static_cast<size_t>(size_));
  for (const auto& items : blocks_) out.insert(out.end(), items.begin(), items.end());
  return out;
}

}  // namespace ulmar
