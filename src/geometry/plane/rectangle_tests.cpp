/*
 * Compares rectangles and points by closed intervals, one per axis, and maintains growing bounding
 * boxes. Loose corner pairs are sorted first, while the record routines take minima and maxima as
 * stored. A bounding box starts reversed through IniOpObdelnik and is then fed points or other
 * boxes. In most tests a positive tolerance loosens the condition, but in ObdelnikUvnitrObdelniku
 * it tightens it.
 */
#include "geometry/plane/rectangle_tests.h"

#include <cmath>
#include <utility>

namespace ulmar {

namespace {
void Sorted(double& a, double& b) {
  if (a > b) std::swap(a, b);
}
}  // namespace

bool RectanglesOverlay(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                       double y4, double tol) {
  Sorted(x1, x2), Sorted(y1, y2), Sorted(x3, x4), Sorted(y3, y4);
  // Intervals meet when each one's end reaches the other's start: 0..1 and 1.5..2 meet with tol =
  // 0.5.
  return x2 + tol >= x3 && x4 + tol >= x1 && y2 + tol >= y3 && y4 + tol >= y1;
}

bool PrekryvObdelnikuSouradnicemi(const TDoubleCoord& a1, const TDoubleCoord& a2,
                                  const TDoubleCoord& b1, const TDoubleCoord& b2, double tol) {
  return RectanglesOverlay(a1.X, a1.Y, a2.X, a2.Y, b1.X, b1.Y, b2.X, b2.Y, tol);
}

bool BodVObdelnikuSouradnicemi(const TSour& p, const TSour& a, const TSour& b, Real48 tol) {
  const double t = tol;
  double x1 = a.X, x2 = b.X, y1 = a.Y, y2 = b.Y;
  Sorted(x1, x2), Sorted(y1, y2);
  return x1 - t <= p.X && p.X <= x2 + t && y1 - t <= p.Y && p.Y <= y2 + t;
}

Real48 VyskaObdelniku(const TObdelnik& r) { return r.YMax - r.YMin; }
Real48 SirkaObdelniku(const TObdelnik& r) { return r.XMax - r.XMin; }

bool BodVObdelniku(const TSour& p, const TObdelnik& r, Real48 tol) {
  const double t = tol;
  return r.YMin - t <= p.Y && p.Y <= r.YMax + t && r.XMin - t <= p.X && p.X <= r.XMax + t;
}

bool BodYXVObdelniku(Real48 y, Real48 x, const TObdelnik& r, Real48 tol) {
  // The braces fill TSour with y first.
  return BodVObdelniku(TSour{y, x}, r, tol);
}

void IniOpObdelnik(TObdelnik& r) {
  // The bounds start reversed, so the first accepted coordinate becomes both minimum and maximum.
  r.YMax = r.XMax = -1e20;
  r.YMin = r.XMin = 1e20;
}

void NastavMaxObdelnik(TObdelnik& r) {
  r.YMax = r.XMax = 9999999;
  r.YMin = r.XMin = -9999999;
}

bool JeToMaxObdelnik(const TObdelnik& r) {
  return r.YMax == 9999999 && r.XMax == 9999999 && r.YMin == -9999999 && r.XMin == -9999999;
}

bool DobryObdelnik(const TObdelnik& r) { return r.YMax - r.YMin > 0.01 && r.XMax - r.XMin > 0.01; }

bool BodovyObdelnik(const TObdelnik& r) {
  // Accepts a point or a thin strip, such as Y 5..5 with X 0..10; the reversed bounds of an empty
  // rectangle fail the order tests.
  return !DobryObdelnik(r) && r.YMax >= r.YMin && r.XMax >= r.XMin;
}

void NastavObdelnikCSFR(TObdelnik& r) { r = ObdelnikInM; }

bool NastavenObdelnikCSFR(const TObdelnik& r) {
  return r.YMax == ObdelnikInM.YMax && r.XMax == ObdelnikInM.XMax && r.YMin == ObdelnikInM.YMin &&
         r.XMin == ObdelnikInM.XMin;
}

// A negative d shrinks the rectangle and can reverse its bounds.
void ZvetsiObdelnikDoStran(TObdelnik& r, double d) {
  r.YMin -= d;
  r.XMin -= d;
  r.YMax += d;
  r.XMax += d;
}

void AktualizaceOpObdelnika(Real48 y, Real48 x, TObdelnik& r) {
  const double yv = y, xv = x;
  // Each axis is filtered on its own, so a huge y does not discard a usable x. The two bound tests
  // stay independent because a first value must set both.
  if (std::fabs(yv) < 1e19) {
    if (yv < r.YMin) r.YMin = yv;
    if (yv > r.YMax) r.YMax = yv;
  }
  if (std::fabs(xv) < 1e19) {
    if (xv < r.XMin) r.XMin = xv;
    if (xv > r.XMax) r.XMax = xv;
  }
}

void AktualizaceObdelnikemOpObdelnika(const TObdelnik& s, TObdelnik& r) {
  // Two opposite corners carry all four bounds. An empty source changes nothing, as its 1e20
  // values are filtered out.
  AktualizaceOpObdelnika(s.YMin, s.XMax, r);
  AktualizaceOpObdelnika(s.YMax, s.XMin, r);
}

bool PrekryvObdelniku(const TObdelnik& a, const TObdelnik& b, Real48 tol) {
  const double t = tol;
  return t + a.YMax >= b.YMin && t + b.YMax >= a.YMin && t + a.XMax >= b.XMin &&
         t + b.XMax >= a.XMin;
}

bool ObdelnikUvnitrObdelniku(const TObdelnik& a, const TObdelnik& b, Real48 tol) {
  const double t = tol;
  // a must keep a distance of at least tol from each side of b: with tol = 1, 1..9 fits in 0..10
  // but 0.5..9 does not.
  return a.YMin - t >= b.YMin && a.XMin - t >= b.XMin && t + a.YMax <= b.YMax &&
         t + a.XMax <= b.XMax;
}

namespace {
bool FieldsWithin(const TObdelnik& a, const TObdelnik& b, double t) {
  return std::fabs(a.YMax - b.YMax) <= t && std::fabs(a.XMax - b.XMax) <= t &&
         std::fabs(a.YMin - b.YMin) <= t && std::fabs(a.XMin - b.XMin) <= t;
}
}  // namespace

bool ShodneObdelniky(const TObdelnik& a, const TObdelnik& b, Real48 tol) {
  // The extra 0.0001 absorbs small differences even when tol is 0, unlike
  // ObdelnikRovnaSeObdelniku.
  return FieldsWithin(a, b, double(tol) + 0.0001);
}

bool ObdelnikRovnaSeObdelniku(const TObdelnik& a, const TObdelnik& b, Real48 tol) {
  return FieldsWithin(a, b, tol);
}

bool PrekryvOO(const TIntObdelnik& a, const TIntObdelnik& b) {
  return !(a.XMin > b.XMax || a.XMax < b.XMin || a.YMin > b.YMax || a.YMax < b.YMin);
}

bool BodVIObdelniku(const TPoint& p, const TIntObdelnik& r) { return XYVObdelniku(p.X, p.Y, r); }

bool XYVObdelniku(int32_t x, int32_t y, const TIntObdelnik& r) {
  return r.XMin <= x && x <= r.XMax && r.YMin <= y && y <= r.YMax;
}

}  // namespace ulmar
