#pragma once
// Memory mapped in blocks that the system is asked to back with huge pages. An index walked
// at random over hundreds of megabytes touches a new page at nearly every step; with small
// pages most of such a walk waits for address translation.
#include <cstddef>
#include <memory>

namespace ulmar {

constexpr size_t kHugePageSize = size_t{2} << 20;

// `size` bytes, rounded up to whole huge pages and aligned to one, zeroed; throws
// std::bad_alloc when the system has no room. Without huge pages the block is one of small
// pages, as the advice is only advice.
void* MapHugePages(size_t size);
// Gives back a block from MapHugePages of the same size.
void UnmapHugePages(void* block, size_t size) noexcept;
// The bytes mapped by MapHugePages and not given back, which the heap's own figures leave
// out.
size_t HugePagesMapped();

// For containers read at random positions: arrays of half a huge page or more are mapped
// on huge pages, smaller ones come from the general allocator.
template <class T>
struct THugePageAllocator {
  using value_type = T;
  THugePageAllocator() = default;
  template <class U>
  THugePageAllocator(const THugePageAllocator<U>&) {}
  T* allocate(size_t n) {
    if (Mapped(n)) return static_cast<T*>(MapHugePages(n * sizeof(T)));
    return std::allocator<T>().allocate(n);
  }
  void deallocate(T* p, size_t n) noexcept {
    if (Mapped(n))
      UnmapHugePages(p, n * sizeof(T));
    else
      std::allocator<T>().deallocate(p, n);
  }
  static bool Mapped(size_t n) { return n * sizeof(T) >= kHugePageSize / 2; }
  template <class U>
  bool operator==(const THugePageAllocator<U>&) const {
    return true;
  }
};

}  // namespace ulmar
