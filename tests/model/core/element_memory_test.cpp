// The memory of elements: blocks for every size, aligned, apart from one another, and the
// blocks of freed elements serving later ones of their size class.
#include "model/core/element_memory.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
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

// The start of the chunk a block was carved from.
uintptr_t ChunkStart(const void* block) {
  return reinterpret_cast<uintptr_t>(block) & ~(detail::ElementPool::kChunk - 1);
}

// Blocks freed in any order, all of them (a freed model): the chunks come back as fresh ones,
// carved from their start in the order of their addresses, and no new chunk is made while
// they last; a few freed ones come back last freed first.
TEST(ElementPoolTest, AllBlocksFreedComeBackAsFreshChunksInTheOrderOfTheirAddresses) {
  for (const int count : {65, 5000, 40000}) {
    SCOPED_TRACE(count);
    detail::ElementPool pool{};
    std::vector<void*> blocks;
    for (int i = 0; i < count; ++i) blocks.push_back(pool.Allocate(48));
    std::set<uintptr_t> chunks;
    for (void* b : blocks) chunks.insert(ChunkStart(b));
    std::mt19937 random(9);
    std::shuffle(blocks.begin(), blocks.end(), random);
    for (void* b : blocks) pool.Free(b, 48);
    std::vector<void*> again;
    for (size_t i = 0; i < blocks.size(); ++i) again.push_back(pool.Allocate(40));
    EXPECT_EQ(ChunkStart(again.front()), *chunks.begin());
    EXPECT_EQ(reinterpret_cast<uintptr_t>(again.front()) % detail::ElementPool::kChunk,
              detail::ElementPool::kChunkHeader)
        << "carved from the start of the lowest chunk";
    for (size_t i = 1; i < again.size(); ++i)
      ASSERT_GE(static_cast<char*>(again[i]) - static_cast<char*>(again[i - 1]), 48) << i;
    for (void* b : again) ASSERT_EQ(chunks.count(ChunkStart(b)), 1u) << "no new chunk";
    pool.Free(again[7], 48);
    pool.Free(again[3], 48);
    EXPECT_EQ(pool.Allocate(48), again[3]);
    EXPECT_EQ(pool.Allocate(48), again[7]);
    pool.ReleaseChunks();
  }
}

// Blocks of several sizes made in turn, freed, and made in turn again lie in memory in the
// order they were made, whatever their size, as on fresh chunks.
TEST(ElementPoolTest, BlocksOfSeveralSizesMadeAfterAFreedModelLieInTheOrderTheyWereMade) {
  detail::ElementPool pool{};
  const size_t sizes[] = {16, 48, 200, 32};
  std::vector<std::pair<void*, size_t>> first;
  for (int i = 0; i < 20000; ++i) first.emplace_back(pool.Allocate(sizes[i % 4]), sizes[i % 4]);
  for (const auto& [b, size] : first) pool.Free(b, size);
  std::vector<char*> again;
  for (int i = 0; i < 20000; ++i) again.push_back(static_cast<char*>(pool.Allocate(sizes[i % 4])));
  size_t ascending = 0;
  for (size_t i = 1; i < again.size(); ++i)
    if (again[i] > again[i - 1] && again[i] - again[i - 1] <= 256) ++ascending;
  // Only the step from one chunk to the next leaves the order.
  EXPECT_GT(ascending, again.size() - 40);
  pool.ReleaseChunks();
}

// A chunk that still gives out a block, or one of whose blocks another pool freed (and may
// hand out again), is never carved again: no new block lies over those blocks, which keep
// what was written into them.
TEST(ElementPoolTest, AChunkWithABlockInUseOrAnotherPoolsIsNotCarvedAgain) {
  detail::ElementPool pool{};
  detail::ElementPool other{};
  std::vector<void*> blocks;
  for (int i = 0; i < 20000; ++i) blocks.push_back(pool.Allocate(48));
  void* kept = blocks[10];     // in use
  void* lent = blocks[12000];  // freed through the other pool
  std::memset(kept, 0x5A, 48);
  other.Free(lent, 48);
  for (void* b : blocks)
    if (b != kept && b != lent) pool.Free(b, 48);
  std::vector<void*> again;
  for (int i = 0; i < 40000; ++i) again.push_back(pool.Allocate(48));
  const auto over = [](void* a, void* b) {
    return std::abs(static_cast<char*>(a) - static_cast<char*>(b)) < 48;
  };
  for (void* b : again) {
    ASSERT_FALSE(over(b, kept));
    ASSERT_FALSE(over(b, lent));
  }
  for (int i = 0; i < 48; ++i) EXPECT_EQ(static_cast<unsigned char*>(kept)[i], 0x5A);
  EXPECT_EQ(other.Allocate(48), lent);
  other.ReleaseChunks();
  pool.ReleaseChunks();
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
