#pragma once
// What the forest map editors do to the map's levels besides putting elements in and out:
// the lines below an element, whether a point lies on them, and an element taken out of
// one quad tree.
#include <vector>

namespace ulmar {

class TElement;
class TPolyLineElement;
class TQTree;

// The polylines below the element (the lines themselves), each once.
std::vector<TPolyLineElement*> LinesOf(TElement* element);

// The point lies on one of the lines.
bool OnLines(double x, double y, const std::vector<TPolyLineElement*>& lines);

// Out of the tree's cells only (other trees that index it keep it).
void RemoveFromTree(TElement* element, TQTree* tree);

}  // namespace ulmar
