#pragma once
// The memory of quad-tree notes. A query passes from one node's notes to another's all over
// a large tree; on small pages nearly every such step would first wait for the translation
// of its address. So notes live in chunks of huge pages, in blocks of a power of two of cache
// lines (up to 4 KiB) kept by the buddy method: a freed block merges with its free buddy,
// so that the room of leaves that grew or split serves blocks of any size again. Larger
// blocks (leaves of many coincident elements) come from the general allocator.
#include <cstddef>
#include <mutex>

namespace ulmar::detail {

class TNotesPool {
public:
  static constexpr size_t kLine = 64;
  static constexpr int kOrders = 7;  // 64 B .. 4 KiB
  static constexpr size_t kLargest = kLine << (kOrders - 1);

  // The bytes of the block that a request of `size` bytes gets: a power of two of cache
  // lines up to kLargest, whole cache lines beyond. Room that grows by doubling fills its
  // blocks.
  static size_t BlockSize(size_t size);

  TNotesPool() = default;
  TNotesPool(const TNotesPool&) = delete;
  TNotesPool& operator=(const TNotesPool&) = delete;
  // Gives back every chunk: the blocks carved from them are gone.
  ~TNotesPool();
  // A block of BlockSize(size) bytes aligned to a cache line; throws std::bad_alloc.
  void* Allocate(size_t size);
  // Gives back a block of Allocate of the same size.
  void Free(void* block, size_t size) noexcept;
  // The bytes taken from chunks so far and the bytes of those on the free lists.
  size_t CarvedBytes() const { return carved_; }
  size_t FreeBytes() const { return free_bytes_; }

private:
  struct FreeBlock {
    FreeBlock* next;
    FreeBlock* prev;
  };
  static int OrderOf(size_t size);
  static size_t OrderSize(int order) { return kLine << order; }
  // The byte that the block's chunk keeps for the block's first line: its order + 1 while a
  // free block starts there, else 0.
  static unsigned char& Mark(const void* block);
  void Push(void* block, int order);
  void Unlink(FreeBlock* block, int order);
  void* TakeLargest();

  std::mutex lock_;
  FreeBlock* free_[kOrders] = {};
  char* next_ = nullptr;  // the rest of the newest chunk, in blocks of kLargest
  char* end_ = nullptr;
  void* chunks_ = nullptr;  // the newest chunk; each keeps the address of the one before
  size_t carved_ = 0;
  size_t free_bytes_ = 0;
};

// The notes of every tree: from one shared pool (never destroyed, as trees may outlive
// statics), or from the general allocator in address-sanitized builds, so that misuse of
// freed notes is still found.
void* AllocateNotesMemory(size_t size);
void FreeNotesMemory(void* block, size_t size) noexcept;

}  // namespace ulmar::detail
