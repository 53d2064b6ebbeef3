#include "model/core/element_handles.h"

#include <limits>
#include <unordered_map>

#include "model/classes/published_property.h"
#include "model/core/element.h"

namespace ulmar {
namespace {

// Handles start high so that small numbers (identifiers, counts, colours) never name an
// element by accident.
constexpr THandle kFirstHandle = 1 << 24;

struct HandleTable {
  std::unordered_map<THandle, TElement*> live;
  THandle next = kFirstHandle;
};

HandleTable& Table() {
  static HandleTable* table = new HandleTable;  // outlives every static element
  return *table;
}

}  // namespace

THandle RegisterLiveElement(TElement* element) {
  HandleTable& t = Table();
  for (;;) {
    THandle h = t.next;
    t.next = h == std::numeric_limits<THandle>::max() ? kFirstHandle : h + 1;
    if (t.live.emplace(h, element).second) return h;
  }
}

void UnregisterLiveElement(THandle handle) { Table().live.erase(handle); }

TElement* ElementByHandle(THandle handle) {
  if (handle == 0) return nullptr;
  const auto& live = Table().live;
  auto it = live.find(handle);
  return it == live.end() ? nullptr : it->second;
}

THandle HandleOf(const TElement* element) { return element ? element->Handle() : 0; }

size_t LiveElementCount() { return Table().live.size(); }

void ForEachLiveElement(const std::function<void(TElement&)>& visit) {
  for (auto& [handle, element] : Table().live) visit(*element);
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
