#include "geometry/plane/ring_walks.h"

#include <cmath>

#include "geometry/plane/segments.h"

namespace ulmar {

namespace {

constexpr double kFar = 1e20;

// False only where BodLeziNaUsecce is false too: the point lies farther than its 1e-4 margin
// outside the edge's box. Most edges of a ring are passed over by it alone.
bool NearEdge(double px, double py, const TDoubleCoord& a, const TDoubleCoord& b) {
  constexpr double kMargin = 1e-3;
  return !(
      (px < a.X - kMargin && px < b.X - kMargin) || (px > a.X + kMargin && px > b.X + kMargin) ||
      (py < a.Y - kMargin && py < b.Y - kMargin) || (py > a.Y + kMargin && py > b.Y + kMargin));
}

struct Crossing {
  bool hit = false;
  bool on_edge = false;
  double x = 0;
};

Crossing CrossRay(double px, double py, double ray_end_x, const TDoubleCoord& a,
                  const TDoubleCoord& b) {
  Crossing c;
  double y;
  bool parallel;
  PrusecikUsecek(px, py, ray_end_x, py, a.X, a.Y, b.X, b.Y, c.x, y, parallel, c.hit, c.on_edge);
  return c;
}

// The walk shared by InsideTest and Nearest2PointsRight. A run of edges lying on the ray's
// line is decided by the edge that leaves it: the path crosses only when it leaves on the
// other side than it came from. A run through the first vertex is decided after the walk.
// Returns false when the point lies on the boundary and boundary_is_outside is set.
// A ring of a final class is read without a virtual call per vertex.
template <class Ring, class OnCrossing>
bool WalkRay(const Ring& ring, double px, double py, bool boundary_is_outside, int& count,
             OnCrossing&& on_crossing) {
  const int n = ring.Count();
  count = 0;
  bool up = true;
  double first_y = 0, last_y = 0;
  bool wrapped = false;
  const TDoubleCoord v0 = ring.Vertex(0);
  const bool start = py == v0.Y && px <= v0.X;
  bool pending = start;
  TDoubleCoord b = v0;
  for (int i = 0; i < n; ++i) {
    const TDoubleCoord a = b;
    b = i + 1 < n ? ring.Vertex(i + 1) : v0;
    if (boundary_is_outside && NearEdge(px, py, a, b) &&
        BodLeziNaUsecce(px, py, a.X, a.Y, b.X, b.Y))
      return false;
    // The last vertex off the line before the walk returns to the first one decides the
    // run there, so it is noted on every edge, including those that cannot be crossed.
    if (start && b.Y != py) last_y = b.Y;
    if ((a.X < px && b.X < px) || (a.Y > py && b.Y > py) || (a.Y < py && b.Y < py)) {
      pending = false;
      continue;
    }
    Crossing c = CrossRay(px, py, kFar, a, b);
    if (b.Y == py) {
      c.hit = false;
      if (!pending) {
        up = a.Y > py;
        pending = true;
      }
    } else if (pending) {
      pending = false;
      if (start && !wrapped) {
        wrapped = true;
        first_y = b.Y;
        c.hit = false;
      }
      if ((up && b.Y > py) || (!up && b.Y < py)) c.hit = false;
    }
    if (c.hit && c.on_edge) {
      ++count;
      on_crossing(c.x);
    }
  }
  if (start && ((py < first_y && py > last_y) || (py > first_y && py < last_y))) {
    ++count;
    on_crossing(v0.X);
  }
  return true;
}

template <class Ring>
bool Inside(const Ring& ring, double px, double py) {
  if (ring.Count() <= 2) return false;
  int count = 0;
  if (!WalkRay(ring, px, py, true, count, [](double) {})) return false;
  return count % 2 == 1;
}

}  // namespace

bool InsideTest(const VertexRing& ring, double px, double py) { return Inside(ring, px, py); }
bool InsideTest(const ArrayRing& ring, double px, double py) { return Inside(ring, px, py); }

void Nearest2PointsRight(const VertexRing& ring, double x, double y, double& first, double& second,
                         int& count) {
  first = second = kFar;
  count = 0;
  if (ring.Count() <= 2) return;
  WalkRay(ring, x, y, false, count, [&](double xc) {
    if (std::fabs(x - xc) < std::fabs(x - first)) {
      second = first;
      first = xc;
    } else if (std::fabs(x - xc) < std::fabs(x - second)) {
      second = xc;
    }
  });
}

void Nearest2PointsLeftRight(const VertexRing& ring, double x, double y, double& left,
                             double& right, int& count) {
  left = right = kFar;
  count = 0;
  const int n = ring.Count();
  if (n <= 2) return;
  for (int i = 0; i < n; ++i) {
    const TDoubleCoord a = ring.Vertex(i);
    const TDoubleCoord b = ring.Vertex(i + 1 < n ? i + 1 : 0);
    if ((a.Y > y && b.Y > y) || (a.Y < y && b.Y < y)) continue;
    const Crossing r = CrossRay(x, y, kFar, a, b);
    if (r.hit && r.on_edge) {
      ++count;
      if (std::fabs(r.x - x) < std::fabs(right - x)) right = r.x;
      continue;
    }
    const Crossing l = CrossRay(x, y, -kFar, a, b);
    if (l.hit && l.on_edge) {
      ++count;
      if (std::fabs(l.x - x) < std::fabs(left - x)) left = l.x;
    }
  }
}

}  // namespace ulmar
