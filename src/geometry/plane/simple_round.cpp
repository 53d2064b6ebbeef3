#include "geometry/plane/simple_round.h"

#include "platform/numbers/numeric.h"

namespace ulmar {

namespace {
// Integer power by repeated squaring; a negative exponent gives the reciprocal.
double IntPower(double base, int exponent) {
  unsigned n = exponent < 0 ? unsigned(-exponent) : unsigned(exponent);
  double result = 1;
  while (n != 0) {
    if (n & 1) result *= base;
    base *= base;
    n >>= 1;
  }
  return exponent < 0 ? 1 / result : result;
}
}  // namespace

double Simple_RoundTo(double value, int8_t digits) {
  const double p = IntPower(10, digits);
  const double half = value >= 0 ? 0.500000001 : -0.500000001;
  return static_cast<double>(Trunc(value / p + half)) * p;
}

}  // namespace ulmar
