#pragma once
// A sequence of element references that reads and inserts at any index cheaply however
// long it grows, so that a list built by inserting each element at a bisected position
// stays fast (a single array moves half the list on every insert). The elements lie in
// blocks of bounded length; an index is found through the blocks' first indexes.
#include <vector>

namespace ulmar {

class TElement;

class TRankedSequence {
public:
  int Size() const { return size_; }
  // 0 <= index < Size().
  TElement* At(int index) const;
  // 0 <= index <= Size(); the element then stands at index.
  void Insert(int index, TElement* element);
  void Clear();
  // The elements in sequence order.
  std::vector<TElement*> Elements() const;

private:
  static constexpr int kBlockLength = 256;  // a block is split when it doubles

  int BlockOf(int index) const;  // the block that holds (or ends just before) index

  std::vector<std::vector<TElement*>> blocks_;
  std::vector<int> starts_;  // the index of each block's first element
  int size_ = 0;
};

}  // namespace ulmar
