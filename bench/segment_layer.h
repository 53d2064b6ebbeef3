#pragma once
// The layer of two-vertex lines that the topology and joining benchmarks hand to the tools.
#include <vector>

#include "geometry/shapes/poly_elements.h"
#include "grid_lines.h"

namespace ulmar::bench {

// Each segment as a polyline of its two ends, added to the layer with its rectangle.
inline void AddSegmentLines(TRectEntity* layer, const std::vector<Segment>& lines) {
  for (const Segment& s : lines) {
    auto* line = New<TPolyLineElement>();
    line->AddXY(s.x1, s.y1);
    line->AddXY(s.x2, s.y2);
    line->RecalculateRect();
    layer->AddAndUpdateRect(line);
  }
}

}  // namespace ulmar::bench
