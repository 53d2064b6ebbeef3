#pragma once
// A plain copy of a layer of line elements for the checks of a partial rebuild: each line's
// vertices and box, a grid over the boxes, and whether the line cleaner would find anything
// to do.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace ulmar {

class TEntity;
class TPolyLineElement;

struct NetBox {
  double x1 = 1e300, y1 = 1e300, x2 = -1e300, y2 = -1e300;
  void Add(double x, double y);
  void Add(const NetBox& b);
  // The boxes overlap once each is grown by tol (touching counts).
  bool Meets(const NetBox& b, double tol) const;
};

// The square of the distance from (px, py) to the segment a-b.
double SegmentDistance2(double px, double py, double ax, double ay, double bx, double by);

class LineNetwork {
public:
  // False when a child of the layer is anything but a geometry element holding a plain line
  // of its own (and perhaps its attributes): the cleaner's other cases (empty elements,
  // shared lines, nested layers) are left to it.
  bool Read(TEntity* layer);

  int Count() const { return static_cast<int>(lines_.size()); }
  // -1 for a line that is not in the layer.
  int IndexOf(const TPolyLineElement* line) const;
  TPolyLineElement* Line(int i) const { return lines_[i]; }
  const NetBox& Box(int i) const { return boxes_[i]; }
  // The line's own rectangle as it holds it (an area made of lines takes theirs).
  const NetBox& Rect(int i) const { return rects_[i]; }
  int VertexCount(int i) const { return static_cast<int>(first_[i + 1] - first_[i]); }
  double X(int i, int k) const { return xy_[2 * static_cast<size_t>(first_[i] + k)]; }
  double Y(int i, int k) const { return xy_[2 * static_cast<size_t>(first_[i] + k) + 1]; }

  // Every line has at least two vertices, no segment shorter than tol, no two segments
  // (of two lines, or of one line and not neighbours) nearer than tol, and lines meet only
  // at vertices that end both of them, leaving each other at more than tol: a layer the
  // cleaner leaves as it is.
  bool NeedsNoCleaning(double tol) const;

  // Calls f(i) once for each line whose box meets the box grown by tol.
  template <class F>
  void ForEachNear(const NetBox& box, double tol, F f) const {
    if (lines_.empty()) return;
    const int cx1 = CellX(box.x1 - tol), cx2 = CellX(box.x2 + tol);
    const int cy1 = CellY(box.y1 - tol), cy2 = CellY(box.y2 + tol);
    ++epoch_;
    for (int cy = cy1; cy <= cy2; ++cy)
      for (int cx = cx1; cx <= cx2; ++cx) {
        const size_t cell = static_cast<size_t>(cy) * nx_ + cx;
        for (uint32_t k = cell_first_[cell]; k < cell_first_[cell + 1]; ++k) {
          const int i = static_cast<int>(cell_lines_[k]);
          if (seen_[i] == epoch_) continue;
          seen_[i] = epoch_;
          if (boxes_[i].Meets(box, tol)) f(i);
        }
      }
  }

private:
  void BuildGrid();
  int CellX(double x) const;
  int CellY(double y) const;

  std::vector<TPolyLineElement*> lines_;
  std::vector<uint32_t> first_{0};  // line i's vertices are first_[i] .. first_[i + 1] - 1
  std::vector<double> xy_;
  std::vector<NetBox> boxes_, rects_;
  std::unordered_map<const TPolyLineElement*, int> index_;
  NetBox all_;
  double cell_ = 1;
  int nx_ = 1, ny_ = 1;
  std::vector<uint32_t> cell_first_, cell_lines_;
  mutable std::vector<uint32_t> seen_;
  mutable uint32_t epoch_ = 0;
};

}  // namespace ulmar
