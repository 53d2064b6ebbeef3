#pragma once
// WGS84 to S-JTSK and back: a seven-parameter Helmert transformation (small-angle form) from
// WGS84 to the Bessel 1841 ellipsoid, then the Krovak conformal conic projection.
//
// The forward chain is a closed formula without iteration; it agrees with the exact
// pipeline (position-vector Helmert, Bessel, Krovak) to a few millimetres. The inverse
// inverts the chain's steps in closed form (Krovak's projection, then the ellipsoids and the
// Helmert matrix at the Bessel height that brings the WGS84 height to 0), which lands within
// a micrometre over the country, and refines that by Newton steps on the forward chain; where
// that does not reach the point (near the bounds, beyond them) it falls back on a search of
// 22 passes that stops at a step of 1e-5 degrees, refined the same way. The position it gives
// converts forward to within 1 mm of the grid point, or it fails. The convergence is an
// approximation, good to about 0.01 degree over the Czech Republic, with the sign opposite to the
// usual definition.
//
// Angles are degrees (latitude north, longitude east of Greenwich), heights metres above
// the ellipsoid. No routine raises: a floating-point fault inside one gives false and
// leaves its outputs as they were.
#include "cartography/geodesy/map_coord.h"

namespace ulmar {

// WGS84 geographic to Bessel geographic, in place; the height too.
bool WGS84toBessel(double& latitude, double& longitude, double& height);
// The same at height 0; the height is discarded.
bool WGS84toBessel(double& latitude, double& longitude);
// Bessel geographic to the S-JTSK grid.
bool BesseltoJTSK(double latitude, double longitude, TMapCoord& result);
// False and NullCoord outside latitude 40..60 and longitude 5..25 (bounds included).
bool WGS84toJTSK(double latitude, double longitude, TMapCoord& result);
// The grid origin gives false and (0, 0). Otherwise true when a position inside the
// forward conversion's bounds converts to within 1 mm of the point; false, with the
// nearest estimate in the outputs, for a point that none reaches.
bool JTSKtoWGS84(const TMapCoord& coord, double& latitude, double& longitude);
// The same by the search alone, the fallback above, telling how many passes it made (22; 0
// for the grid origin).
bool JTSKtoWGS84(const TMapCoord& coord, double& latitude, double& longitude, int& passes);
// The meridian convergence at a grid point, in radians; 0 when X is 0.
float Convergention(const TMapCoord& coord);

}  // namespace ulmar
