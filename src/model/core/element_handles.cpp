#include "model/core/element_handles.h"

#include <limits>
#include <vector>

#include "model/classes/published_property.h"
#include "model/core/element.h"

namespace ulmar {
namespace {

// Handles start high so that small numbers (identifiers, counts, colours) never name an
// element by accident.
constexpr THandle kFirstHandle = 1 << 24;

// A slot vector addressed by the handle's low bits; the rest of the handle is the slot's
// generation. A slot keeps the whole handle it was given, so a stale or forged number finds
// another handle there (or none) and names no element. Handles come from one counter that
// skips the numbers whose slot is taken; at most half of the slots are ever taken, so the
// skips stay few. Growing keeps every live handle's slot distinct: two handles that differ
// in their low bits differ in more of them.
using Slot = detail::HandleSlot;

struct HandleTable {
  HandleTable() { Publish(); }

  std::vector<Slot> slots = std::vector<Slot>(1024);
  size_t live = 0;
  THandle next = kFirstHandle;

  size_t Mask() const { return slots.size() - 1; }
  Slot& SlotOf(THandle h) { return slots[static_cast<size_t>(h) & Mask()]; }

  void Grow() {
    std::vector<Slot> old(slots.size() * 2);
    old.swap(slots);
    for (const Slot& s : old)
      if (s.handle != 0) SlotOf(s.handle) = s;
    Publish();
  }
  // Where ElementByHandle reads the slots.
  void Publish() { detail::handle_slots = detail::HandleSlots{slots.data(), Mask()}; }
};

HandleTable& Table() {
  static HandleTable* table = new HandleTable;  // outlives every static element
  return *table;
}

}  // namespace

THandle RegisterLiveElement(TElement* element) {
  HandleTable& t = Table();
  if ((t.live + 1) * 2 > t.slots.size()) t.Grow();
  for (;;) {
    const THandle h = t.next;
    t.next = h == std::numeric_limits<THandle>::max() ? kFirstHandle : h + 1;
    Slot& slot = t.SlotOf(h);
    if (slot.handle != 0) continue;
    slot = Slot{h, element};
    ++t.live;
    return h;
  }
}

void UnregisterLiveElement(THandle handle) {
  if (handle <= 0) return;
  HandleTable& t = Table();
  Slot& slot = t.SlotOf(handle);
  if (slot.handle != handle) return;
  slot = Slot{};
  --t.live;
}

THandle HandleOf(const TElement* element) { return element ? element->Handle() : 0; }

size_t LiveElementCount() { return Table().live; }

void ForEachLiveElement(const std::function<void(TElement&)>& visit) {
  for (const Slot& slot : Table().slots)
    if (slot.handle != 0) visit(*slot.element);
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
