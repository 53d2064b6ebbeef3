/*
 * Reads a layer of lines into flat coordinate arrays with a grid over their boxes, and tells from
 * them whether the lines already meet only at shared ends. Read fills the arrays and ends by
 * building the grid, which NeedsNoCleaning then uses to compare just the lines near each other. So
 * Read must have returned true before the test is asked. A Read that fails leaves the network
 * partly filled, without a new grid.
 */
#include "geometry/rebuild/line_network.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "geometry/layers/geometry_elements.h"
#include "geometry/plane/predicates.h"
#include "geometry/shapes/poly_elements.h"

namespace ulmar {

void NetBox::Add(double x, double y) {
  x1 = std::min(x1, x);
  y1 = std::min(y1, y);
  x2 = std::max(x2, x);
  y2 = std::max(y2, y);
}

void NetBox::Add(const NetBox& b) {
  Add(b.x1, b.y1);
  Add(b.x2, b.y2);
}

bool NetBox::Meets(const NetBox& b, double tol) const {
  return x1 - tol <= b.x2 && b.x1 <= x2 + tol && y1 - tol <= b.y2 && b.y1 <= y2 + tol;
}

double SegmentDistance2(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  const double len2 = dx * dx + dy * dy;
  // The foot of the perpendicular is held within the segment. For p (5,4) and the segment
  // (0,0)-(2,0), t is 2.5 and becomes 1, so the distance is taken to (2,0): 9 + 16 = 25, squared.
  // A segment of no length gives the distance to a.
  const double t = len2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0, 1.0) : 0;
  const double ex = ax + t * dx - px, ey = ay + t * dy - py;
  return ex * ex + ey * ey;
}

namespace {

// Searches the element and what lies below it, at any depth, and stops at the first line.
bool HoldsLine(TElement* e) {
  if (!e) return false;
  if (e->Is<TPolyLineElement>()) return true;
  auto* entity = dynamic_cast<TEntity*>(e);
  for (int i = 0; entity && i < entity->ElementsCount(); ++i)
    if (HoldsLine(entity->Get(i))) return true;
  return false;
}

}  // namespace

bool LineNetwork::Read(TEntity* layer) {
  if (!layer) return false;
  const int n = layer->ElementsCount();
  lines_.reserve(n);
  boxes_.reserve(n);
  rects_.reserve(n);
  first_.reserve(n + 1);
  index_.reserve(2 * static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    auto* element = dynamic_cast<TGeometryElement*>(layer->Get(i));
    if (!element) return false;
    auto* line = dynamic_cast<TPolyLineElement*>(element->GetGeometry());
    // The class must match exactly; a class derived from the line class is refused, as its
    // vertices may not tell its whole shape.
    if (!line || line->ClassType() != TPolyLineElement::StaticClass()) return false;
    // Beside its line an element may hold its attributes, but nothing the cleaner would find.
    for (int k = 0; k < element->ElementsCount(); ++k)
      if (element->Get(k) != line && HoldsLine(element->Get(k))) return false;
    // The same line object under two elements is refused, since index_ can give only one number
    // per line.
    if (!index_.emplace(line, Count()).second) return false;
    NetBox box;
    const int m = line->GetCoordsCount();
    for (int k = 0; k < m; ++k) {
      const double x = line->GetX(k), y = line->GetY(k);
      if (!std::isfinite(x) || !std::isfinite(y)) return false;
      xy_.push_back(x);
      xy_.push_back(y);
      box.Add(x, y);
    }
    lines_.push_back(line);
    boxes_.push_back(box);
    NetBox rect;
    rect.Add(line->GetMinX(), line->GetMinY());
    rect.Add(line->GetMaxX(), line->GetMaxY());
    rects_.push_back(rect);
    // The count of vertices so far is where this line ends and the next begins: lines of 3 and 2
    // vertices add 3 and 5.
    first_.push_back(static_cast<uint32_t>(xy_.size() / 2));
    all_.Add(box);
  }
  BuildGrid();
  return true;
}

int LineNetwork::IndexOf(const TPolyLineElement* line) const {
  const auto it = index_.find(line);
  return it == index_.end() ? -1 : it->second;
}

int LineNetwork::CellX(double x) const {
  const double c = std::floor((x - all_.x1) / cell_);
  // Places outside the grid go to its border cells. The clamp is done on the double, because
  // converting one too large for an int is undefined.
  return static_cast<int>(std::clamp(c, 0.0, static_cast<double>(nx_ - 1)));
}

int LineNetwork::CellY(double y) const {
  const double c = std::floor((y - all_.y1) / cell_);
  return static_cast<int>(std::clamp(c, 0.0, static_cast<double>(ny_ - 1)));
}

void LineNetwork::BuildGrid() {
  seen_.assign(lines_.size(), 0);
  if (lines_.empty()) return;
  // Cells about the size of a line's box, and no more of them than lines.
  double size = 0;
  for (const NetBox& b : boxes_) size += std::max(b.x2 - b.x1, b.y2 - b.y1);
  const double w = std::max(all_.x2 - all_.x1, 1e-9), h = std::max(all_.y2 - all_.y1, 1e-9);
  // The cell is the larger of the mean box size and the side of a square holding one line's share
  // of the extent. For 100 lines of mean size 5 in 100 by 100 that is max(5, 10) = 10, nx_ is 11
  // and the cell then shrinks to about 9.09.
  cell_ = std::max({size / Count(), std::sqrt(w * h / Count()), 1e-9});
  nx_ = static_cast<int>(std::min(w / cell_ + 1, 4096.0));
  ny_ = static_cast<int>(std::min(h / cell_ + 1, 4096.0));
  // Worked out again from the capped counts, so that 4096 cells still span the extent; the tiny
  // surplus keeps the far edge within the last cell.
  cell_ = std::max(w / nx_, h / ny_) * (1 + 1e-9);
  std::vector<uint32_t> count(static_cast<size_t>(nx_) * ny_ + 1, 0);
  auto cover = [&](const NetBox& b, auto f) {
    for (int cy = CellY(b.y1); cy <= CellY(b.y2); ++cy)
      for (int cx = CellX(b.x1); cx <= CellX(b.x2); ++cx) f(static_cast<size_t>(cy) * nx_ + cx);
  };
  for (const NetBox& b : boxes_) cover(b, [&](size_t c) { ++count[c + 1]; });
  for (size_t c = 1; c < count.size(); ++c) count[c] += count[c - 1];
  // Kept before the second pass, which moves the values in count forward as it fills. If cells 0
  // and 1 hold 2 lines and 1 line, the starts are 0, 2, 3, and cell 0 owns the entries 0 and 1.
  cell_first_ = count;
  cell_lines_.resize(count.back());
  for (int i = 0; i < Count(); ++i)
    cover(boxes_[i], [&](size_t c) { cell_lines_[count[c]++] = static_cast<uint32_t>(i); });
}

namespace {

struct Pt {
  double x, y;
  bool operator==(const Pt&) const = default;
};

double Dist2(Pt p, Pt a, Pt b) { return SegmentDistance2(p.x, p.y, a.x, a.y, b.x, b.y); }

// Touching counts as crossing because a zero product passes. Segments on one common line give four
// zeros and pass too, so the caller compares their boxes first.
bool Cross(Pt a, Pt b, Pt c, Pt d) {
  const int o1 = Orient2D(a.x, a.y, b.x, b.y, c.x, c.y);
  const int o2 = Orient2D(a.x, a.y, b.x, b.y, d.x, d.y);
  const int o3 = Orient2D(c.x, c.y, d.x, d.y, a.x, a.y);
  const int o4 = Orient2D(c.x, c.y, d.x, d.y, b.x, b.y);
  return o1 * o2 <= 0 && o3 * o4 <= 0;
}

// Two segments that share no end point stay more than tol apart.
bool Apart(Pt a, Pt b, Pt c, Pt d, double tol2) {
  if (Cross(a, b, c, d)) return false;
  // When two segments do not cross, their least distance is reached at an end point, so these four
  // distances are enough.
  return Dist2(a, c, d) > tol2 && Dist2(b, c, d) > tol2 && Dist2(c, a, b) > tol2 &&
         Dist2(d, a, b) > tol2;
}

// Two segments from one shared point: each far end stays more than tol off the other.
bool Diverge(Pt far1, Pt s1, Pt e1, Pt far2, Pt s2, Pt e2, double tol2) {
  // Catches narrow angles: from (0,0) to (5,0) and to (5,0.05) the far ends are 0.05 apart, and
  // with tol 0.1 that is 0.0025 against 0.01, too close.
  return Dist2(far1, s2, e2) > tol2 && Dist2(far2, s1, e1) > tol2;
}

}  // namespace

bool LineNetwork::NeedsNoCleaning(double tol) const {
  const double tol2 = tol * tol;
  std::vector<NetBox> seg_boxes;
  // The cheap checks on single lines come first: fewer than two vertices, a closed line or a
  // segment no longer than tol settles the answer before lines are compared.
  for (int i = 0; i < Count(); ++i) {
    const int n = VertexCount(i);
    if (n < 2) return false;
    const Pt first{X(i, 0), Y(i, 0)}, last{X(i, n - 1), Y(i, n - 1)};
    // A closed line is a ring the cleaner may cut anywhere: left to it.
    if (first == last) return false;
    for (int k = 0; k + 1 < n; ++k) {
      const Pt a{X(i, k), Y(i, k)}, b{X(i, k + 1), Y(i, k + 1)};
      if ((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) <= tol2) return false;
    }
  }
  bool quiet = true;
  for (int i = 0; i < Count() && quiet; ++i) {
    const int n = VertexCount(i);
    ForEachNear(boxes_[i], tol, [&](int j) {
      // Each pair is compared once, from the lower index, and a line is also compared with itself.
      // The callback cannot end the walk, so after a failure quiet turns the remaining calls into
      // no-ops.
      if (j < i || !quiet) return;
      const int m = VertexCount(j);
      for (int k = 0; k + 1 < n && quiet; ++k) {
        const Pt a{X(i, k), Y(i, k)}, b{X(i, k + 1), Y(i, k + 1)};
        NetBox sa;
        sa.Add(a.x, a.y);
        sa.Add(b.x, b.y);
        for (int l = (j == i ? k + 1 : 0); l + 1 < m && quiet; ++l) {
          const Pt c{X(j, l), Y(j, l)}, d{X(j, l + 1), Y(j, l + 1)};
          NetBox sc;
          sc.Add(c.x, c.y);
          sc.Add(d.x, d.y);
          if (!sa.Meets(sc, tol)) continue;
          // Neighbouring segments of one line share b by construction, so only the angle between
          // them is tested.
          if (j == i && l == k + 1) {
            quiet = Diverge(a, b, a, d, c, d, tol2);
            continue;
          }
          // A shared point must end both lines.
          const bool a_end = k == 0, b_end = k + 2 == n, c_end = l == 0, d_end = l + 2 == m;
          // Shared points must be exactly equal. Two of them mean a doubled segment, and one
          // within the same line means that it returns to its own vertex; both need cleaning. A
          // line ending at an inner vertex of another fails below, because that vertex does not
          // end the other line.
          const int shared = (a == c) + (a == d) + (b == c) + (b == d);
          if (shared == 0) {
            quiet = Apart(a, b, c, d, tol2);
          } else if (shared > 1 || j == i) {
            quiet = false;
          } else if (a == c) {
            quiet = a_end && c_end && Diverge(b, a, b, d, c, d, tol2);
          } else if (a == d) {
            quiet = a_end && d_end && Diverge(b, a, b, c, c, d, tol2);
          } else if (b == c) {
            quiet = b_end && c_end && Diverge(a, a, b, d, c, d, tol2);
          } else {
            quiet = b_end && d_end && Diverge(a, a, b, c, c, d, tol2);
          }
        }
      }
    });
  }
  return quiet;
}

}  // namespace ulmar
