#include "model/core/element_memory.h"

#include <new>

namespace ulmar::detail {
namespace {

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

size_t ClassOf(size_t size) { return (size + ElementPool::kGrain - 1) / ElementPool::kGrain - 1; }

thread_local ElementPool pool{};

}  // namespace

void* ElementPool::Allocate(size_t size) {
  if (size == 0 || size > kLargest) return ::operator new(size);
  const size_t cls = ClassOf(size);
  if (FreeBlock* block = free[cls]) {
    free[cls] = block->next;
    return block;
  }
  const size_t rounded = (cls + 1) * kGrain;
  if (static_cast<size_t>(end - next) < rounded) {
    // The rest of the old chunk is left unused.
    auto* chunk = static_cast<char*>(::operator new(kChunk));
    *reinterpret_cast<void**>(chunk) = chunks;
    chunks = chunk;
    next = chunk + kGrain;
    end = chunk + kChunk;
  }
  void* block = next;
  next += rounded;
  return block;
}

void ElementPool::Free(void* block, size_t size) noexcept {
  if (!block) return;
  if (size == 0 || size > kLargest) {
    ::operator delete(block);
    return;
  }
  auto* freed = static_cast<FreeBlock*>(block);
  const size_t cls = ClassOf(size);
  freed->next = free[cls];
  free[cls] = freed;
}

void ElementPool::ReleaseChunks() noexcept {
  while (chunks) {
    void* before = *static_cast<void**>(chunks);
    ::operator delete(chunks);
    chunks = before;
  }
  *this = ElementPool{};
}

void* AllocateElementMemory(size_t size) {
  return kPooled ? pool.Allocate(size) : ::operator new(size);
}

void FreeElementMemory(void* block, size_t size) noexcept {
  if (kPooled)
    pool.Free(block, size);
  else
    ::operator delete(block);
}

}  // namespace ulmar::detail
