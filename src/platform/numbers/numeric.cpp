#include "platform/numbers/numeric.h"

#include <cfenv>

namespace ulmar {

int64_t Round(double x) {
  // The process never changes the rounding mode, so nearbyint rounds half to even.
  const double r = std::nearbyint(x);
  if (!FitsIn<int64_t>(r)) throw EInvalidOp("Invalid floating point operation");
  return static_cast<int64_t>(r);
}

int64_t Trunc(double x) {
  if (!FitsIn<int64_t>(x)) throw EInvalidOp("Invalid floating point operation");
  return static_cast<int64_t>(std::trunc(x));
}

double Frac(double x) { return x - std::trunc(x); }

}  // namespace ulmar
