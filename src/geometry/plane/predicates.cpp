#include "geometry/plane/predicates.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace ulmar {

namespace {

// a + b as a sum of two doubles without error (Knuth).
void TwoSum(double a, double b, double& s, double& e) {
  s = a + b;
  const double bv = s - a;
  const double av = s - bv;
  e = (a - av) + (b - bv);
}

// a * b as a sum of two doubles without error.
void TwoProduct(double a, double b, double& p, double& e) {
  p = a * b;
  e = std::fma(a, b, -p);
}

// Adds b to the expansion (components of increasing magnitude, not overlapping).
void Grow(std::vector<double>& expansion, double b) {
  double q = b;
  size_t out = 0;
  for (double h : expansion) {
    double s, e;
    TwoSum(q, h, s, e);
    q = s;
    if (e != 0) expansion[out++] = e;
  }
  expansion.resize(out);
  if (q != 0) expansion.push_back(q);
}

int ExactOrient(double ax, double ay, double bx, double by, double cx, double cy) {
  // (ax-cx)(by-cy) - (ay-cy)(bx-cx) = ax*by - ax*cy - cx*by - ay*bx + ay*cx + cy*bx
  const double terms[6][2] = {{ax, by}, {-ax, cy}, {-cx, by}, {-ay, bx}, {ay, cx}, {cy, bx}};
  std::vector<double> sum;
  sum.reserve(24);
  for (const auto& t : terms) {
    double p, e;
    TwoProduct(t[0], t[1], p, e);
    Grow(sum, e);
    Grow(sum, p);
  }
  // The largest component carries the sign.
  for (auto it = sum.rbegin(); it != sum.rend(); ++it)
    if (*it != 0) return *it > 0 ? 1 : -1;
  return 0;
}

double Det(double ax, double ay, double bx, double by, double cx, double cy) {
  return (ax - cx) * (by - cy) - (ay - cy) * (bx - cx);
}

// Whether v lies strictly between a and b (in either order).
bool StrictlyBetween(double v, double a, double b) { return (a < v && v < b) || (b < v && v < a); }

// Position of a point of the common line along the segment's longer axis.
double Along(double x, double y, bool by_x) { return by_x ? x : y; }

}  // namespace

int Orient2D(double ax, double ay, double bx, double by, double cx, double cy) {
  const double left = (ax - cx) * (by - cy);
  const double right = (ay - cy) * (bx - cx);
  const double det = left - right;
  // Shewchuk's first error bound: the sign is sure beyond it.
  constexpr double eps = std::numeric_limits<double>::epsilon() / 2;
  constexpr double bound = (3.0 + 16.0 * eps) * eps;
  const double err = bound * (std::fabs(left) + std::fabs(right));
  if (det > err) return 1;
  if (-det > err) return -1;
  if (left == 0 && right == 0) return 0;
  return ExactOrient(ax, ay, bx, by, cx, cy);
}

TSegmentMeeting MeetSegments(double p1x, double p1y, double p2x, double p2y, double q1x, double q1y,
                             double q2x, double q2y) {
  TSegmentMeeting m;
  if (std::max(p1x, p2x) < std::min(q1x, q2x) || std::max(q1x, q2x) < std::min(p1x, p2x) ||
      std::max(p1y, p2y) < std::min(q1y, q2y) || std::max(q1y, q2y) < std::min(p1y, p2y))
    return m;
  const int o1 = Orient2D(p1x, p1y, p2x, p2y, q1x, q1y);
  const int o2 = Orient2D(p1x, p1y, p2x, p2y, q2x, q2y);
  const int o3 = Orient2D(q1x, q1y, q2x, q2y, p1x, p1y);
  const int o4 = Orient2D(q1x, q1y, q2x, q2y, p2x, p2y);
  if (o1 * o2 > 0 || o3 * o4 > 0) return m;
  const bool p_point = p1x == p2x && p1y == p2y;
  const bool q_point = q1x == q2x && q1y == q2y;
  if (o1 == 0 && o2 == 0 && !p_point && !q_point) {
    // Collinear: the boxes overlap, so the segments share a point or a part.
    const bool by_x = std::fabs(p2x - p1x) >= std::fabs(p2y - p1y);
    const double a1 = Along(p1x, p1y, by_x), a2 = Along(p2x, p2y, by_x);
    const double b1 = Along(q1x, q1y, by_x), b2 = Along(q2x, q2y, by_x);
    const double lo = std::max(std::min(a1, a2), std::min(b1, b2));
    const double hi = std::min(std::max(a1, a2), std::max(b1, b2));
    if (lo == hi) {
      m.kind = TSegmentMeeting::Point;
      if (Along(p1x, p1y, by_x) == lo) {
        m.x = p1x, m.y = p1y;
      } else {
        m.x = p2x, m.y = p2y;
      }
      return m;
    }
    m.kind = TSegmentMeeting::Overlap;
    auto add = [](int& n, double* xs, double* ys, double x, double y) {
      xs[n] = x;
      ys[n] = y;
      ++n;
    };
    const bool p_up = a1 < a2;
    // q's ends inside p, in p's direction.
    const double qa[2] = {b1, b2};
    const double qxs[2] = {q1x, q2x}, qys[2] = {q1y, q2y};
    int first = (qa[0] < qa[1]) == p_up ? 0 : 1;
    for (int k = 0; k < 2; ++k) {
      const int j = k == 0 ? first : 1 - first;
      if (StrictlyBetween(qa[j], a1, a2)) add(m.p_cuts, m.px, m.py, qxs[j], qys[j]);
    }
    const bool q_up = b1 < b2;
    const double pa[2] = {a1, a2};
    const double pxs[2] = {p1x, p2x}, pys[2] = {p1y, p2y};
    first = (pa[0] < pa[1]) == q_up ? 0 : 1;
    for (int k = 0; k < 2; ++k) {
      const int j = k == 0 ? first : 1 - first;
      if (StrictlyBetween(pa[j], b1, b2)) add(m.q_cuts, m.qx, m.qy, pxs[j], pys[j]);
    }
    return m;
  }
  m.kind = TSegmentMeeting::Point;
  // A touching end is the meeting point itself.
  if (o1 == 0 && !q_point) {
    m.x = q1x, m.y = q1y;
    return m;
  }
  if (o2 == 0 && !q_point) {
    m.x = q2x, m.y = q2y;
    return m;
  }
  if (o3 == 0) {
    m.x = p1x, m.y = p1y;
    return m;
  }
  if (o4 == 0) {
    m.x = p2x, m.y = p2y;
    return m;
  }
  if (q_point) {
    m.x = q1x, m.y = q1y;
    return m;
  }
  // A proper crossing: the point from the longer-precision parameter, kept in both boxes.
  const long double d1 = Det(q1x, q1y, q2x, q2y, p1x, p1y);
  const long double d2 = Det(q1x, q1y, q2x, q2y, p2x, p2y);
  const long double t = d1 / (d1 - d2);
  double x = static_cast<double>(p1x + t * (static_cast<long double>(p2x) - p1x));
  double y = static_cast<double>(p1y + t * (static_cast<long double>(p2y) - p1y));
  x = std::clamp(x, std::max(std::min(p1x, p2x), std::min(q1x, q2x)),
                 std::min(std::max(p1x, p2x), std::max(q1x, q2x)));
  y = std::clamp(y, std::max(std::min(p1y, p2y), std::min(q1y, q2y)),
                 std::min(std::max(p1y, p2y), std::max(q1y, q2y)));
  m.x = x;
  m.y = y;
  return m;
}

}  // namespace ulmar
