/*
 * Cleans up after a load, working on handles so that an element freed along with another is simply
 * not found any more. FreeUnheldElements removes what has no holder, CutOwnershipCycles opens
 * circles of owners that would otherwise keep one another alive, and FreeUnreachedElements marks
 * what the kept tree reaches and removes the rest. The lists of pairs hold a holder's handle at
 * each even place and its target's at the following odd one.
 */
#include "exchange/stream/loaded_elements.h"

#include <unordered_map>
#include <unordered_set>

#include "model/core/element.h"
#include "model/core/entity.h"

namespace ulmar {
namespace {

bool Unheld(const TElement& element) {
  return !element.Destroying() && element.NoOwners() && !element.HeldByContainers();
}

// Frees the unheld elements of `made` that `spare` does not name; whether any went.
bool FreeUnheld(const std::vector<THandle>& made, const std::unordered_set<THandle>& spare,
                THandle keep) {
  bool freed = false;
  for (THandle handle : made) {
    // Handle 0 stands for a record that gave no element.
    if (handle == 0 || handle == keep || spare.count(handle)) continue;
    TElement* element = ElementByHandle(handle);
    if (!element || !Unheld(*element)) continue;
    element->Free();
    freed = true;
  }
  return freed;
}

}  // namespace

void FreeUnheldElements(const std::vector<THandle>& made, const std::vector<THandle>& given,
                        THandle keep) {
  std::unordered_set<THandle> targets;
  // In the first pass every target is spared, whether its holder lives or not.
  for (size_t i = 1; i < given.size(); i += 2) targets.insert(given[i]);
  FreeUnheld(made, targets, keep);
  // Targets whose holders are gone, until none is left.
  for (;;) {
    std::unordered_set<THandle> held;
    for (size_t i = 0; i + 1 < given.size(); i += 2)
      if (ElementByHandle(given[i])) held.insert(given[i + 1]);
    if (!FreeUnheld(made, held, keep)) break;
  }
  if (keep == 0) FreeUnheld(made, {}, 0);
}

void CutOwnershipCycles(const std::vector<THandle>& made, THandle root) {
  enum class Walk : uint8_t { kOnPath, kDone };
  // An element is on the path while its children are being looked at and done afterwards. Meeting
  // one on the path means a circle; meeting a done one is only a second way to it.
  std::unordered_map<const TElement*, Walk> state;
  state.reserve(made.size());
  struct Step {
    TElement* element;
    int next;  // the child to look at next
  };
  std::vector<Step> path;  // no recursion: a loaded tree may be of any depth
  auto walk = [&](THandle start) {
    TElement* first = ElementByHandle(start);
    if (!first || first->Destroying() || !state.emplace(first, Walk::kOnPath).second) return;
    path.push_back({first, 0});
    while (!path.empty()) {
      Step& step = path.back();
      auto* entity = dynamic_cast<TEntity*>(step.element);
      if (!entity || step.next >= entity->ElementsCount()) {
        state[step.element] = Walk::kDone;
        path.pop_back();
        continue;
      }
      const int index = step.next++;
      TElement* child = entity->Get(index);
      if (!child || !child->IsMyOwner(entity)) continue;  // a list of references owns nothing
      const auto [at, fresh] = state.emplace(child, Walk::kOnPath);
      if (fresh) {
        // This may move the steps in memory, so the reference step must not be used after it.
        path.push_back({child, 0});
      } else if (at->second == Walk::kOnPath) {
        // The child owns this entity already, through the path: the circle is cut here.
        entity->RemoveElementIndex(index);
        // Removal shifts the later children down by one, and without this step back the next child
        // would be skipped.
        --step.next;
      }
    }
  };
  // Starting at the root makes a circle through it break at the link that leads back to it, which
  // leaves the root on top.
  walk(root);
  for (THandle handle : made) walk(handle);
}

void FreeUnreachedElements(const std::vector<THandle>& made, const std::vector<THandle>& given,
                           THandle keep) {
  // One holder may have several targets, one for each property.
  std::unordered_multimap<THandle, THandle> targets;
  for (size_t i = 0; i + 1 < given.size(); i += 2) targets.emplace(given[i], given[i + 1]);
  std::unordered_set<THandle> reached;
  std::vector<THandle> next;
  if (keep != 0) next.push_back(keep);
  while (!next.empty()) {
    const THandle handle = next.back();
    next.pop_back();
    TElement* element = ElementByHandle(handle);
    // An element already reached is not expanded again, so circles of references end here.
    if (!element || !reached.insert(handle).second) continue;
    if (auto* entity = dynamic_cast<TEntity*>(element))
      for (int i = 0; i < entity->ElementsCount(); ++i)
        if (TElement* child = entity->Get(i)) next.push_back(child->Handle());
    const auto [from, to] = targets.equal_range(handle);
    for (auto it = from; it != to; ++it) next.push_back(it->second);
  }
  std::vector<THandle> left;
  for (THandle handle : made)
    if (handle != 0 && !reached.count(handle) && ElementByHandle(handle)) left.push_back(handle);
  if (left.empty()) return;
  // Members of a circle each have an owner and would never count as unheld, so the circles are
  // opened first.
  CutOwnershipCycles(left, 0);
  // Freeing a holder can leave its targets unheld, so passes go on until one frees nothing.
  while (FreeUnheld(left, {}, keep)) {
  }
}

void NoteListedChild(const TElement& holder, const TElement& child, std::vector<THandle>& given) {
  // To be asked after the child was added: a list that owns its children has made the child held
  // by then, and no pair is needed.
  if (!Unheld(child)) return;
  given.push_back(holder.Handle());
  given.push_back(child.Handle());
}

}  // namespace ulmar
