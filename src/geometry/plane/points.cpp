/*
 * Measures distances and angles, compares points, shifts and rotates them, and finds the side of a
 * directed line. The identity tests compare each axis separately, so their neighbourhood is a
 * square and not a circle. Near-zero lengths get a fixed answer before any division by them.
 */
#include "geometry/plane/points.h"

#include <algorithm>
#include <cmath>

#include "geometry/plane/angles.h"

namespace ulmar {

double Distance(double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  return std::sqrt(dx * dx + dy * dy);
}

bool InTolerance(double x1, double y1, double x2, double y2, double tol) {
  // The axis test rejects distant points without a root but does not decide alone: offsets of 3
  // and 4 pass it with a tolerance of 4, yet the distance 5 fails. A distance equal to the
  // tolerance is accepted.
  if (std::fabs(x1 - x2) > tol || std::fabs(y1 - y2) > tol) return false;
  return Distance(x1, y1, x2, y2) <= tol;
}

bool EqualPoints(double x1, double y1, double x2, double y2) { return x1 == x2 && y1 == y2; }

bool TotozneBody(const TSour& a, const TSour& b) { return a.X == b.X && a.Y == b.Y; }

namespace {
bool BothWithin(const TSour& a, const TSour& b, double strict_bound) {
  return std::fabs(a.X - b.X) < strict_bound && std::fabs(a.Y - b.Y) < strict_bound;
}

bool RelativelyEqual(double a, double b) {
  const double smaller = std::min(a, b);
  if (smaller <= 0) return false;
  // For values near 1000000 the bound is about 0.01, so a difference of 0.005 matches and one of
  // 0.02 does not.
  double bound = smaller / 1e8;
  // The bound is a 6-byte intermediate; beyond that format's range it stays a double
  // rather than overflowing a test that is documented never to fail.
  if (bound <= Real48::kMax) bound = RoundToReal48(bound);
  return std::fabs(a - b) < bound;
}
}  // namespace

bool IdentickeBody(const TSour& a, const TSour& b) { return BothWithin(a, b, 1e-4); }
bool PrisneIdentickeBody(const TSour& a, const TSour& b) { return BothWithin(a, b, 1e-5); }
bool VolneIdentickeBody(const TSour& a, const TSour& b) { return BothWithin(a, b, 2e-4); }

bool RealneIdentickeBody(const TSour& a, const TSour& b) {
  return RelativelyEqual(a.X, b.X) && RelativelyEqual(a.Y, b.Y);
}

Real48 VzdalenostBodu(const TSour& a, const TSour& b) {
  for (double v : {a.X, a.Y, b.X, b.Y}) {
    // One coordinate of this size makes the result 0, so 0 does not prove that the points
    // coincide.
    if (std::fabs(v) >= 1e20) return 0.0;
  }
  return Distance(a.X, a.Y, b.X, b.Y);
}

void DejStred(const TSour& a, const TSour& b, TSour& c) {
  // Each field depends only on its own axis, so c may be the same object as a or b.
  c.Y = (a.Y + b.Y) / 2;
  c.X = (a.X + b.X) / 2;
}

void VratStred(const TObdelnik& r, TSour& c) {
  c.Y = (r.YMin + r.YMax) / 2;
  c.X = (r.XMin + r.XMax) / 2;
}

void DelejVektor(const TSour& a, const TSour& b, TVektor& v) {
  v.DX = b.X - a.X;
  v.DY = b.Y - a.Y;
  // The length is taken from the stored, already rounded components, so it agrees with DX and DY
  // as later readers see them.
  const double dx = v.DX;
  const double dy = v.DY;
  v.Length = std::sqrt(dx * dx + dy * dy);
}

Real48 Uhel2Vektoru(const TVektor& v1, const TVektor& v2) {
  const double l1 = v1.Length;
  const double l2 = v2.Length;
  if (std::fabs(l1) <= 1e-10 || std::fabs(l2) <= 1e-10) return 0.0;
  const double dot = double(v1.DX) * double(v2.DX) + double(v1.DY) * double(v2.DY);
  // Rounding can bring the quotient slightly outside -1 to 1 for parallel vectors; Acos answers
  // that with 0 or pi.
  return Acos(dot / l1 / l2);
}

double Uhel2Usecek(const TDoubleCoord& a, const TDoubleCoord& v, const TDoubleCoord& c) {
  const double ax = a.X - v.X, ay = a.Y - v.Y;
  const double cx = c.X - v.X, cy = c.Y - v.Y;
  // A leg is degenerate only when both its components are tiny, so a short move along one axis
  // alone still counts.
  if (std::fabs(ax) <= 1e-10 && std::fabs(ay) <= 1e-10) return 0;
  if (std::fabs(cx) <= 1e-10 && std::fabs(cy) <= 1e-10) return 0;
  const double la = std::sqrt(ax * ax + ay * ay);
  const double lc = std::sqrt(cx * cx + cy * cy);
  return Acos((ax * cx + ay * cy) / la / lc);
}

void VratPosunutyBod(const TDoubleCoord& p, double angle, double dist, TDoubleCoord& q) {
  // Negative distances also end here and return p itself; they do not step backwards.
  if (dist < 1e-20) {
    q = p;
    return;
  }
  q.X = p.X + dist * std::cos(angle);
  q.Y = p.Y + dist * std::sin(angle);
}

TDoubleCoord GetRotatedCrd(const TDoubleCoord& c, const TDoubleCoord& p, double angle) {
  const double r = Distance(c.X, c.Y, p.X, p.Y);
  if (r < 1e-20) return c;
  // The present direction plus the turn gives the new one: (1, 0) about the origin by pi/2 has
  // direction 2pi + pi/2 and lands on (0, 1), up to rounding.
  const double a = ATan2M(p.X - c.X, p.Y - c.Y) + angle;
  return TDoubleCoord{c.X + r * std::cos(a), c.Y + r * std::sin(a)};
}

bool BodVpravoOdOrientPrimky(const TDoubleCoord& a, const TDoubleCoord& b, const TDoubleCoord& p) {
  const double dx = b.X - a.X;
  const double dy = b.Y - a.Y;
  double cosa, sina;
  // Along an axis the unit direction is exact: sin(2pi) is not 0 in floating point, and
  // that residue would put points on a horizontal line (or level with a = b) to its right.
  if (dy == 0) {
    // With a = b this branch also applies, and the line is taken to run toward +x.
    cosa = dx < 0 ? -1 : 1;
    sina = 0;
  } else if (dx == 0) {
    cosa = 0;
    sina = dy > 0 ? 1 : -1;
  } else {
    const double alpha = ATan2M(dx, dy);
    cosa = std::cos(alpha);
    sina = std::sin(alpha);
  }
  // This is the signed distance of p from the line, negative on the right. For a = (0, 0), b = (1,
  // 0) and p = (0, -1) it is 0 - 1 * 1 = -1, so p is on the right; a point on the line gives 0 and
  // is not.
  const double r = sina * (a.X - p.X) - cosa * (a.Y - p.Y);
  return r < 0;
}

}  // namespace ulmar
