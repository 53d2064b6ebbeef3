#pragma once
// Freeing what a load made and nothing holds.
#include <vector>

#include "model/core/element_handles.h"

namespace ulmar {

// Frees every element of `made` that no container holds, except `keep` and the elements
// that a live element's property was given (`given` holds pairs: holder, target). With no
// element to keep (a failed load) everything unheld goes, property targets last.
void FreeUnheldElements(const std::vector<THandle>& made, const std::vector<THandle>& given,
                        THandle keep);

// Cuts the child links by which the elements of `made` own one another in a circle (a
// reference ahead to the record that lists the referring one as its child), starting from
// `root` when there is one, so that freeing the root, or the unheld elements, frees them all.
void CutOwnershipCycles(const std::vector<THandle>& made, THandle root);

// Frees the elements of `made` that the tree of `keep` does not reach, through child lists
// and the pairs of `given`, and that nothing outside the load holds; with no `keep`, every
// element of `made` that nothing outside holds. What FreeUnheldElements spares because an
// element refers to it goes too when that element is itself left over.
void FreeUnreachedElements(const std::vector<THandle>& made, const std::vector<THandle>& given,
                           THandle keep);

// Notes in `given` a child that its holder lists without owning it (a list of references),
// so that what a loaded list holds is not freed as unheld.
void NoteListedChild(const TElement& holder, const TElement& child, std::vector<THandle>& given);

}  // namespace ulmar
