#pragma once
// Label points of areas: a point strictly inside the area (off its holes), found on a
// horizontal row through the middle of the area's extent: of the spans inside the area
// along it, the middle of the widest. The rendering subsystem may place them its own way
// behind the same tools.
#include <cstdint>
#include <functional>
#include <string>

#include "model/tools/tool.h"

namespace ulmar {

class TAreaElement;

enum class TLabelPlacement { Inside, NotFound, Misplaced };

// The placement the rendering subsystem installs (its scan-line placer); without one, the
// row search below. Misplaced: a point was set that the area does not hold.
using AreaLabelPlacement = TLabelPlacement (*)(TAreaElement* area);
void SetAreaLabelPlacement(AreaLabelPlacement placement);

// Places the label point (the reference point) of one area with the installed placement.
TLabelPlacement PlaceAreaLabel(TAreaElement* area);

// The row search: false when no inner point was found (the reference point stays).
bool PlaceAreaLabelPoint(TAreaElement* area);

// "Chyba umístění pop.bodu u plochy" with the area's reference point.
std::string MisplacedLabelText(TAreaElement* area);

// What TAreaPointPlacer does for its input: the label placed, a misplaced one reported in
// the protocol. NotFound without an area.
TLabelPlacement PlaceAreaLabelReported(TAreaElement* area);

class TAreaPointPlacer : public TTool {
  ULMAR_CLASS(TAreaPointPlacer, TTool)

  void DoIt() override;
};

class TMultiAreaPointPlacer : public TTool {
  ULMAR_CLASS(TMultiAreaPointPlacer, TTool)

  int32_t ProcessAreaCount = 0;
  // Areas whose label point already stands where the placement would put it (set by the
  // tool that just placed them): counted, not placed again. None: every area is placed.
  std::function<bool(TAreaElement*)> AlreadyPlaced;

  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TMultiAreaPointPlacer>& b);
};

}  // namespace ulmar
