#pragma once
// Tools over the region quad tree: indexing an entity's rectangle entities, and finding the
// rectangle entity under a point.
#include <string>

#include "geometry/index/qtree.h"
#include "model/tools/tool.h"

namespace ulmar {

// Input: the entity whose children are indexed; Output: the TRectEntityQTree, created
// (named "REQT") when missing.
class TAddEntityToQTree : public TTool {
  ULMAR_CLASS(TAddEntityToQTree, TTool)

  void DoIt() override;
};

// A new tree (unowned) named `name` holding the rectangle entities among the children of
// `source`, filled by TAddEntityToQTree with its progress off when `no_progress`.
TRectEntityQTree* IndexChildren(TEntity* source, const std::string& name, bool no_progress);

// Input: the TRectEntityQTree; Output: the first rectangle entity hit at (X, Y) within the
// tolerance, or none.
class TFindRectEntityInQTreeByXY : public TTool {
  ULMAR_CLASS(TFindRectEntityInQTreeByXY, TTool)

  double X = 0;
  double Y = 0;
  double Tolerance = 0;

  // The leaf holding the point first, then every other leaf that the tolerance reaches, so
  // that an element stored only in a neighbouring leaf (or a point on the root's minimum
  // edge) is found too.
  void DoIt() override;
  // The leaf whose square holds the point (open at the minimum), or none.
  TQTree* GetQTreeForXY(TQTree* q);
  // The first element of the leaf, in stored order, that the point hits.
  TRectEntity* GetRectEntityForXY(TQTree* leaf);
  void SetTolerance(double v) { Tolerance = v; }

  static void DescribeProperties(PropertyBuilder<TFindRectEntityInQTreeByXY>& b);
};

}  // namespace ulmar
