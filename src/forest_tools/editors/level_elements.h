#pragma once
// What the forest map editors do to the map's levels: the lines below an
// element, whether a point lies on them, and an element put into or taken out of a level
// together with the level's quad tree.
#include <vector>

namespace ulmar {

class TElement;
class TEntity;
class TPolyLineElement;
class TQTree;
class TRectEntityQTree;

// The polylines below the element (the lines themselves), each once.
std::vector<TPolyLineElement*> LinesOf(TElement* element);

// The point lies on one of the lines.
bool OnLines(double x, double y, const std::vector<TPolyLineElement*>& lines);

// Out of the level and of every quad-tree cell that holds it.
void RemoveFromLevel(TElement* element, TEntity* level);

// Out of the tree's cells only (other trees that index it keep it).
void RemoveFromTree(TElement* element, TQTree* tree);

// Into the level (its rectangle grown when it keeps one) unless it is there, and into the
// tree when there is one.
void AddToLevel(TElement* element, TEntity* level, TRectEntityQTree* tree);

}  // namespace ulmar
