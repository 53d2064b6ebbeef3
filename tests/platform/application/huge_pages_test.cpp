// Blocks mapped for huge pages: aligned to a huge page, zeroed, counted while mapped, and the
// allocator for containers that maps only large arrays so.
#include "platform/application/huge_pages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace ulmar {
namespace {

TEST(HugePages, BlocksAreAlignedZeroedAndCountedWhileMapped) {
  const size_t before = HugePagesMapped();
  struct Case {
    size_t asked, mapped;
  } cases[] = {
      {1, kHugePageSize}, {kHugePageSize, kHugePageSize}, {kHugePageSize + 1, 2 * kHugePageSize}};
  for (const Case& c : cases) {
    auto* block = static_cast<unsigned char*>(MapHugePages(c.asked));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % kHugePageSize, 0u) << c.asked;
    EXPECT_EQ(HugePagesMapped(), before + c.mapped) << c.asked;
    // Zeroed and writable to the last byte of what was asked for.
    EXPECT_EQ(block[0], 0);
    EXPECT_EQ(block[c.asked - 1], 0);
    std::memset(block, 0xA5, c.asked);
    EXPECT_EQ(block[c.asked - 1], 0xA5);
    UnmapHugePages(block, c.asked);
    EXPECT_EQ(HugePagesMapped(), before) << c.asked;
  }
}

TEST(HugePages, TheAllocatorMapsOnlyLargeArrays) {
  const size_t before = HugePagesMapped();
  {
    std::vector<uint64_t, THugePageAllocator<uint64_t>> small(100, 7);
    EXPECT_EQ(HugePagesMapped(), before);
    std::vector<uint64_t, THugePageAllocator<uint64_t>> large(kHugePageSize / 8, 7);
    EXPECT_EQ(HugePagesMapped(), before + kHugePageSize);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(large.data()) % kHugePageSize, 0u);
    EXPECT_EQ(large.back() + small.back(), 14u);
  }
  EXPECT_EQ(HugePagesMapped(), before);
}

}  // namespace
}  // namespace ulmar
