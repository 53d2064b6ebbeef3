#include "geometry/index/qtree_walker.h"

#include <algorithm>
#include <typeinfo>

namespace ulmar {

namespace {

// The first lines of a sub-tree's notes start to load while the sub-tree itself does, so
// that a walk waits for memory once a level instead of twice.
void PrefetchNotes(const TQTree::Filed& f) {
  const uintptr_t at = f.NotesAt();
  if (!at) return;
  __builtin_prefetch(reinterpret_cast<const void*>(at));
  __builtin_prefetch(reinterpret_cast<const void*>(at + 64));
}

// The plain walk enters a sub-tree whose square meets the rectangle; the note decides unless
// its floats only hold the square rounded.
bool EntersBy(const TQTree::Filed& f, double x1, double y1, double x2, double y2) {
  if (f.Misses(x1, y1, x2, y2)) return false;
  return f.IsExact() || static_cast<TQTree*>(f.element)->IsOverRectangle(x1, y1, x2, y2);
}

}  // namespace

TElement* TQTreeWalker::GetFirstElementForRectangle(TQTree* q, double x1, double y1, double x2,
                                                    double y2, double tol) {
  if (!q) return nullptr;
  const double ax = std::min(x1, x2), bx = std::max(x1, x2);
  const double ay = std::min(y1, y2), by = std::max(y1, y2);
  if (!q->IsOverRectangle(ax - tol, ay - tol, bx + tol, by + tol)) return nullptr;
  X1 = ax;
  Y1 = ay;
  X2 = bx;
  Y2 = by;
  Tolerance = tol;
  Node = q;
  Index = 0;
  above_.clear();
  plain_ = typeid(*this) == typeid(TQTreeWalker);
  return GetNextElement();
}

TElement* TQTreeWalker::GetNextElement() {
  const double x1 = GX1(), y1 = GY1(), x2 = GX2(), y2 = GY2();
  while (Node) {
    const TQTree::Notes notes = Node->FiledNotes();
    if (!notes.leaf.empty()) {
      // A leaf: the query in the leaf's steps passes by what cannot meet it.
      const TQTree::NoteGrid& grid = *notes.grid;
      const uint16_t qx1 = grid.DownX(x1), qy1 = grid.DownY(y1);
      const uint16_t qx2 = grid.UpX(x2), qy2 = grid.UpY(y2);
      const int count = static_cast<int>(notes.leaf.size());
      while (Index < count) {
        const TQTree::LeafNote& n = notes.leaf[Index++];
        if (n.x1 <= qx2 && n.x2 >= qx1 && n.y1 <= qy2 && n.y2 >= qy1 && n.element &&
            Node->ElementIsOverRectangle(n.element, x1, y1, x2, y2))
          return n.element;
      }
      Step();
      continue;
    }
    const std::span<const TQTree::Filed> filed = notes.children;
    const int count = static_cast<int>(filed.size());
    // The elements of the node in turn; the plain walker steps into sub-trees here, and
    // leaves the others, and the end of the list, to Step.
    bool entered = false;
    while (Index < count) {
      const TQTree::Filed& f = filed[Index];
      if (f.IsTree()) {
        if (!plain_) break;
        if (!EntersBy(f, x1, y1, x2, y2)) {
          ++Index;
          continue;
        }
        above_.emplace_back(Node, Index);
        Node = static_cast<TQTree*>(f.element);
        PrefetchNotes(f);
        Index = 0;
        entered = true;
        break;
      }
      ++Index;
      if (f.element && !f.Misses(x1, y1, x2, y2) &&
          Node->ElementIsOverRectangle(f.element, x1, y1, x2, y2))
        return f.element;
    }
    if (!entered) Step();
  }
  return nullptr;
}

void TQTreeWalker::Step() {
  if (!Node) return;
  const TQTree::Notes notes = Node->FiledNotes();
  const int count = static_cast<int>(notes.children.size() + notes.leaf.size());
  if (Index < count) {
    // Only a node without leaf notes has sub-trees.
    const TQTree::Filed* f = notes.leaf.empty() ? &notes.children[Index] : nullptr;
    TQTree* sub = f && f->IsTree() ? static_cast<TQTree*>(f->element) : nullptr;
    // The plain walker enters a sub-tree by the square the node filed it with.
    bool enter = false;
    if (sub && plain_) {
      enter = EntersBy(*f, GX1(), GY1(), GX2(), GY2());
    } else if (sub) {
      enter = QGoInside(sub);
    }
    if (enter) {
      PrefetchNotes(*f);
      above_.emplace_back(Node, Index);
      Node = sub;
      Index = 0;
    } else {
      ++Index;
    }
    return;
  }
  if (above_.empty()) {
    Node = nullptr;
    return;
  }
  Node = above_.back().first;
  Index = above_.back().second + 1;
  above_.pop_back();
}

bool TQTreeWalker::QGoInside(TQTree* node) {
  return node->IsOverRectangle(GX1(), GY1(), GX2(), GY2());
}

}  // namespace ulmar
