#pragma once
// Angles in radians: directions counter-clockwise from +x (ATan2M), bearings clockwise from
// +y (ATan2G), and conversions to degrees, grads and degrees-minutes-seconds.
#include <cstdint>

#include "geometry/plane/double_coord.h"
#include "platform/streams/real48.h"

namespace ulmar {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2 * kPi;

// Direction of (dx, dy) in (0, 2pi]: +x and the zero vector both give 2pi, never 0.
double ATan2M(double dx, double dy);
// Bearing of (a, b) clockwise from +y, in [0, 2pi]; (0, 0) gives 2pi.
Real48 ATan2G(Real48 a, Real48 b);
double Angle22PI(double a);
// A value in [0, 2pi) for any a.
Real48 NormUhel(Real48 a);

Real48 DejRadZeStupnu(Real48 degrees);
Real48 DejRadZGradu(Real48 grads);
Real48 DejRadZeStuMinSek(int32_t d, int32_t m, int32_t s);
Real48 DejStupne(Real48 radians);
Real48 DejGrady(Real48 radians);
// Whole seconds: 2pi - 1e-9 gives 360 0' 0".
void VratStuMinSek(Real48 radians, int32_t& d, int32_t& m, int32_t& s);
void VratStuMinRSek(Real48 radians, int32_t& d, int32_t& m, Real48& s);

Real48 Acos(Real48 x);
// Distance and direction of a->b; the angle is not normalised (right and down is negative).
void XYToPolar(const TDoubleCoord& a, const TDoubleCoord& b, double& dist, double& angle);

}  // namespace ulmar
