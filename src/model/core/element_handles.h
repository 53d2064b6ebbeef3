#pragma once
// The table of live elements. Every element holds a 32-bit handle from its construction to
// its destruction; the handle is the text form of a reference to it (0 for none) and the
// base of weak references. A handle is not handed out again until the 31-bit counter has
// gone round, so a stale number names no element rather than a newer one.
#include <cstddef>
#include <cstdint>
#include <functional>

namespace ulmar {

class TElement;
using THandle = int32_t;

THandle RegisterLiveElement(TElement* element);
void UnregisterLiveElement(THandle handle);

// The slots of the table as ElementByHandle reads them (element_handles.cpp describes them).
namespace detail {
struct HandleSlot {
  THandle handle = 0;  // 0: free
  TElement* element = nullptr;
};
struct HandleSlots {
  const HandleSlot* entries = nullptr;  // none before the first element
  size_t mask = 0;
};
inline constinit HandleSlots handle_slots{};
}  // namespace detail

// The live element of the handle; none for 0 or a number that names no live element.
// Inline: every weak reference reads through it.
inline TElement* ElementByHandle(THandle handle) {
  const detail::HandleSlots& table = detail::handle_slots;
  if (handle <= 0 || !table.entries) return nullptr;
  const detail::HandleSlot& slot = table.entries[static_cast<size_t>(handle) & table.mask];
  return slot.handle == handle ? slot.element : nullptr;
}
THandle HandleOf(const TElement* element);  // 0 for none
size_t LiveElementCount();
// Every live element once, in no particular order; the visit creates and destroys none.
void ForEachLiveElement(const std::function<void(TElement&)>& visit);

// A reference that reads none once its target is destroyed.
template <class T>
class TWeakRef {
public:
  TWeakRef() = default;
  TWeakRef(T* target) : handle_(HandleOf(target)) {}  // NOLINT: a reference converts freely
  TWeakRef& operator=(T* target) {
    handle_ = HandleOf(target);
    return *this;
  }
  T* Get() const { return static_cast<T*>(ElementByHandle(handle_)); }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  THandle Handle() const { return handle_; }

private:
  THandle handle_ = 0;
};

}  // namespace ulmar
