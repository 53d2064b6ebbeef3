#pragma once
// Memory of elements: small blocks from per-thread pools. A model holds hundreds of thousands
// of small elements (vertices, rectangles, branches, messages) made and freed in bursts;
// carving them from large chunks spares the general allocator's work per block and keeps
// elements made together close together. Freed blocks serve later elements of the same size
// class, and chunks that hold no element any more are carved again from their start; the
// chunks are not given back. Address-sanitized builds use the general allocator, so that
// misuse of freed elements is still found (the pools' own tests run in every build).
#include <cstddef>
#include <cstdint>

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
// come from the general allocator. Once many blocks were freed, the chunks of which the pool
// gave out no block that is still in use (those of a freed model) are carved again from
// their start, in the order of their addresses, and the other freed blocks are handed out
// again in the order of theirs: elements made after a model was freed lie in memory in the
// order they were made, of whatever size each is, as on fresh chunks. Trivial, so that a
// thread's pool costs no guard on first use.
struct ElementPool {
  static constexpr size_t kGrain = 16;  // the alignment that operator new gives
  static constexpr size_t kLargest = 512;
  static constexpr size_t kChunk = 256 * 1024;  // also the alignment of each chunk

  void* Allocate(size_t size);
  void Free(void* block, size_t size) noexcept;
  // Gives every chunk back; the blocks carved from them are gone.
  void ReleaseChunks() noexcept;

  struct FreeBlock {
    FreeBlock* next;
  };
  // At the start of each chunk.
  struct Chunk {
    Chunk* before;  // the chunk made before this one
    const ElementPool* owner;
    Chunk* next_empty;  // on the list of empty chunks
    // Blocks the owner gave out of the chunk and was not given back. A block another pool
    // frees stays counted: a chunk that may be on another pool's free list is never carved
    // again.
    uint32_t live;
  };
  static constexpr size_t kChunkHeader = (sizeof(Chunk) + kGrain - 1) / kGrain * kGrain;
  static Chunk* ChunkOf(const void* block) {
    return reinterpret_cast<Chunk*>(reinterpret_cast<uintptr_t>(block) & ~(kChunk - 1));
  }

  static constexpr size_t kClasses = kLargest / kGrain;
  FreeBlock* free[kClasses];
  // Per class: blocks on the free list, and how many of them were freed since it was last
  // sorted (they lie on top of the sorted rest).
  size_t free_count[kClasses];
  size_t unsorted[kClasses];
  size_t all_free;      // of every class
  size_t all_unsorted;  // of every class
  char* next;
  char* end;
  Chunk* current;  // the chunk carved now
  Chunk* chunks;   // the newest chunk
  Chunk* empty;    // empty chunks to carve, lowest address first

private:
  // As many blocks were freed since the last tidy as the lists hold by half.
  bool TidyDue() const { return all_free > 64 && all_unsorted * 2 >= all_free; }
  void SortClass(size_t cls);
  void Tidy();
  void NextChunk();
};

void* AllocateElementMemory(size_t size);
void FreeElementMemory(void* block, size_t size) noexcept;

}  // namespace ulmar::detail
