// The memory of quad-tree notes: blocks sized in powers of two of cache lines, aligned, apart
// from one another, and freed blocks halved for smaller ones and merged back with their
// buddies, so that the room of freed notes serves blocks of any size; a pool's chunks go back
// with it.
#include "geometry/index/notes_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "platform/application/huge_pages.h"

namespace ulmar::detail {
namespace {

TEST(NotesMemory, BlocksArePowersOfTwoOfLinesUpToTheLargest) {
  struct Case {
    size_t asked, block;
  } cases[] = {{0, 64},      {1, 64},      {64, 64},     {65, 128},   {160, 256},
               {1056, 2048}, {4096, 4096}, {4097, 4160}, {9000, 9024}};
  for (const Case& c : cases) EXPECT_EQ(TNotesPool::BlockSize(c.asked), c.block) << c.asked;
}

struct Held {
  unsigned char* at;
  size_t size;
  unsigned char fill;
};

// Every block still holds its own bytes: none was handed out twice.
void ExpectIntact(const std::vector<Held>& held) {
  for (const Held& h : held)
    for (size_t i = 0; i < h.size; i += 61) ASSERT_EQ(h.at[i], h.fill) << h.size;
}

TEST(NotesMemory, RandomBlocksStayApartAndAllMergeBackWhenFreed) {
  const size_t mapped = HugePagesMapped();
  auto pool_at = std::make_unique<TNotesPool>();
  TNotesPool& pool = *pool_at;
  std::mt19937_64 rng(18);
  std::vector<Held> held;
  for (int step = 0; step < 20000; ++step) {
    if (!held.empty() && rng() % 5 < 2) {
      const size_t k = rng() % held.size();
      pool.Free(held[k].at, held[k].size);
      held[k] = held.back();
      held.pop_back();
      continue;
    }
    const size_t size = 1 + rng() % (rng() % 8 == 0 ? 6000 : 1100);
    auto* at = static_cast<unsigned char*>(pool.Allocate(size));
    ASSERT_EQ(reinterpret_cast<uintptr_t>(at) % 64, 0u) << size;
    const auto fill = static_cast<unsigned char>(step);
    std::memset(at, fill, TNotesPool::BlockSize(size));
    held.push_back({at, TNotesPool::BlockSize(size), fill});
    if (step % 1000 == 0) ExpectIntact(held);
  }
  ExpectIntact(held);
  for (const Held& h : held) pool.Free(h.at, h.size);
  // Everything carved is free again, in blocks of the largest size: as many of those are
  // served without carving more.
  const size_t carved = pool.CarvedBytes();
  EXPECT_GT(carved, 0u);
  EXPECT_EQ(pool.FreeBytes(), carved);
  std::vector<void*> largest;
  for (size_t i = 0; i < carved / TNotesPool::kLargest; ++i)
    largest.push_back(pool.Allocate(TNotesPool::kLargest));
  EXPECT_EQ(pool.CarvedBytes(), carved);
  EXPECT_EQ(pool.FreeBytes(), 0u);
  for (void* at : largest) pool.Free(at, TNotesPool::kLargest);
  // The pool's chunks go back with it.
  EXPECT_GT(HugePagesMapped(), mapped);
  pool_at.reset();
  EXPECT_EQ(HugePagesMapped(), mapped);
}

TEST(NotesMemory, TheRoomOfALeafThatSplitServesItsQuartersAndComesBackWhole) {
  TNotesPool pool;
  void* grown = pool.Allocate(2048);
  const size_t carved = pool.CarvedBytes();
  pool.Free(grown, 2048);
  // Four small blocks and a larger one come out of the freed room.
  std::vector<void*> quarters;
  for (int i = 0; i < 4; ++i) quarters.push_back(pool.Allocate(100));
  void* inner = pool.Allocate(256);
  EXPECT_EQ(pool.CarvedBytes(), carved);
  for (void* q : quarters) pool.Free(q, 100);
  pool.Free(inner, 256);
  // Merged back: the whole room serves one block again.
  void* again = pool.Allocate(TNotesPool::kLargest);
  EXPECT_EQ(pool.CarvedBytes(), carved);
  pool.Free(again, TNotesPool::kLargest);
}

}  // namespace
}  // namespace ulmar::detail
