#include "geometry/index/notes_memory.h"

#include <bit>
#include <cstdint>
#include <new>

#include "model/core/element_memory.h"
#include "platform/application/huge_pages.h"

namespace ulmar::detail {

namespace {

constexpr std::align_val_t kLineAlignment{TNotesPool::kLine};
constexpr size_t kChunk = kHugePageSize;
// A chunk begins with its marks, one byte per line, in whole blocks of the largest size, so
// that every block after them is aligned to its own size and its buddy lies at the address
// with the size's bit flipped. The marks of the marks' own lines are never read: the first
// of them hold the address of the chunk before.
constexpr size_t kMarks = kChunk / TNotesPool::kLine;
static_assert(kMarks % TNotesPool::kLargest == 0);

size_t Lines(size_t size) { return (size + TNotesPool::kLine - 1) / TNotesPool::kLine; }

// A block from the general allocator, where the pool does not serve it.
void* GeneralBlock(size_t size) {
  return ::operator new(TNotesPool::BlockSize(size), kLineAlignment);
}
void FreeGeneralBlock(void* block) noexcept { ::operator delete(block, kLineAlignment); }

}  // namespace

TNotesPool::~TNotesPool() {
  while (chunks_) {
    void* before = *static_cast<void**>(chunks_);
    UnmapHugePages(chunks_, kChunk);
    chunks_ = before;
  }
}

int TNotesPool::OrderOf(size_t size) { return std::bit_width(Lines(size ? size : 1) - 1); }

size_t TNotesPool::BlockSize(size_t size) {
  if (size > kLargest) return Lines(size) * kLine;
  return OrderSize(OrderOf(size));
}

unsigned char& TNotesPool::Mark(const void* block) {
  const auto at = reinterpret_cast<uintptr_t>(block);
  auto* marks = reinterpret_cast<unsigned char*>(at & ~(kChunk - 1));
  return marks[(at & (kChunk - 1)) / kLine];
}

void TNotesPool::Push(void* block, int order) {
  auto* b = static_cast<FreeBlock*>(block);
  b->prev = nullptr;
  b->next = free_[order];
  if (b->next) b->next->prev = b;
  free_[order] = b;
  Mark(b) = static_cast<unsigned char>(order + 1);
  free_bytes_ += OrderSize(order);
}

void TNotesPool::Unlink(FreeBlock* b, int order) {
  if (b->prev)
    b->prev->next = b->next;
  else
    free_[order] = b->next;
  if (b->next) b->next->prev = b->prev;
  Mark(b) = 0;
  free_bytes_ -= OrderSize(order);
}

void* TNotesPool::TakeLargest() {
  if (next_ == end_) {
    // A fresh mapping is zeroed: every mark says "not free".
    auto* chunk = static_cast<char*>(MapHugePages(kChunk));
    *reinterpret_cast<void**>(chunk) = chunks_;
    chunks_ = chunk;
    next_ = chunk + kMarks;
    end_ = chunk + kChunk;
  }
  void* block = next_;
  next_ += kLargest;
  carved_ += kLargest;
  return block;
}

void* TNotesPool::Allocate(size_t size) {
  if (size > kLargest) return GeneralBlock(size);
  const int order = OrderOf(size);
  std::lock_guard<std::mutex> hold(lock_);
  int from = order;
  while (from < kOrders && !free_[from]) ++from;
  void* block = nullptr;
  if (from < kOrders) {
    block = free_[from];
    Unlink(free_[from], from);
  } else {
    from = kOrders - 1;
    block = TakeLargest();
  }
  // The upper halves of a larger block go to the smaller lists.
  while (from > order) {
    --from;
    Push(static_cast<char*>(block) + OrderSize(from), from);
  }
  return block;
}

void TNotesPool::Free(void* block, size_t size) noexcept {
  if (!block) return;
  if (size > kLargest) {
    FreeGeneralBlock(block);
    return;
  }
  int order = OrderOf(size);
  std::lock_guard<std::mutex> hold(lock_);
  auto at = reinterpret_cast<uintptr_t>(block);
  while (order < kOrders - 1) {
    const uintptr_t buddy = at ^ OrderSize(order);
    if (Mark(reinterpret_cast<void*>(buddy)) != order + 1) break;
    Unlink(reinterpret_cast<FreeBlock*>(buddy), order);
    at &= ~OrderSize(order);
    ++order;
  }
  Push(reinterpret_cast<void*>(at), order);
}

namespace {

TNotesPool& SharedPool() {
  static TNotesPool* pool = new TNotesPool;
  return *pool;
}

}  // namespace

void* AllocateNotesMemory(size_t size) {
  if (!kPooled) return GeneralBlock(size);
  return SharedPool().Allocate(size);
}

void FreeNotesMemory(void* block, size_t size) noexcept {
  if (!kPooled) {
    FreeGeneralBlock(block);
    return;
  }
  SharedPool().Free(block, size);
}

}  // namespace ulmar::detail
