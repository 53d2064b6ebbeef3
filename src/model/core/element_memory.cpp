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

constexpr size_t kGrain = 16;  // the alignment that operator new gives
constexpr size_t kLargestPooled = 512;
constexpr size_t kClasses = kLargestPooled / kGrain;
constexpr size_t kChunk = 256 * 1024;

struct FreeBlock {
  FreeBlock* next;
};

// Trivial, so that a thread's first use costs no guard.
struct Pool {
  FreeBlock* free[kClasses];
  char* next;
  char* end;
};

thread_local Pool pool{};

size_t ClassOf(size_t size) { return (size + kGrain - 1) / kGrain - 1; }

}  // namespace

void* AllocateElementMemory(size_t size) {
  if (!kPooled || size == 0 || size > kLargestPooled) return ::operator new(size);
  Pool& p = pool;
  const size_t cls = ClassOf(size);
  if (FreeBlock* block = p.free[cls]) {
    p.free[cls] = block->next;
    return block;
  }
  const size_t rounded = (cls + 1) * kGrain;
  if (static_cast<size_t>(p.end - p.next) < rounded) {
    // The rest of the old chunk is left unused; a chunk lives as long as the program.
    p.next = static_cast<char*>(::operator new(kChunk));
    p.end = p.next + kChunk;
  }
  void* block = p.next;
  p.next += rounded;
  return block;
}

void FreeElementMemory(void* block, size_t size) noexcept {
  if (!block) return;
  if (!kPooled || size == 0 || size > kLargestPooled) {
    ::operator delete(block);
    return;
  }
  Pool& p = pool;
  const size_t cls = ClassOf(size);
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = p.free[cls];
  p.free[cls] = freed;
}

}  // namespace ulmar::detail
