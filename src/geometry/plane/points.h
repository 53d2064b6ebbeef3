#pragma once
// Points and vectors: distances, point identity under the module's fixed tolerances,
// angles between legs, offsets and rotations, and the side of a directed line.
#include "geometry/plane/coordinate_object.h"
#include "geometry/plane/double_coord.h"
#include "geometry/plane/plane_records.h"
#include "platform/streams/real48.h"

namespace ulmar {

double Distance(double x1, double y1, double x2, double y2);
bool InTolerance(double x1, double y1, double x2, double y2, double tol);
bool EqualPoints(double x1, double y1, double x2, double y2);

bool TotozneBody(const TSour& a, const TSour& b);          // exactly equal
bool IdentickeBody(const TSour& a, const TSour& b);        // both fields strictly below 1e-4
bool PrisneIdentickeBody(const TSour& a, const TSour& b);  // strictly below 1e-5
bool VolneIdentickeBody(const TSour& a, const TSour& b);   // strictly below 2e-4
// Relative 1e-8 of the smaller value; a field whose smaller value is <= 0 never matches.
bool RealneIdentickeBody(const TSour& a, const TSour& b);
Real48 VzdalenostBodu(const TSour& a, const TSour& b);
void DejStred(const TSour& a, const TSour& b, TSour& c);
void VratStred(const TObdelnik& r, TSour& c);

void DelejVektor(const TSour& a, const TSour& b, TVektor& v);
Real48 Uhel2Vektoru(const TVektor& v1, const TVektor& v2);
// The angle at v between v->a and v->c, in [0, pi]; 0 for a degenerate leg.
double Uhel2Usecek(const TDoubleCoord& a, const TDoubleCoord& v, const TDoubleCoord& c);

void VratPosunutyBod(const TDoubleCoord& p, double angle, double dist, TDoubleCoord& q);
// p turned counter-clockwise about c.
TDoubleCoord GetRotatedCrd(const TDoubleCoord& c, const TDoubleCoord& p, double angle);
// p lies strictly right of the line directed a->b.
bool BodVpravoOdOrientPrimky(const TDoubleCoord& a, const TDoubleCoord& b, const TDoubleCoord& p);

template <CoordinateObject C>
double CoordUhel2Usecek(const C& a, const C& v, const C& c) {
  return Uhel2Usecek(CoordOf(a), CoordOf(v), CoordOf(c));
}

template <CoordinateObject C>
bool CoordBodVpravoOdOrientPrimky(const C& a, const C& b, const C& p) {
  return BodVpravoOdOrientPrimky(CoordOf(a), CoordOf(b), CoordOf(p));
}

}  // namespace ulmar
