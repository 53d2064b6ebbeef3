/*
 * Small helpers for minima, clamped rounding, decimal order and ordered exchange. Real48 arguments
 * are widened to double for comparing and computing, and Real48 results are rounded again on
 * return.
 */
#include "geometry/plane/scalar_math.h"

#include <cmath>
#include <utility>

#include "platform/numbers/numeric.h"

namespace ulmar {

void AlokSize(int32_t) {}

uint16_t MinWord(uint16_t a, uint16_t b) { return a < b ? a : b; }
uint16_t MaxWord(uint16_t a, uint16_t b) { return a > b ? a : b; }
int32_t MinLong(int32_t a, int32_t b) { return a < b ? a : b; }
int32_t MaxLong(int32_t a, int32_t b) { return a > b ? a : b; }
Real48 MinReal(Real48 a, Real48 b) { return double(a) < double(b) ? a : b; }
Real48 MaxReal(Real48 a, Real48 b) { return double(a) > double(b) ? a : b; }

int32_t MyRoundI(Real48 v) {
  const double x = v;
  // Clamping comes before rounding so that the narrowing cast always receives a value that fits.
  if (x > 16300) return 16300;
  if (x < -16300) return -16300;
  return static_cast<int32_t>(Round(x));
}

int32_t MyRoundL(Real48 v) {
  const double x = v;
  if (x > 2000000000) return 2000000000;
  if (x < -2000000000) return -2000000000;
  return static_cast<int32_t>(Round(x));
}

Real48 CutRealE20(Real48 v) {
  if (double(v) > 1e20) return 1e20;
  if (double(v) < -1e20) return -1e20;
  return v;
}

Real48 Tan(Real48 v) {
  const Real48 c = std::cos(double(v));
  // Keeps the division below away from a zero cosine.
  if (std::fabs(double(c)) < 1e-20) return 1e20;
  return std::sin(double(v)) / double(c);
}

Real48 DecTrunc(Real48 v) {
  const double x = v;
  // Negative values end here too and give 0.
  if (x < 1e-12) return 0.0;
  Real48 p;
  if (x >= 1) {
    p = 1.0;
    while (x / double(p) >= 10) p = double(p) * 10;
  } else {
    // For 0.05 the quotient is 0.5 at p = 0.1 and 5 at p = 0.01, which stops the loop. The limit
    // just under 1 tolerates rounding in p.
    p = 0.1;
    while (x / double(p) < 0.9999999999) p = double(p) / 10;
  }
  return p;
}

void Swap(double& a, double& b) { std::swap(a, b); }
void Order(double& a, double& b) {
  if (a > b) std::swap(a, b);
}
void SwapInt(int32_t& a, int32_t& b) { std::swap(a, b); }
void SwapLInt(int32_t& a, int32_t& b) { std::swap(a, b); }
void OrderInt(int32_t& a, int32_t& b) {
  if (a > b) std::swap(a, b);
}
void OrderLInt(int32_t& a, int32_t& b) {
  if (a > b) std::swap(a, b);
}
void SwapInc(double& a, double& b) {
  if (a > b) std::swap(a, b);
}

bool ShodneHodnoty(Real48 a, Real48 b, Real48 tol) {
  // Only the magnitude of tol counts, so -0.5 acts as 0.5.
  return std::fabs(double(a) - double(b)) <= std::fabs(double(tol));
}

}  // namespace ulmar
