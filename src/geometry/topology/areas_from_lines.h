#pragma once
// Areas from clean, noded lines: the line ends into an end-point tree, nodes, their
// connection, dangling ends cut off, faces traced, enclaves attached as holes and label
// points placed. The result is a new TAreaString whose areas run along the lines themselves.
#include <string>
#include <vector>

#include "geometry/index/qtree.h"
#include "geometry/index/space_rect.h"
#include "geometry/walkers/object_walkers.h"
#include "model/core/element_handles.h"

namespace ulmar {

class TAreaElement;

class TAreasFromClearLines : public TTool {
  ULMAR_CLASS(TAreasFromClearLines, TTool)

  // The faces of the last run that could not be closed, one text each.
  std::vector<std::string> NotClosedFaces;

  void DoIt() override;
  TSpaceLineBegEndCell* GetQTree() const { return qtree_.Get(); }
  // Takes the tree as its own; the one held before is freed.
  void SetQTree(TSpaceLineBegEndCell* tree);

private:
  TWeakRef<TSpaceLineBegEndCell> qtree_;
};

// Gives every hole ring of the area tree to the smallest area that encloses it without
// sharing a line with it.
class TSubAreaMakerInQTree : public TProchazecPlochGauge {
  ULMAR_CLASS(TSubAreaMakerInQTree, TProchazecPlochGauge)

  TRectEntityQTree* GetAreaQTree() const { return AreaQTree.Get(); }
  void SetAreaQTree(TRectEntityQTree* tree) { AreaQTree = tree; }

  void DoIt() override;
  void Process(TElement* e) override;

  static void DescribeProperties(PropertyBuilder<TSubAreaMakerInQTree>& b);

private:
  TWeakRef<TRectEntityQTree> AreaQTree;
};

}  // namespace ulmar
