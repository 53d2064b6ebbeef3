#pragma once
// The children of the input entity whose geometry is a multi-area of more than one area,
// collected in "Multi-Areas " (a child of the tool and its Output).
#include <string>

#include "geometry/elements/rect_entity.h"
#include "model/tools/tool.h"

namespace ulmar {

class TFindMultiAreas : public TTool {
  ULMAR_CLASS(TFindMultiAreas, TTool)

  std::string Comment;  // kept for scripts; unused

  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TFindMultiAreas>& b);

private:
  TWeakRef<TRectEntity> result_;
};

}  // namespace ulmar
