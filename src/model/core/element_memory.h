#pragma once
// Memory of elements: small blocks from per-thread pools. A model holds hundreds of thousands
// of small elements (vertices, rectangles, branches, messages) made and freed in bursts;
// carving them from large chunks spares the general allocator's work per block and keeps
// elements made together close together. Freed blocks serve later elements of the same size
// class; the chunks are not given back. Address-sanitized builds use the general allocator,
// so that misuse of freed elements is still found.
#include <cstddef>

namespace ulmar::detail {

// Whether small blocks come from pools: address-sanitized builds take every block from the
// general allocator, so that misuse of a freed one is still found.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

// Blocks of up to kLargest bytes in 16-byte size classes, carved from chunks; larger ones
// come from the general allocator. Freed blocks are handed out again in the order of their
// addresses once many were freed, so that elements made after a model was freed lie in
// memory in the order they were made, as on fresh chunks. Trivial, so that a thread's pool
// costs no guard on first use.
struct ElementPool {
  static constexpr size_t kGrain = 16;  // the alignment that operator new gives
  static constexpr size_t kLargest = 512;
  static constexpr size_t kChunk = 256 * 1024;

  void* Allocate(size_t size);
  void Free(void* block, size_t size) noexcept;
  // Gives every chunk back; the blocks carved from them are gone.
  void ReleaseChunks() noexcept;

  struct FreeBlock {
    FreeBlock* next;
  };
  static constexpr size_t kClasses = kLargest / kGrain;
  FreeBlock* free[kClasses];
  // Per class: blocks on the free list, and how many of them were freed since it was last
  // sorted (they lie on top of the sorted rest).
  size_t free_count[kClasses];
  size_t unsorted[kClasses];
  char* next;
  char* end;
  void* chunks;  // the newest chunk; each begins with the address of the one before
};

void* AllocateElementMemory(size_t size);
void FreeElementMemory(void* block, size_t size) noexcept;

}  // namespace ulmar::detail
