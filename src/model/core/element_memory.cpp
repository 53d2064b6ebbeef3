#include "model/core/element_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <new>
#include <utility>
#include <vector>

namespace ulmar::detail {
namespace {

size_t ClassOf(size_t size) { return (size + ElementPool::kGrain - 1) / ElementPool::kGrain - 1; }

thread_local ElementPool pool{};

using FreeBlock = ElementPool::FreeBlock;

// A chunk's pages are made at once: a large tree made in one go otherwise takes a fault on
// every page it touches first, which costs more than making the tree's elements. Only
// advice: a kernel without it faults page by page as before.
void PopulateChunk(char* chunk) {
  const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const uintptr_t from = (reinterpret_cast<uintptr_t>(chunk) + page - 1) / page * page;
  const uintptr_t to = (reinterpret_cast<uintptr_t>(chunk) + ElementPool::kChunk) / page * page;
#ifdef MADV_POPULATE_WRITE
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#endif
}

// The list in ascending order of addresses. The addresses are sorted apart from the blocks,
// by their offsets from the lowest in grains, a digit of 11 bits at a time (a list of a
// freed model holds hundreds of thousands of blocks, which a comparison sort takes ten times
// as long over); the blocks are then linked in one pass through memory in order.
FreeBlock* SortByAddress(FreeBlock* list) {
  static thread_local std::vector<uintptr_t> keys, sorted;
  keys.clear();
  uintptr_t low = UINTPTR_MAX, high = 0;
  for (FreeBlock* b = list; b; b = b->next) {
    const auto at = reinterpret_cast<uintptr_t>(b);
    keys.push_back(at);
    low = std::min(low, at);
    high = std::max(high, at);
  }
  constexpr int kDigit = 11;
  constexpr size_t kRadix = size_t{1} << kDigit;
  const uintptr_t span = (high - low) / ElementPool::kGrain;
  sorted.resize(keys.size());
  for (int shift = 0; shift < 64 && (span >> shift) != 0; shift += kDigit) {
    size_t counts[kRadix] = {};
    const auto digit = [&](uintptr_t at) {
      return ((at - low) / ElementPool::kGrain >> shift) & (kRadix - 1);
    };
    for (uintptr_t at : keys) ++counts[digit(at)];
    size_t sum = 0;
    for (size_t& c : counts) sum += std::exchange(c, sum);
    for (uintptr_t at : keys) sorted[counts[digit(at)]++] = at;
    keys.swap(sorted);
  }
  for (size_t i = 0; i + 1 < keys.size(); ++i)
    reinterpret_cast<FreeBlock*>(keys[i])->next = reinterpret_cast<FreeBlock*>(keys[i + 1]);
  reinterpret_cast<FreeBlock*>(keys.back())->next = nullptr;
  auto* first = reinterpret_cast<FreeBlock*>(keys.front());
  // The room of a sort of a freed large model is not kept for the next one.
  constexpr size_t kKept = size_t{1} << 20;
  if (keys.capacity() > kKept) {
    keys = {};
    sorted = {};
  }
  return first;
}

}  // namespace

void* ElementPool::Allocate(size_t size) {
  if (size == 0 || size > kLargest) return ::operator new(size);
  const size_t cls = ClassOf(size);
  if (free[cls]) {
    // When as many blocks were freed since as the lists hold by half (a model was freed),
    // its chunks are taken off the lists to be carved again; else a long list of the class
    // is sorted once as many of its blocks were freed since as it holds by half. Each free
    // pays for its share. A short list, as blocks freed and made in turn keep it, is taken
    // as it stands.
    if (TidyDue())
      Tidy();
    else if (free_count[cls] > 64 && unsorted[cls] * 2 >= free_count[cls])
      SortClass(cls);
  }
  if (FreeBlock* block = free[cls]) {
    free[cls] = block->next;
    --free_count[cls];
    --all_free;
    // Blocks freed since the sort lie on top of the sorted rest, so the block taken is one
    // of them while there are any: a block freed and made again in turn (as messages are)
    // leaves the list as sorted as it was.
    if (unsorted[cls] > 0) {
      --unsorted[cls];
      --all_unsorted;
    }
    if (Chunk* chunk = ChunkOf(block); chunk->owner == this) ++chunk->live;
    return block;
  }
  const size_t rounded = (cls + 1) * kGrain;
  // The rest of the old chunk is left unused.
  if (static_cast<size_t>(end - next) < rounded) NextChunk();
  void* block = next;
  next += rounded;
  ++current->live;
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
  ++free_count[cls];
  ++unsorted[cls];
  ++all_free;
  ++all_unsorted;
  if (Chunk* chunk = ChunkOf(block); chunk->owner == this) --chunk->live;
}

void ElementPool::SortClass(size_t cls) {
  free[cls] = SortByAddress(free[cls]);
  all_unsorted -= unsorted[cls];
  unsorted[cls] = 0;
}

// Every block on the lists of a chunk of this pool that gives out no block is on this
// pool's lists: it is taken off them, and the chunk is carved again. The rest is sorted.
void ElementPool::Tidy() {
  static thread_local std::vector<Chunk*> emptied;
  emptied.clear();
  const auto is_empty = [this](const Chunk* chunk) {
    return chunk->owner == this && chunk->live == 0;
  };
  all_free = 0;
  for (size_t cls = 0; cls < kClasses; ++cls) {
    FreeBlock* kept = nullptr;
    size_t count = 0;
    for (FreeBlock* b = free[cls]; b;) {
      FreeBlock* following = b->next;
      Chunk* chunk = ChunkOf(b);
      if (is_empty(chunk)) {
        if (chunk->next_empty != chunk) {  // not marked yet
          chunk->next_empty = chunk;
          emptied.push_back(chunk);
        }
      } else {
        b->next = kept;
        kept = b;
        ++count;
      }
      b = following;
    }
    free[cls] = count > 0 ? SortByAddress(kept) : nullptr;
    free_count[cls] = count;
    unsorted[cls] = 0;
    all_free += count;
  }
  all_unsorted = 0;
  // The chunk carved now starts again too when all of it came back.
  if (current && is_empty(current)) {
    if (current->next_empty != current) emptied.push_back(current);
    current = nullptr;
    next = end = nullptr;
  }
  for (Chunk* chunk = empty; chunk; chunk = chunk->next_empty) emptied.push_back(chunk);
  std::sort(emptied.begin(), emptied.end(), std::greater<>());
  empty = nullptr;
  for (Chunk* chunk : emptied) {
    chunk->next_empty = empty;
    empty = chunk;
  }
}

void ElementPool::NextChunk() {
  // Chunks a freed model left are carved before a new one is made.
  if (!empty && TidyDue()) Tidy();
  Chunk* chunk = empty;
  if (chunk) {
    empty = chunk->next_empty;
  } else {
    chunk = static_cast<Chunk*>(::operator new (kChunk, std::align_val_t{kChunk}));
    PopulateChunk(reinterpret_cast<char*>(chunk));
    chunk->before = chunks;
    chunk->owner = this;
    chunks = chunk;
  }
  chunk->next_empty = nullptr;
  chunk->live = 0;
  current = chunk;
  next = reinterpret_cast<char*>(chunk) + kChunkHeader;
  end = reinterpret_cast<char*>(chunk) + kChunk;
}

void ElementPool::ReleaseChunks() noexcept {
  while (chunks) {
    Chunk* before = chunks->before;
    ::operator delete (chunks, std::align_val_t{kChunk});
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
