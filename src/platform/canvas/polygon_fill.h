#pragma once
// Scan-line fill of integer rings: a pixel is filled when its centre is inside, so the
// right and bottom boundary pixels stay out. Rows are clipped before the edges are stepped.
#include <span>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/span.h"

namespace ulmar {

class PolygonFiller {
public:
  // Rings one after another in points, their vertex counts in counts.
  void Fill(std::span<const TPoint> points, std::span<const int> counts, TPolyFillMode mode,
            const TRect& clip, SpanList& out);

private:
  struct Edge {
    int64_t y_top, y_end;  // first and one past the last row of the edge inside the clip
    int64_t q, r;          // first pixel right of the crossing: q + (r > 0)
    int64_t step_q, step_r, den;
    int dir;
  };
  struct Crossing {
    int64_t x;
    int dir;
  };
  std::vector<Edge> edges_;
  std::vector<size_t> active_;
  std::vector<Crossing> xs_;
};

}  // namespace ulmar
