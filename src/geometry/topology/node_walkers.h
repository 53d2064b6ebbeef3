#pragma once
// Walkers over the leaves of the end-point tree: nodes from the line ends of each leaf,
// their connection (and merges through nodes of degree two), the removal of dangling ends
// and of the leaves' lists of line ends. The nodes of a leaf live in its child "NODES".
#include <cstdint>
#include <memory>
#include <vector>

#include "geometry/walkers/object_walkers.h"
#include "model/core/element_handles.h"

namespace ulmar {

class TNode;
class TNodeBranch;
class TOwnerEntity;
class TPolyLineElement;
class TSpaceLineBegEndCell;

// Ends closer than this on both axes (model units, metres in S-JTSK) share a node.
inline constexpr double NodeTolerance = 0.0001;

// The nodes of a whole tree by cells of 64 tolerances, so that ends on both sides of a
// leaf's edge still find one node.
class TNodeGrid {
public:
  TNode* Find(double x, double y);
  void Add(TNode* node);

private:
  // False for coordinates whose cell index does not fit.
  static bool CellOf(double x, double y, int64_t& cx, int64_t& cy);
  // Each node with its cell and the position it had when added, in the order of adding: a
  // cell is searched without visiting the nodes that cannot match.
  struct Entry {
    int64_t cx, cy;
    double x, y;
    TWeakRef<TNode> node;
  };
  // Open addressing over the entries (slot: entry index + 1, 0 empty); the entries of one
  // cell are met in the order they were added.
  size_t Home(int64_t cx, int64_t cy) const;
  void Place(uint32_t index);
  std::vector<Entry> entries_;
  std::vector<uint32_t> slots_;
};

class TProchazecListuQTree : public TProchazecObjektu {
  ULMAR_CLASS(TProchazecListuQTree, TProchazecObjektu)

  int32_t LeavesCount = 0;

  bool QGoInside(TElement* e) override;
  bool QProcessBefore(TElement* e) override;
  void Process(TElement* e) override;
  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TProchazecListuQTree>& b);
};

class TProchazecListuQTreeGauge : public TProchazecListuQTree {
  ULMAR_CLASS(TProchazecListuQTreeGauge, TProchazecListuQTree)

  void DoIt() override;

protected:
  // The running count and the progress position, first in every per-leaf Process.
  void Step();
  int32_t running_ = 0;
};

// The "NODES" child of a leaf, or none.
TOwnerEntity* LeafNodes(TElement* leaf);

class TPutLinesIntoNodes : public TProchazecLinii {
  ULMAR_CLASS(TPutLinesIntoNodes, TProchazecLinii)

  bool BothEnds = true;
  bool BeginOnly = false;
  // The nodes of the whole tree; none looks only in the leaf's own nodes.
  TNodeGrid* Grid = nullptr;

  void DoIt() override;
  bool QGoInside(TElement* e) override;
  void Process(TElement* e) override;
  void PutIntoNodes(TPolyLineElement* line, bool begin);
  TNode* FindNode(double x, double y);

private:
  TOwnerEntity* Nodes();
  void LinkFarEnd(TPolyLineElement* line, bool begin, TNode* node, TNodeBranch* branch);
  TWeakRef<TOwnerEntity> nodes_;
};

class TPutNodesIntoQTree : public TProchazecListuQTreeGauge {
  ULMAR_CLASS(TPutNodesIntoQTree, TProchazecListuQTreeGauge)

  void DoIt() override;
  void Process(TElement* e) override;

private:
  std::unique_ptr<TNodeGrid> grid_;
};

class TNodeConector : public TTool {
  ULMAR_CLASS(TNodeConector, TTool)

  bool JoinDifferentLines = false;
  bool DeletePseudoNode = false;
  int32_t MaxCoordsCount = 0;

  void DoIt() override;
  // Joins the two lines of a node of degree two; false leaves lines and node as they were.
  bool OKJoinLinesInPseudoNode(TNode* node);

  static void DescribeProperties(PropertyBuilder<TNodeConector>& b);
};

class TNodesConector : public TProchazecListuQTreeGauge {
  ULMAR_CLASS(TNodesConector, TProchazecListuQTreeGauge)

  bool JoinDifferentLines = false;
  bool DeletePseudoNodes = false;
  int32_t MaxCoordsCount = 0;

  void Process(TElement* e) override;

  static void DescribeProperties(PropertyBuilder<TNodesConector>& b);
};

class TRemoveSingleLinesInQTree : public TProchazecListuQTreeGauge {
  ULMAR_CLASS(TRemoveSingleLinesInQTree, TProchazecListuQTreeGauge)

  void Process(TElement* e) override;
};

class TDeleteDirectRelationsToLinesInQTree : public TProchazecListuQTreeGauge {
  ULMAR_CLASS(TDeleteDirectRelationsToLinesInQTree, TProchazecListuQTreeGauge)

  void Process(TElement* e) override;
};

class TNodeFinderForLine : public TTool {
  ULMAR_CLASS(TNodeFinderForLine, TTool)

  bool LineBegin = false;

  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TNodeFinderForLine>& b);
};

}  // namespace ulmar
