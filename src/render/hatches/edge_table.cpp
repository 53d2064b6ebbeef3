/*
 * Turns pixel rings into edges sorted by their larger row and walks them towards smaller rows,
 * giving the inside of each row as column pairs. After Build, each row takes Activate,
 * CountAndSort, Spans and Advance in that order; SkipTo may come once before the first row. The
 * walk changes the edges in place, so another walk needs a new Build.
 */
#include "render/hatches/edge_table.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace ulmar {

void THatchEdgeTable::Build(const std::vector<TPoint>& points, const std::vector<int32_t>& counts,
                            bool exchange, const std::function<void(TPoint, TPoint)>& flat) {
  edges_.clear();
  begin_ = 0;
  // The first edge is active from the start, as the walk begins at its key; a walk must therefore
  // not be started on an empty table.
  end_ = 1;
  lowest_ = INT32_MAX;
  auto row = [&](const TPoint& p) { return exchange ? p.X : p.Y; };
  auto col = [&](const TPoint& p) { return exchange ? p.Y : p.X; };
  size_t first = 0;
  for (int32_t count : counts) {
    const size_t n = static_cast<size_t>(std::max(count, 0));
    // A count that runs past the points ends the reading; the rings before it are kept.
    if (first + n > points.size()) break;
    auto at = [&](size_t i) -> const TPoint& { return points[first + i % n]; };
    for (size_t j = 0; j < n; ++j) {
      const TPoint& pj = at(j);
      const TPoint& pp = at(j + n - 1);
      lowest_ = std::min(lowest_, row(pj));
      const int64_t yj = row(pj), yp = row(pp), xj = col(pj), xp = col(pp);
      if (yj == yp) {
        if (flat) flat(pp, pj);
        continue;
      }
      // The search wraps within the ring; it ends at j itself when every other vertex
      // lies on j's row.
      int64_t y3 = yj;
      for (size_t k = 1; k < n && y3 == yj; ++k) y3 = row(at(j + k));
      const double slope = double(xj - xp) / double(yj - yp);
      int64_t y2 = yj;
      double x = double(xj);
      // Where the ring runs on in the same direction through vertex j, this edge stops one row
      // short, so that the vertex is counted once. With rows 0, 5 and 9 it covers 0 to 4, and the
      // next edge takes 5 to 9. At a turning point both edges keep the vertex, so the crossings
      // still pair up.
      if (yp < yj && yj < y3) {
        y2 = yj - 1;
        x = xj - slope;
      } else if (yp > yj && yj > y3) {
        y2 = yj + 1;
        x = xj + slope;
      }
      THatchEdge e;
      e.key = static_cast<int32_t>(std::max(yp, y2));
      e.rows = static_cast<int32_t>(std::llabs(y2 - yp) + 1);
      // The column at the key row, where the walk meets the edge: the previous vertex's if that
      // has the larger row, otherwise that of the possibly shortened end.
      e.x = y2 < yp ? static_cast<int32_t>(xp * 1000) : static_cast<int32_t>(std::lround(x * 1000));
      e.slope = static_cast<int32_t>(std::lround(slope * 1000));
      edges_.push_back(e);
    }
    first += n;
  }
  std::stable_sort(edges_.begin(), edges_.end(),
                   [](const THatchEdge& a, const THatchEdge& b) { return a.key > b.key; });
}

// Finished edges leave only from the front of the range. One behind an unfinished edge stays in it
// with 0 rows, which is why the other methods test the rows.
void THatchEdgeTable::Activate(int32_t row) {
  while (end_ < edges_.size() && edges_[end_].key >= row) ++end_;
  while (begin_ < end_ && edges_[begin_].rows == 0) ++begin_;
}

int32_t THatchEdgeTable::CountAndSort() {
  int32_t n = 0;
  for (size_t i = begin_; i < end_; ++i) n += edges_[i].rows > 0;
  // Stable insertion: the range is a few edges, still in order from the row before but for
  // the crossings.
  for (size_t i = begin_ + 1; i < end_; ++i) {
    const THatchEdge e = edges_[i];
    size_t j = i;
    for (; j > begin_ && e.x < edges_[j - 1].x; --j) edges_[j] = edges_[j - 1];
    edges_[j] = e;
  }
  return n;
}

const std::vector<std::pair<int32_t, int32_t>>& THatchEdgeTable::Spans() {
  std::vector<std::pair<int32_t, int32_t>>& spans = spans_;
  spans.clear();
  bool open = false;
  int32_t x1 = 0;
  for (size_t i = begin_; i < end_; ++i) {
    if (edges_[i].rows <= 0) continue;
    // Crossings pair up from left to right: 2500 and 7900 give the span 2 to 7. A last crossing
    // without a partner gives none.
    const int32_t x = edges_[i].x / 1000;
    if (open)
      spans.push_back({x1, x});
    else
      x1 = x;
    open = !open;
  }
  return spans;
}

void THatchEdgeTable::Advance() {
  for (size_t i = begin_; i < end_; ++i) {
    THatchEdge& e = edges_[i];
    if (e.rows <= 0) continue;
    e.rows = std::max(0, e.rows - 1);
    // The row falls by one, so the slope is subtracted: 10000 with slope 1500 becomes 8500.
    e.x -= e.slope;
  }
}

void THatchEdgeTable::SkipTo(int32_t row) {
  while (end_ < edges_.size() && edges_[end_].key > row) ++end_;
  for (size_t i = begin_; i < end_; ++i) {
    THatchEdge& e = edges_[i];
    // Counted from the key, which is not updated, so a second call would deduct the same rows
    // again. With key 100 and row 80, 20 rows are passed: an edge of 30 rows keeps 10, one of 15
    // is finished.
    const int64_t walked = int64_t(e.key) - row;
    if (walked <= 0) continue;
    if (walked >= e.rows) {
      e.rows = 0;
      continue;
    }
    // Whole thousandths, so the same x as row by row.
    e.rows -= static_cast<int32_t>(walked);
    e.x = static_cast<int32_t>(int64_t(e.x) - int64_t(e.slope) * walked);
  }
}

}  // namespace ulmar
