/*
 * Turns vectors into angles and converts radians to and from degrees, grads and
 * degrees-minutes-seconds. The unit conversions all go through NormUhel, so whole turns and
 * negative angles are reduced on the way in and on the way out.
 */
#include "geometry/plane/angles.h"

#include <cmath>

#include "geometry/plane/scalar_math.h"
#include "platform/numbers/numeric.h"

namespace ulmar {

double ATan2M(double dx, double dy) {
  double t;
  if (dx == 0) {
    t = dy == 0 ? 0 : (dy > 0 ? kPi / 2 : -kPi / 2);
  } else {
    t = std::atan(dy / dx);
  }
  // The arctangent covers only the right half plane, so the left half gets pi. The right half gets
  // a full turn, removed again only above 2pi: (0, -1) gives 3pi/2, (1, 1) gives pi/4, and (1, 0)
  // stays at 2pi.
  t += dx < 0 ? kPi : kTwoPi;
  if (t > kTwoPi) t -= kTwoPi;
  return t;
}

Real48 ATan2G(Real48 a, Real48 b) {
  if (double(a) == 0) {
    if (double(b) == 0) return kTwoPi;
    return double(b) < 0 ? kPi : 0.0;
  }
  Real48 t = kPi / 2 - std::atan(double(b) / double(a));
  if (double(a) < 0) t = double(t) + kPi;
  if (double(t) >= kTwoPi) return double(t) - kTwoPi;
  return t;
}

// Both ends of [0, 2pi] can come back: 2pi stays 2pi, while -2pi gives 0.
double Angle22PI(double a) {
  double t = std::fabs(a);
  if (t > kTwoPi) t -= std::trunc(t / kTwoPi) * kTwoPi;
  if (a < 0) t = kTwoPi - t;
  return t;
}

Real48 NormUhel(Real48 a) {
  const double x = a;
  // Truncation goes toward zero, so the remainder keeps the sign of the input: 5pi gives pi, and
  // -pi/2 needs the added turn to become 3pi/2.
  const Real48 r = x - std::trunc(x / kTwoPi) * kTwoPi;
  if (double(r) < 0) return double(r) + kTwoPi;
  return r;
}

Real48 DejRadZeStupnu(Real48 degrees) { return NormUhel(double(degrees) * kPi / 180); }
Real48 DejRadZGradu(Real48 grads) { return NormUhel(double(grads) * kPi / 200); }

Real48 DejRadZeStuMinSek(int32_t d, int32_t m, int32_t s) {
  // The parts are summed with their own signs, so minus 1 degree 30 minutes is passed as -1, -30,
  // 0.
  const double seconds = double(d) * 3600 + double(m) * 60 + double(s);
  return NormUhel(seconds * kPi / 648000);
}

Real48 DejStupne(Real48 radians) { return double(NormUhel(radians)) * 180 / kPi; }
Real48 DejGrady(Real48 radians) { return double(NormUhel(radians)) * 200 / kPi; }

void VratStuMinSek(Real48 radians, int32_t& d, int32_t& m, int32_t& s) {
  // Rounding the total before splitting it carries upward: 7199.7 seconds become 7200 and give 2 0
  // 0, never 60 seconds.
  const int32_t t = MyRoundL(double(NormUhel(radians)) / kPi * 648000);
  d = t / 3600;
  m = (t / 60) % 60;
  s = t % 60;
}

void VratStuMinRSek(Real48 radians, int32_t& d, int32_t& m, Real48& s) {
  const Real48 t = double(NormUhel(radians)) / kPi * 648000;
  const int32_t whole = TruncTo<int32_t>(t);
  d = whole / 3600;
  m = (whole / 60) % 60;
  s = double(t) - double(d) * 3600 - double(m) * 60;
}

Real48 Acos(Real48 x) {
  const double v = x;
  // These limits also catch a cosine that rounding has pushed past 1, where the root below would
  // be zero or undefined.
  if (v >= 1) return 0.0;
  if (v <= -1) return kPi;
  return kPi / 2 - std::atan(v / std::sqrt(1 - v * v));
}

void XYToPolar(const TDoubleCoord& a, const TDoubleCoord& b, double& dist, double& angle) {
  const double dx = b.X - a.X;
  const double dy = b.Y - a.Y;
  if (dx == 0) {
    angle = dy >= 0 ? kPi / 2 : 3 * kPi / 2;
    dist = std::fabs(dy);
    return;
  }
  angle = std::atan(dy / dx);
  if (dx < 0) angle += kPi;
  dist = std::sqrt(dx * dx + dy * dy);
}

}  // namespace ulmar
