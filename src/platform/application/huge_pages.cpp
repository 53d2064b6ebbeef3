/*
 * Maps anonymous memory in aligned blocks of whole huge pages and counts the bytes held across the
 * process. A block must come back with its requested size, from which both the unmapping and the
 * count are worked out.
 */
#include "platform/application/huge_pages.h"

#include <sys/mman.h>

#include <atomic>
#include <cstdint>
#include <new>

namespace ulmar {

namespace {

std::atomic<size_t> mapped{0};

size_t Rounded(size_t size) { return (size + kHugePageSize - 1) / kHugePageSize * kHugePageSize; }

}  // namespace

void* MapHugePages(size_t size) {
  const size_t rounded = Rounded(size ? size : 1);
  // Larger by one page, so that an aligned block fits; the ends are cut off again.
  const size_t whole = rounded + kHugePageSize;
  void* at = mmap(nullptr, whole, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (at == MAP_FAILED) throw std::bad_alloc();
  const auto begin = reinterpret_cast<uintptr_t>(at);
  // A one-byte request maps 4 MiB: if that starts at 3 MiB, the block is 4 to 6 MiB and 1 MiB is
  // cut off at each end.
  const uintptr_t aligned = (begin + kHugePageSize - 1) & ~(kHugePageSize - 1);
  if (aligned > begin) munmap(at, aligned - begin);
  const uintptr_t tail = begin + whole - (aligned + rounded);
  if (tail) munmap(reinterpret_cast<void*>(aligned + rounded), tail);
  madvise(reinterpret_cast<void*>(aligned), rounded, MADV_HUGEPAGE);
  mapped += rounded;
  return reinterpret_cast<void*>(aligned);
}

void UnmapHugePages(void* block, size_t size) noexcept {
  if (!block) return;
  const size_t rounded = Rounded(size ? size : 1);
  munmap(block, rounded);
  mapped -= rounded;
}

size_t HugePagesMapped() { return mapped; }

}  // namespace ulmar
