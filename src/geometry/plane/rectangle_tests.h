#pragma once
// Rectangles given by corners, the TObdelnik routines (maxima first) and the inclusive
// tests on TIntObdelnik.
#include <cstdint>

#include "geometry/plane/coordinate_object.h"
#include "geometry/plane/double_coord.h"
#include "geometry/plane/plane_records.h"
#include "platform/canvas/pixel_geometry.h"
#include "platform/streams/real48.h"

namespace ulmar {

// The rectangles spanned by the two corner pairs (any order) overlap or touch within tol.
bool RectanglesOverlay(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                       double y4, double tol);
bool PrekryvObdelnikuSouradnicemi(const TDoubleCoord& a1, const TDoubleCoord& a2,
                                  const TDoubleCoord& b1, const TDoubleCoord& b2, double tol);
// A bounding-box test of the first pair against the second, not a segment test.
template <CoordinateObject C>
bool CoordPrekryvObdelnikuSouradnicemi(const C& a1, const C& a2, const TDoubleCoord& b1,
                                       const TDoubleCoord& b2, double tol) {
  return PrekryvObdelnikuSouradnicemi(CoordOf(a1), CoordOf(a2), b1, b2, tol);
}
bool BodVObdelnikuSouradnicemi(const TSour& p, const TSour& a, const TSour& b, Real48 tol);

Real48 VyskaObdelniku(const TObdelnik& r);
Real48 SirkaObdelniku(const TObdelnik& r);
bool BodVObdelniku(const TSour& p, const TObdelnik& r, Real48 tol);
bool BodYXVObdelniku(Real48 y, Real48 x, const TObdelnik& r, Real48 tol);
// The empty rectangle (maxima -1e20, minima 1e20) that AktualizaceOpObdelnika grows.
void IniOpObdelnik(TObdelnik& r);
void NastavMaxObdelnik(TObdelnik& r);
bool JeToMaxObdelnik(const TObdelnik& r);
bool DobryObdelnik(const TObdelnik& r);   // both extents above 0.01
bool BodovyObdelnik(const TObdelnik& r);  // not proper, but not empty either
void NastavObdelnikCSFR(TObdelnik& r);
bool NastavenObdelnikCSFR(const TObdelnik& r);
void ZvetsiObdelnikDoStran(TObdelnik& r, double d);
// Coordinates of magnitude 1e19 or more are ignored.
void AktualizaceOpObdelnika(Real48 y, Real48 x, TObdelnik& r);
void AktualizaceObdelnikemOpObdelnika(const TObdelnik& s, TObdelnik& r);
bool PrekryvObdelniku(const TObdelnik& a, const TObdelnik& b, Real48 tol);
bool ObdelnikUvnitrObdelniku(const TObdelnik& a, const TObdelnik& b, Real48 tol);
bool ShodneObdelniky(const TObdelnik& a, const TObdelnik& b, Real48 tol);
bool ObdelnikRovnaSeObdelniku(const TObdelnik& a, const TObdelnik& b, Real48 tol);

// Inclusive bounds; touching counts as overlap.
bool PrekryvOO(const TIntObdelnik& a, const TIntObdelnik& b);
bool BodVIObdelniku(const TPoint& p, const TIntObdelnik& r);
bool XYVObdelniku(int32_t x, int32_t y, const TIntObdelnik& r);

}  // namespace ulmar
