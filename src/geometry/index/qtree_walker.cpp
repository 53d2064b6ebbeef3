#include "geometry/index/qtree_walker.h"

#include <algorithm>

namespace ulmar {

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
  return GetNextElement();
}

TElement* TQTreeWalker::GetNextElement() {
  while (Node) {
    if (Index < Node->ElementsCount()) {
      TElement* child = Node->Get(Index);
      if (child && !child->Is<TQTree>() &&
          Node->ElementIsOverRectangle(child, GX1(), GY1(), GX2(), GY2())) {
        ++Index;
        return child;
      }
    }
    Step();
  }
  return nullptr;
}

void TQTreeWalker::Step() {
  if (!Node) return;
  if (Index < Node->ElementsCount()) {
    TQTree* sub = Node->SubTree(Index);
    if (sub && QGoInside(sub)) {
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
