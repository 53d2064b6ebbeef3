// The memory of elements: blocks for every size, aligned, apart from one another, and the
// blocks of freed elements serving later ones of their size class.
#include "model/core/element_memory.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <set>
#include <vector>

#include "model_test_support.h"

namespace ulmar::test {
namespace {

using ElementMemory = ModelTest;

struct Block {
  void* at;
  size_t size;
};

// Blocks of every size, 50 each (`many_48` of 48 bytes), each filled with its own byte:
// aligned, and none overlapping another, as each still holds what was written into it.
std::vector<Block> AllocateApart(const std::function<void*(size_t)>& allocate, size_t many_48) {
  std::vector<Block> blocks;
  for (size_t size : {1, 8, 16, 17, 40, 48, 200, 512, 513, 4096})
    for (size_t i = 0; i < (size == 48 ? many_48 : 50); ++i) {
      void* at = allocate(size);
      EXPECT_NE(at, nullptr);
      if (!at) return blocks;
      EXPECT_EQ(reinterpret_cast<uintptr_t>(at) % 16, 0u) << size;
      std::memset(at, static_cast<int>(blocks.size() & 0xFF), size);
      blocks.push_back({at, size});
    }
  for (size_t k = 0; k < blocks.size(); ++k) {
    const auto* bytes = static_cast<const unsigned char*>(blocks[k].at);
    for (size_t i = 0; i < blocks[k].size; ++i) EXPECT_EQ(bytes[i], k & 0xFF) << k;
  }
  return blocks;
}

// A pool of its own, so that the pool is tried in every build (the elements' own pools
// are left out of address-sanitized ones).
TEST(ElementPoolTest, BlocksOfEverySizeAreAlignedApartAndReused) {
  detail::ElementPool pool{};
  // Enough 48-byte blocks to fill more than one chunk.
  const std::vector<Block> blocks = AllocateApart([&](size_t size) { return pool.Allocate(size); },
                                                  detail::ElementPool::kChunk / 48 + 10);
  ASSERT_GT(blocks.size(), 50u);
  // A freed block serves the next of its size class, last freed first.
  pool.Free(blocks[0].at, 1);
  pool.Free(blocks[50].at, 8);
  EXPECT_EQ(pool.Allocate(16), blocks[50].at);
  EXPECT_EQ(pool.Allocate(9), blocks[0].at);
  void* first = pool.Allocate(40);
  pool.Free(first, 40);
  EXPECT_EQ(pool.Allocate(33), first);  // the size class of 48 bytes
  // Blocks beyond the largest class come from the general allocator.
  for (const Block& b : blocks)
    if (b.size > detail::ElementPool::kLargest) pool.Free(b.at, b.size);
  pool.ReleaseChunks();
}

// Blocks freed in any order come back in the order of their addresses once many were freed,
// as fresh blocks come, within one chunk and across chunks wherever they were mapped; a few
// freed ones come back last freed first.
TEST(ElementPoolTest, ManyFreedBlocksComeBackInTheOrderOfTheirAddresses) {
  for (const int count : {65, 5000, 40000}) {
    detail::ElementPool pool{};
    std::vector<void*> blocks;
    for (int i = 0; i < count; ++i) blocks.push_back(pool.Allocate(48));
    std::mt19937 random(9);
    std::shuffle(blocks.begin(), blocks.end(), random);
    for (void* b : blocks) pool.Free(b, 48);
    std::vector<void*> again;
    for (size_t i = 0; i < blocks.size(); ++i) again.push_back(pool.Allocate(40));
    std::sort(blocks.begin(), blocks.end());
    EXPECT_EQ(again, blocks) << count;
    pool.Free(again[7], 48);
    pool.Free(again[3], 48);
    EXPECT_EQ(pool.Allocate(48), again[3]);
    EXPECT_EQ(pool.Allocate(48), again[7]);
    pool.ReleaseChunks();
  }
}

TEST_F(ElementMemory, BlocksOfEverySizeAreAlignedAndApart) {
  for (const Block& b : AllocateApart(detail::AllocateElementMemory, 50))
    detail::FreeElementMemory(b.at, b.size);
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

}  // namespace
}  // namespace ulmar::test
