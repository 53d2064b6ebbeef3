#include "model/core/element_handles.h"

#include <cstdlib>
#include <limits>
#include <memory>
#include <new>

#include "model/classes/published_property.h"
#include "model/core/element.h"

namespace ulmar {
namespace {

// Handles start high so that small numbers (identifiers, counts, colours) never name an
// element by accident.
constexpr THandle kFirstHandle = 1 << 24;

// A slot vector addressed by the handle's low bits; the rest of the handle is the slot's
// generation. A slot holds its element only, whose own handle is the whole number it was
// given (a slot is a pointer wide: a large tree holds a million elements), so a stale or
// forged number finds another handle there (or none) and names no element. Handles come from one
// counter that skips the numbers whose slot is taken; at most half of the slots are ever taken, so
// the skips stay few. Growing keeps every live handle's slot distinct: two handles that differ in
// their low bits differ in more of them.
using Slot = TElement*;

// Zeroed by the system (calloc): a large table is not written once more before it is filled.
struct FreeSlots {
  void operator()(Slot* slots) const { std::free(slots); }
};
using Slots = std::unique_ptr<Slot[], FreeSlots>;

Slots NewSlots(size_t count) {
  auto* slots = static_cast<Slot*>(std::calloc(count, sizeof(Slot)));
  if (!slots) throw std::bad_alloc();
  return Slots(slots);
}

struct HandleTable {
  HandleTable() { Publish(); }

  size_t size = 1024;
  Slots slots = NewSlots(size);
  size_t live = 0;
  THandle next = kFirstHandle;

  size_t Mask() const { return size - 1; }
  Slot& SlotOf(THandle h) { return slots[static_cast<size_t>(h) & Mask()]; }

  void Grow() {
    Slots old = NewSlots(size * 2);
    old.swap(slots);
    const size_t old_size = size;
    size *= 2;
    for (size_t i = 0; i < old_size; ++i)
      if (old[i]) SlotOf(old[i]->Handle()) = old[i];
    Publish();
  }
  // Where ElementByHandle reads the slots.
  void Publish() { detail::handle_slots = detail::HandleSlots{slots.get(), Mask()}; }
};

HandleTable& Table() {
  static HandleTable* table = new HandleTable;  // outlives every static element
  return *table;
}

}  // namespace

THandle RegisterLiveElement(TElement* element) {
  HandleTable& t = Table();
  if ((t.live + 1) * 2 > t.size) t.Grow();
  for (;;) {
    const THandle h = t.next;
    t.next = h == std::numeric_limits<THandle>::max() ? kFirstHandle : h + 1;
    Slot& slot = t.SlotOf(h);
    if (slot) continue;
    slot = element;
    ++t.live;
    return h;
  }
}

void UnregisterLiveElement(THandle handle) {
  if (handle <= 0) return;
  HandleTable& t = Table();
  Slot& slot = t.SlotOf(handle);
  if (!slot || slot->Handle() != handle) return;
  slot = nullptr;
  --t.live;
}

THandle HandleOf(const TElement* element) { return element ? element->Handle() : 0; }

size_t LiveElementCount() { return Table().live; }

void ForEachLiveElement(const std::function<void(TElement&)>& visit) {
  const HandleTable& t = Table();
  for (size_t i = 0; i < t.size; ++i)
    if (t.slots[i]) visit(*t.slots[i]);
}

// The property records reach elements through these, so that the class records need
// nothing of the element core.
namespace detail {
const ClassInfo* ClassOfElement(const TElement& element) { return element.ClassType(); }
bool ClassInherits(const ClassInfo* cls, const ClassInfo* base) {
  return cls && cls->InheritsFrom(base);
}
TElement* ElementOfHandle(int32_t handle) { return ElementByHandle(handle); }
int32_t HandleOfElement(const TElement* element) { return HandleOf(element); }
}  // namespace detail

}  // namespace ulmar
