// The memory of elements: blocks for every size, aligned, apart from one another, and the
// blocks of freed elements serving later ones of their size.
#include "model/core/element_memory.h"

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "model_test_support.h"

namespace ulmar::test {
namespace {

using ElementMemory = ModelTest;

TEST_F(ElementMemory, BlocksOfEverySizeAreAlignedAndApart) {
  struct Block {
    void* at;
    size_t size;
  };
  std::vector<Block> blocks;
  for (size_t size : {1, 8, 16, 17, 40, 48, 200, 512, 513, 4096})
    for (int i = 0; i < 50; ++i) {
      void* at = detail::AllocateElementMemory(size);
      ASSERT_NE(at, nullptr);
      EXPECT_EQ(reinterpret_cast<uintptr_t>(at) % 16, 0u) << size;
      std::memset(at, static_cast<int>(blocks.size() & 0xFF), size);
      blocks.push_back({at, size});
    }
  // Each block still holds what was written into it: none overlaps another.
  for (size_t k = 0; k < blocks.size(); ++k) {
    const auto* bytes = static_cast<const unsigned char*>(blocks[k].at);
    for (size_t i = 0; i < blocks[k].size; ++i) ASSERT_EQ(bytes[i], k & 0xFF) << k;
  }
  for (const Block& b : blocks) detail::FreeElementMemory(b.at, b.size);
}

TEST_F(ElementMemory, ElementsMadeAfterOthersWereFreedLiveAndDieAsUsual) {
  std::set<THandle> handles;
  for (int round = 0; round < 3; ++round) {
    std::vector<ElementPtr<TEntity>> made;
    for (int i = 0; i < 1000; ++i) {
      made.emplace_back(New<TEntity>());
      made.back()->AddElement(New<TElement>());
      handles.insert(made.back()->Handle());
    }
    for (const auto& e : made) {
      EXPECT_EQ(ElementByHandle(e->Handle()), e.get());
      EXPECT_EQ(e->ElementsCount(), 1);
    }
  }
  EXPECT_EQ(handles.size(), 3000u);
}

#if !defined(__SANITIZE_ADDRESS__)
TEST_F(ElementMemory, AFreedBlockServesTheNextOfItsSize) {
  void* first = detail::AllocateElementMemory(40);
  detail::FreeElementMemory(first, 40);
  void* again = detail::AllocateElementMemory(33);  // the same size class of 48 bytes
  EXPECT_EQ(again, first);
  detail::FreeElementMemory(again, 33);
}
#endif

}  // namespace
}  // namespace ulmar::test
