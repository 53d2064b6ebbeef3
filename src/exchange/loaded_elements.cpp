/*
 * Frees elements from a list of handles when they have no owner and no container, sparing one that
 * the caller keeps. The second list is flat, with holder and child handles in turn, and protects a
 * child while its holder exists.
 */
#include "exchange/loaded_elements.h"

#include <unordered_set>

#include "model/core/element.h"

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
    if (handle == 0 || handle == keep || spare.count(handle)) continue;
    // Looked up anew at each step, since freeing one element may have taken others with it.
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
  for (size_t i = 1; i < given.size(); i += 2) targets.insert(given[i]);
  FreeUnheld(made, targets, keep);
  // Targets whose holders are gone, until none is left.
  for (;;) {
    // Rebuilt each round: once A is freed, B listed by A loses its protection, then C listed by B.
    std::unordered_set<THandle> held;
    for (size_t i = 0; i + 1 < given.size(); i += 2)
      if (ElementByHandle(given[i])) held.insert(given[i + 1]);
    if (!FreeUnheld(made, held, keep)) break;
  }
  // Children that list each other survive the loop, as their holders still exist; with nothing to
  // keep, they go here.
  if (keep == 0) FreeUnheld(made, {}, 0);
}

void NoteListedChild(const TElement& holder, const TElement& child, std::vector<THandle>& given) {
  if (!Unheld(child)) return;
  given.push_back(holder.Handle());
  given.push_back(child.Handle());
}

}  // namespace ulmar
