#pragma once
// Memory of elements: small blocks from per-thread pools. A model holds hundreds of thousands
// of small elements (vertices, rectangles, branches, messages) made and freed in bursts;
// carving them from large chunks spares the general allocator's work per block and keeps
// elements made together close together. Freed blocks serve later elements of the same size
// class; the chunks are not given back. Address-sanitized builds use the general allocator,
// so that misuse of freed elements is still found.
#include <cstddef>

namespace ulmar::detail {

void* AllocateElementMemory(size_t size);
void FreeElementMemory(void* block, size_t size) noexcept;

}  // namespace ulmar::detail
