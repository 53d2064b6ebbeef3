#pragma once
// Enumerates the elements of a region quad tree near a rectangle: depth first, children in
// child order, elements in stored order. An element stored in several visited leaves is
// returned once for each of them. The tree must not change during a walk.
#include <utility>
#include <vector>

#include "geometry/index/qtree.h"

namespace ulmar {

class TQTreeWalker {
public:
  virtual ~TQTreeWalker() = default;

  // None when the tree's square does not overlap the rectangle grown by the tolerance (the
  // walker then stays as it was); else the first element near it.
  TElement* GetFirstElementForRectangle(TQTree* q, double x1, double y1, double x2, double y2,
                                        double tol);
  // The next element near the query; none when the walk is over.
  TElement* GetNextElement();
  // Advances the walk by one position.
  void Step();
  // Whether the walk enters the sub-tree: by default its square overlaps the query
  // rectangle grown by the tolerance.
  virtual bool QGoInside(TQTree* node);

  // The query, minimum corner first.
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  TQTree* Node = nullptr;  // none: the walk is over
  int Index = 0;
  double Tolerance = 0;

protected:
  // The query rectangle grown by the tolerance.
  double GX1() const { return X1 - Tolerance; }
  double GY1() const { return Y1 - Tolerance; }
  double GX2() const { return X2 + Tolerance; }
  double GY2() const { return Y2 + Tolerance; }

private:
  struct Above {
    TQTree* node;
    int index;
    const TQTree::NotesHead* notes;  // in a walk from note to note
  };
  // The nodes above the current one with the index of the way down: the walk climbs back
  // without searching owners, and ends at the node it started from.
  std::vector<Above> above_;
  // Not a walker of a derived class, whose QGoInside may enter other sub-trees.
  bool plain_ = true;
  // On a tree whose notes are settled, the plain walk goes from a node's note to the
  // sub-tree's notes without reaching into the sub-tree, while the walk epoch stands.
  bool by_notes_ = false;
  uint64_t epoch_ = 0;
  const TQTree* notes_of_ = nullptr;  // the node that notes_ belongs to
  const TQTree::NotesHead* notes_ = nullptr;
  // The current node's notes as they stand.
  const TQTree::NotesHead* CurrentNotes();
  void Descend(const TQTree::Filed& f);
  // A walk from note to note stops at any change of a tree.
  void CheckEpoch();
  void StepOn();
};

}  // namespace ulmar
