#pragma once
// An element put into or taken out of an edited level together with the quad trees that
// index the level, as the line and area editors keep them.

namespace ulmar {

class TElement;
class TEntity;
class TRectEntityQTree;

// Into the level (its rectangle grown when it keeps one) unless it is there, and into the
// tree when there is one; nothing without a level or an element.
void AddToLevel(TElement* element, TEntity* level, TRectEntityQTree* tree);

// Out of the level and of every quad-tree cell that holds it.
void RemoveFromLevel(TElement* element, TEntity* level);

}  // namespace ulmar
