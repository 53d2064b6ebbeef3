#pragma once
// Removes the degenerate segments of the new line (the first run of a segment list).
#include "geometry/joining/protocol_tool.h"

namespace ulmar {

// Input: a TLinesAbscEntity. A segment of the first run whose points are equal, or with a
// positive SnapDistance lie within it, loses its begin vertex and is freed.
class TDeleteZeroAbscInFirstLine : public TProtocolTool {
  ULMAR_CLASS(TDeleteZeroAbscInFirstLine, TProtocolTool)

  double SnapDistance = 0;

  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TDeleteZeroAbscInFirstLine>& b);
};

}  // namespace ulmar
