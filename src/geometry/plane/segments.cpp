/*
 * Measures along segments, intersects them and drops perpendiculars onto them. PrusecikUsecek
 * finds where the carrying lines meet and then tests each segment separately, which ProtnutyUsecky
 * reduces to a yes or no. The point tests combine a box check, slightly widened, with a much
 * tighter check against the line.
 */
#include "geometry/plane/segments.h"

#include <cmath>

#include "geometry/plane/points.h"
#include "platform/numbers/numeric.h"

namespace ulmar {

void GiveAbscPointByLength(double x1, double y1, double x2, double y2, double len, double grid,
                           double& x, double& y) {
  const double d = Distance(x1, y1, x2, y2);
  // A length at or past the end gives the second point, as do coinciding points, which would
  // otherwise divide by zero. A negative length extends backwards beyond the first point.
  if (d > 0 && len < d) {
    x = x1 + (x2 - x1) * len / d;
    y = y1 + (y2 - y1) * len / d;
  } else {
    x = x2;
    y = y2;
  }
  // Snapping comes last and can move the point off the line: with grid 5, x = 7.6 becomes 10.
  if (grid != 0) {
    x = static_cast<double>(Round(x / grid)) * grid;
    y = static_cast<double>(Round(y / grid)) * grid;
  }
}

namespace {
// The line through two points as x = k * y + q; level when its y extent is negligible.
struct LineByY {
  bool level = false;
  double k = 0;
  double q = 0;
};

LineByY LineThrough(double xa, double ya, double xb, double yb) {
  LineByY l;
  if (std::fabs(ya - yb) <= 1e-20) {
    l.level = true;
    return l;
  }
  // For (0, 0) to (4, 2) this gives k = 2 and q = 0.
  l.k = (xa - xb) / (ya - yb);
  l.q = (ya * xb - yb * xa) / (ya - yb);
  return l;
}

bool Between(double v, double a, double b) { return (a <= v && v <= b) || (b <= v && v <= a); }
}  // namespace

void PrusecikUsecek(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                    double y4, double& x, double& y, bool& parallel, bool& on_first,
                    bool& on_second) {
  on_first = on_second = false;
  // Relative to the first point, so that large coordinates keep their precision.
  const double x0 = x1, y0 = y1;
  // The offsets were copied beforehand because x1 and y1 themselves become 0 here.
  x1 -= x0, x2 -= x0, x3 -= x0, x4 -= x0;
  y1 -= y0, y2 -= y0, y3 -= y0, y4 -= y0;
  const LineByY s1 = LineThrough(x1, y1, x2, y2);
  const LineByY s2 = LineThrough(x3, y3, x4, y4);
  // Where the rule leaves the point unset it comes out as the first point.
  x = y = 0;
  if (s1.level && s2.level) {
    parallel = true;
  } else if (s1.level) {
    y = y1;
    x = s2.k * y + s2.q;
    parallel = false;
  } else if (s2.level) {
    y = y3;
    x = s1.k * y + s1.q;
    parallel = false;
  } else {
    // The bounds on the quotients are tested by multiplication, before dividing. With d = 0 both
    // right-hand sides are 0, so the test holds and equal slopes, coincident lines included, count
    // as parallel.
    const double d = s1.k - s2.k;
    if (std::fabs(d) > 1e17) {
      parallel = true;
    } else if (std::fabs(s2.q - s1.q) >= 1e20 * std::fabs(d) ||
               std::fabs(s1.k * s2.q - s2.k * s1.q) >= 1e20 * std::fabs(d)) {
      parallel = true;
    } else {
      x = (s1.k * s2.q - s2.k * s1.q) / d;
      y = (s2.q - s1.q) / d;
      parallel = false;
    }
  }
  if (!parallel) {
    // One coordinate decides, as the point is already on the line: y normally, but x for a level
    // segment, whose y hardly varies.
    on_first = s1.level ? Between(x, x1, x2) : Between(y, y1, y2);
    on_second = s2.level ? Between(x, x3, x4) : Between(y, y3, y4);
  }
  x += x0;
  y += y0;
}

bool ProtnutyUsecky(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                    double y4) {
  double x, y;
  bool parallel, on_first, on_second;
  PrusecikUsecek(x1, y1, x2, y2, x3, y3, x4, y4, x, y, parallel, on_first, on_second);
  // Parallel lines leave both flags false, so collinear segments that overlap answer false.
  return on_first && on_second;
}

namespace {
// Above the low bound or strictly within 1e-4 of it, and likewise for the high bound.
bool WithinMargin(double v, double a, double b) {
  const double lo = a < b ? a : b;
  const double hi = a < b ? b : a;
  return (v > lo || std::fabs(v - lo) < 1e-4) && (v < hi || std::fabs(v - hi) < 1e-4);
}
}  // namespace

bool BodJeMeziBody(double x, double y, double x1, double y1, double x2, double y2) {
  return WithinMargin(x, x1, x2) && WithinMargin(y, y1, y2);
}

bool BodLeziNaUsecce(double x, double y, double x1, double y1, double x2, double y2) {
  if (!BodJeMeziBody(x, y, x1, y1, x2, y2)) return false;
  const double dx = x2 - x1, dy = y2 - y1;
  const double ex = x - x1, ey = y - y1;
  // A nearly vertical segment is compared in x, since dividing by dx would be unusable.
  if (std::fabs(dx) < 1e-9) return std::fabs(ex) < 1e-9;
  // The deviation is measured along y at the point's x, not perpendicular to the segment.
  return std::fabs(ey - dy * ex / dx) < 1e-9;
}

void DejPatuKolmice(double x1, double y1, double x2, double y2, double px, double py, double& fx,
                    double& fy) {
  const double dx = x2 - x1, dy = y2 - y1;
  if (std::fabs(dx) < 1e-9) {
    fx = x1;
    fy = py;
  } else if (std::fabs(dy) < 1e-9) {
    fx = px;
    fy = y1;
  } else {
    const double k = dy / dx;
    const double m = -1 / k;
    // Equates the line of slope k with its perpendicular through the point. For (0, 0) to (2, 2)
    // and the point (2, 0), k = 1 and m = -1 give the foot (1, 1). The slopes have opposite signs,
    // so m - k is not 0.
    fx = ((y1 - py) + m * px - k * x1) / (m - k);
    fy = ((x1 - px) - k * py + m * y1) / (m - k);
  }
}

void DejVztahyBod_Usecka(double px, double py, double x1, double y1, double x2, double y2,
                         bool& on_segment, double& fx, double& fy, double& dist) {
  DejPatuKolmice(x1, y1, x2, y2, px, py, fx, fy);
  // The foot belongs to the infinite line. When it falls outside the segment, dist is still the
  // distance to the foot, not to the nearer end.
  on_segment = BodJeMeziBody(fx, fy, x1, y1, x2, y2);
  dist = Distance(px, py, fx, fy);
}

}  // namespace ulmar
