#include "geometry/index/qtree_walker.h"

#include <algorithm>
#include <typeinfo>

namespace ulmar {

namespace {

TQTree* AsTree(TElement* e) { return e && e->Is<TQTree>() ? static_cast<TQTree*>(e) : nullptr; }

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
    const std::vector<TElement*>& children = Node->Children();
    const int count = static_cast<int>(children.size());
    // The elements of the node in turn; a sub-tree, and the end of the list, go to Step.
    while (Index < count) {
      TElement* child = children[Index];
      // What the node noted of the child spares reaching into it.
      const TQTree::Filed* filed = Node->FiledAt(Index, child);
      if (filed && filed->tree && plain_ && filed->Misses(x1, y1, x2, y2)) {
        ++Index;  // a sub-tree that the plain walker does not enter
        continue;
      }
      if (filed ? filed->tree : (child && child->Is<TQTree>())) break;
      if (child && !(filed && filed->Misses(x1, y1, x2, y2)) &&
          Node->ElementIsOverRectangle(child, x1, y1, x2, y2)) {
        ++Index;
        return child;
      }
      ++Index;
    }
    Step();
  }
  return nullptr;
}

void TQTreeWalker::Step() {
  if (!Node) return;
  const std::vector<TElement*>& children = Node->Children();
  if (Index < static_cast<int>(children.size())) {
    TElement* child = children[Index];
    const TQTree::Filed* filed = Node->FiledAt(Index, child);
    TQTree* sub = filed ? (filed->tree ? static_cast<TQTree*>(child) : nullptr) : AsTree(child);
    // The plain walker enters a sub-tree by the square the node filed it with.
    bool enter = false;
    if (sub && plain_ && filed) {
      enter = !filed->Misses(GX1(), GY1(), GX2(), GY2());
    } else if (sub) {
      enter = QGoInside(sub);
    }
    if (enter) {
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
