/*
 * Keeps one process-wide stack of running scripts, pushed and popped by the scope objects, and
 * answers whether an element is one of them or owns one by climbing the owners of each.
 */
#include "script/line/running_scripts.h"

#include <set>
#include <vector>

#include "model/core/entity.h"
#include "model/world/world.h"

namespace ulmar {
namespace {

std::vector<TElement*>& Runs() {
  static std::vector<TElement*> runs;
  return runs;
}

// Whether `target` is `start` or one of its owners at any depth.
bool OnOwnerChain(TElement* start, TElement* target) {
  // An element can have several owners, so the same one may be reached twice; the set visits it
  // once and ends the climb even on a ring of owners.
  std::set<TElement*> seen;
  std::vector<TElement*> pending{start};
  while (!pending.empty()) {
    TElement* at = pending.back();
    pending.pop_back();
    if (at == target) return true;
    if (!seen.insert(at).second) continue;
    const int count = at->GetOwnersCount();
    for (int i = 0; i < count; ++i)
      if (TEntity* owner = at->GetOwnerEntity(i)) pending.push_back(owner);
  }
  return false;
}

}  // namespace

RunningScript::RunningScript(TElement* script) { Runs().push_back(script); }

// Removes the last entry, whichever it is, so scopes must end in the reverse order of their start.
RunningScript::~RunningScript() { Runs().pop_back(); }

bool CarriesARun(TElement* element) {
  if (!element) return false;
  if (element == World) return true;
  for (TElement* script : Runs())
    if (OnOwnerChain(script, element)) return true;
  return false;
}

}  // namespace ulmar
