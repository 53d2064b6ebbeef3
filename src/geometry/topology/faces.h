#pragma once
// Face tracing: one area per free branch of the connected nodes, the face on the right of
// the branch. Bounded faces (positive) get a label point; outer rings of groups of lines
// (negative) become hole candidates.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "geometry/index/qtree.h"
#include "geometry/topology/node_walkers.h"

namespace ulmar {

// Faces of at most this area (model units squared) are slivers and are not built.
inline constexpr double LeastFaceArea = 0.001;

class TCreateAreaForBranch : public TTool {
  ULMAR_CLASS(TCreateAreaForBranch, TTool)

  double AreaValue = 0;
  // A walk longer than this cannot close: the number of branches of the graph bounds every
  // face.
  int32_t MaxSteps = 10000;
  // Set when the last run found a walk that did not close.
  bool NotClosed = false;
  // Set when the last run made an area and placed its label point inside it.
  bool LabelInside = false;

  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TCreateAreaForBranch>& b);

private:
  std::vector<THandle> path_;  // the pre-walk's branches, kept from run to run
};

class TCreateAreasForQTree : public TProchazecListuQTreeGauge {
  ULMAR_CLASS(TCreateAreasForQTree, TProchazecListuQTreeGauge)

  int32_t AreasCount = 0;
  // One text per face that could not be closed, also posted to the protocol.
  std::vector<std::string> NotClosedFaces;

  void DoIt() override;
  void Process(TElement* e) override;
  TRectEntityQTree* GetAreaTree() const { return area_tree_.Get(); }
  // The areas made whose label point was placed inside them, each with the version of its
  // list then, in the order made (so by ascending handle).
  const std::vector<std::pair<THandle, uint64_t>>& LabelledAreas() const { return labelled_; }

  static void DescribeProperties(PropertyBuilder<TCreateAreasForQTree>& b);

private:
  TWeakRef<TRectEntityQTree> area_tree_;
  int32_t max_steps_ = 0;
  std::vector<std::pair<THandle, uint64_t>> labelled_;
};

}  // namespace ulmar
