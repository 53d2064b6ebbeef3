#pragma once
// Topology nodes: one TNode per distinct line end point, one TNodeBranch per line end at it,
// the branches kept in counter-clockwise order of the direction their lines leave the node.
// Taking at each node the branch after the arriving one traces the face on the right.
#include <cstdint>
#include <vector>

#include "geometry/elements/rect_entity.h"
#include "geometry/shapes/poly_elements.h"
#include "model/core/element_handles.h"

namespace ulmar {

class TAreaElement;
class TNode;
class TPolyLineElement;

// Two line points closer than this on both axes are one point of a branch's direction.
inline constexpr double BranchDirectionTolerance = 1e-9;

class TNodeBranch : public TElement {
  ULMAR_CLASS(TNodeBranch, TElement)

  bool NotRegularArea = false;  // visited by a walk that has not finished

private:
  bool line_begin_ = false;  // beside the flag above, where it costs no room

public:
  // Whether the branch leaves the node at the line's begin (else at its end).
  bool GetLineBegin() const { return line_begin_; }
  void SetLineBegin(bool begin);

  TAreaElement* GetRightArea() const { return RightArea.Get(); }
  void SetRightArea(TAreaElement* area) { RightArea = area; }
  TPolyLineElement* GetLine() const { return Line.Get(); }
  // GetLine() == line, told by the handles without looking the line up.
  bool HoldsLine(const TPolyLineElement* line) const {
    return line ? Line.Handle() == line->Handle() : !Line.Get();
  }
  void SetLine(TPolyLineElement* line);
  // The node at the other end of the line (set when the nodes are connected, or as soon as
  // both ends are put into the nodes of one end-point tree).
  TNode* GetNode() const { return Node.Get(); }
  void SetNode(TNode* node) { Node = node; }

  // ATan2M of the direction to the first line vertex that differs from the end vertex (a
  // zero-length first segment gives no direction); 0 without a line.
  double GetAngle();
  // That vertex; 0 without a line.
  double GetX2();
  double GetY2();
  // The direction from the end vertex to the vertex after that one, relative to Angle in
  // (-pi, pi]; 0 when there is none. Breaks ties of Angle: the smaller turns right.
  double GetTieAngle();
  TAreaElement* GetLeftArea();

  void GiveLineSecondNodeBranch(TNode*& node, TNodeBranch*& branch);
  TNodeBranch* GetNextNodeBranchRight(TNode*& node);
  // The pre-walk of the face on the right; the walk ends after MaxSteps steps at most. With
  // `path`, the handles of the branches it stepped to after this one, in order.
  void GiveRightAreaPropertyAndSet(double& area, bool& ok, int32_t& count, bool set_mark,
                                   int32_t max_steps = 10000, std::vector<THandle>* path = nullptr);

  static void DescribeProperties(PropertyBuilder<TNodeBranch>& b);

private:
  // The end vertex at the node and the index of the first vertex that differs from it
  // (counted from this end), with that vertex; -1 (and 0, 0) when every vertex coincides.
  int FirstDistinct(double& x0, double& y0, double& x, double& y);
  // The vertex that gives the direction (X2, Y2).
  void SecondVertex(double& x, double& y);

  TWeakRef<TAreaElement> RightArea;
  TWeakRef<TNode> Node;
  TWeakRef<TPolyLineElement> Line;
  // GetAngle as the node's sorted insertion last read it; the node knows whether it holds.
  double sort_angle_ = 0;
  friend class TNode;
};

class TNode : public TRectEntity {
  ULMAR_CLASS(TNode, TRectEntity)

  void BeforeDestruction() override;

  double GetX();
  double GetY();
  void SetX(double v);
  void SetY(double v);

  TNodeBranch* AddLine(TPolyLineElement* line, bool begin);
  void AddBranchSorted(TNodeBranch* branch);
  TNodeBranch* GetNextBranchLeft(TNodeBranch* branch);
  TNodeBranch* GetNextBranchRight(TNodeBranch* branch);
  TNodeBranch* GetBranchOfLineSimp(TPolyLineElement* line);
  TNodeBranch* GetBranchOfLine(TPolyLineElement* line, bool begin);
  TPolyLineElement* GetLine(TPolyLineElement* line);
  int32_t GetBranchCount();
  TNodeBranch* Branch(int i);

  bool IsHit(TCoordinate* c, double tolerance) override;
  // Strictly closer than |tolerance|.
  bool IsHitByXY(double x, double y, double tolerance) override;

  static void DescribeProperties(PropertyBuilder<TNode>& b);

private:
  // The children as they stand, for the scans that only read them.
  const std::vector<TElement*>& Children();

  // Which children are branches, as of a version of the list: the scans of a node that has
  // not changed since then read only its branches, not its lines as well.
  struct BranchIndex {
    static constexpr size_t kMost = 64;  // longer lists are scanned as they stand
    uint64_t version = ~uint64_t{0};
    uint64_t mask = 0;   // bit i: child i is a branch
    int32_t count = -1;  // -1: not described
    // The line end of each branch, so that finding the branch of a line end reads none of
    // them: good while the list is at `version` and no branch anywhere was given another
    // line end since `edits` (BranchEdits). Kept for a node of at most kNamed branches, as
    // nearly every node of a drawing is.
    static constexpr int kNamed = 4;
    uint8_t begins = 0;  // bit k: branch k leaves at its line's begin
    // Every branch's sort_angle_ is its angle: a sorted insertion then reads the angles of
    // the branches it passes instead of their lines.
    bool angles = false;
    uint64_t edits = ~uint64_t{0};  // ~0: no names
    THandle lines[kNamed] = {};
  };
  const BranchIndex& Branches();
  // Keeps the index up to date after one child was added at `at` to the list of version
  // `before`; any other change leaves it to be made again.
  void NoteAdded(uint64_t before, size_t at, bool is_branch);
  // The index with the branches' line ends as they stand (none for a node of more
  // branches than it names).
  const BranchIndex& NamedBranches();
  void NameBranches();
  // Branch k of the index named by b's line end (its bit of `begins` clear before).
  void NameBranch(int k, const TNodeBranch* b);
  // The first branch, in the order of the children, for which match holds.
  template <class Match>
  TNodeBranch* FirstBranch(Match match);

  TCoordinate* position_ = nullptr;  // owned; the first end ever added
  BranchIndex branches_;
  // Every branch's angle read again, for the list as it stands.
  void ReadAngles();
};

void GiveNodeBranchForLine(TPolyLineElement* line, bool begin, TNode*& node, TNodeBranch*& branch);

}  // namespace ulmar
