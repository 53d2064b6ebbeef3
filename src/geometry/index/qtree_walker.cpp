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
  by_notes_ = plain_ && q->NotesSettled();
  epoch_ = TQTree::WalkEpoch();
  notes_of_ = q;
  notes_ = q->CurrentNotes();
  if (by_notes_) {
    // The walk from the root would pass down to this node without meeting anything else.
    if (const TQTree::WalkStart* start = q->StartFor(GX1(), GY1(), GX2(), GY2())) {
      Node = start->node;
      notes_of_ = Node;
      notes_ = start->notes;
    }
  }
  return GetNextElement();
}

const TQTree::NotesHead* TQTreeWalker::CurrentNotes() {
  if (by_notes_ && notes_of_ == Node) return notes_;
  by_notes_ = false;
  return Node->CurrentNotes();
}

void TQTreeWalker::CheckEpoch() {
  if (by_notes_ && TQTree::WalkEpoch() != epoch_) by_notes_ = false;
}

void TQTreeWalker::Descend(const TQTree::Filed& f) {
  PrefetchNotes(f);
  above_.push_back({Node, Index, notes_});
  Node = static_cast<TQTree*>(f.element);
  Index = 0;
  notes_of_ = Node;
  notes_ = reinterpret_cast<const TQTree::NotesHead*>(f.NotesAt());
}

TElement* TQTreeWalker::GetNextElement() {
  const double x1 = GX1(), y1 = GY1(), x2 = GX2(), y2 = GY2();
  // Whatever ran since the last call may have changed a node.
  CheckEpoch();
  while (Node) {
    const TQTree::NotesHead* head = CurrentNotes();
    const int count = head ? static_cast<int>(head->count) : 0;
    if (count && head->leaf) {
      // A leaf: the query in the leaf's steps passes by what cannot meet it.
      const TQTree::NoteGrid& grid = head->grid;
      const uint16_t qx1 = grid.DownX(x1), qy1 = grid.DownY(y1);
      const uint16_t qx2 = grid.UpX(x2), qy2 = grid.UpY(y2);
      const TQTree::LeafNote* notes = head->LeafNotes();
      while (Index < count) {
        const TQTree::LeafNote& n = notes[Index++];
        if (n.x1 <= qx2 && n.x2 >= qx1 && n.y1 <= qy2 && n.y2 >= qy1 && n.element) {
          if (Node->ElementIsOverRectangle(n.element, x1, y1, x2, y2)) return n.element;
          CheckEpoch();
        }
      }
      StepOn();
      continue;
    }
    const TQTree::Filed* filed = count ? head->Children() : nullptr;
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
        Descend(f);
        entered = true;
        break;
      }
      ++Index;
      if (f.element && !f.Misses(x1, y1, x2, y2)) {
        if (Node->ElementIsOverRectangle(f.element, x1, y1, x2, y2)) return f.element;
        CheckEpoch();
      }
    }
    if (!entered) StepOn();
  }
  return nullptr;
}

void TQTreeWalker::Step() {
  CheckEpoch();
  StepOn();
}

void TQTreeWalker::StepOn() {
  if (!Node) return;
  const TQTree::NotesHead* head = CurrentNotes();
  const int count = head ? static_cast<int>(head->count) : 0;
  if (Index < count) {
    // Only a node without leaf notes has sub-trees.
    const TQTree::Filed* f = head->leaf ? nullptr : &head->Children()[Index];
    TQTree* sub = f && f->IsTree() ? static_cast<TQTree*>(f->element) : nullptr;
    // The plain walker enters a sub-tree by the square the node filed it with.
    bool enter = false;
    if (sub && plain_) {
      enter = EntersBy(*f, GX1(), GY1(), GX2(), GY2());
    } else if (sub) {
      enter = QGoInside(sub);
      CheckEpoch();
    }
    if (enter) {
      Descend(*f);
    } else {
      ++Index;
    }
    return;
  }
  if (above_.empty()) {
    Node = nullptr;
    return;
  }
  const Above& up = above_.back();
  Node = up.node;
  Index = up.index + 1;
  notes_of_ = Node;
  notes_ = up.notes;
  above_.pop_back();
}

bool TQTreeWalker::QGoInside(TQTree* node) {
  return node->IsOverRectangle(GX1(), GY1(), GX2(), GY2());
}

}  // namespace ulmar
