#pragma once
// The scan-line edge table of the hatch fill and of the label-point placer: edges in
// thousandths of a pixel, keyed by their larger row and walked from the top row down.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/canvas/pixel_geometry.h"

namespace ulmar {

struct THatchEdge {
  int32_t key = 0;    // the larger row
  int32_t x = 0;      // at the current row, thousandths
  int32_t rows = 0;   // rows still to cover
  int32_t slope = 0;  // dx/dy, thousandths
};

class THatchEdgeTable {
public:
  // Rings one after another, closed implicitly. With `exchange` columns take the place of
  // rows. An edge along a row is handed to `flat` (in the caller's coordinates) or skipped.
  void Build(const std::vector<TPoint>& points, const std::vector<int32_t>& counts, bool exchange,
             const std::function<void(TPoint, TPoint)>& flat);

  bool Empty() const { return edges_.empty(); }
  size_t Size() const { return edges_.size(); }
  int32_t StartRow() const { return edges_.front().key; }
  int32_t LowestRow() const { return lowest_; }

  // One row of the walk: extend the active range, count and sort it, hand out the pairs
  // in whole pixels, advance.
  void Activate(int32_t row);
  int32_t CountAndSort();
  // Valid until the next call.
  const std::vector<std::pair<int32_t, int32_t>>& Spans();
  void Advance();
  // Before the first row: the walk goes on at `row` as though every row above it had been
  // walked, in one step for each edge.
  void SkipTo(int32_t row);

private:
  std::vector<THatchEdge> edges_;
  int32_t lowest_ = 0;
  size_t begin_ = 0, end_ = 1;  // the active range
  std::vector<std::pair<int32_t, int32_t>> spans_;
};

}  // namespace ulmar
