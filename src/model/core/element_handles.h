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
struct HandleSlots {
  TElement* const* entries = nullptr;  // none before the first element; null: a free slot
  size_t mask = 0;
};
inline constinit HandleSlots handle_slots{};
}  // namespace detail

// The live element of the handle; none for 0 or a number that names no live element.
// Inline: every weak reference reads through it. Defined in element.h, where the element's
// own handle, which tells whether the slot's element is the one named, can be read.
inline TElement* ElementByHandle(THandle handle);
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
