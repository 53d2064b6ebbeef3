#pragma once
// Label points of areas: a point strictly inside the area (off its holes), found on a
// horizontal row through the middle of the area's extent: of the spans inside the area
// along it, the middle of the widest. The rendering subsystem may place them its own way
// behind the same tools.
#include <cstdint>

#include "model/tools/tool.h"

namespace ulmar {

class TAreaElement;

// Places the label point (the reference point) of one area; false when no inner point was
// found (the reference point stays).
bool PlaceAreaLabelPoint(TAreaElement* area);

class TAreaPointPlacer : public TTool {
  ULMAR_CLASS(TAreaPointPlacer, TTool)

  void DoIt() override;
};

class TMultiAreaPointPlacer : public TTool {
  ULMAR_CLASS(TMultiAreaPointPlacer, TTool)

  int32_t ProcessAreaCount = 0;

  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TMultiAreaPointPlacer>& b);
};

}  // namespace ulmar
