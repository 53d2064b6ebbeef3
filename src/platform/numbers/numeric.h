#pragma once
// Float-to-integer conversions with the platform's rules: Round is half to even, Trunc
// goes toward zero, and a value outside the target type raises instead of being undefined.
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/exception.h"

namespace ulmar {

// True when x is finite and its truncation toward zero fits in Int.
template <class Int>
bool FitsIn(double x) {
  if (!std::isfinite(x)) return false;
  const double t = std::trunc(x);
  // Both bounds are exact in double: 0 or -2^n, and 2^digits.
  constexpr double lo = static_cast<double>(std::numeric_limits<Int>::min());
  const double hi_exclusive = std::ldexp(1.0, std::numeric_limits<Int>::digits);
  return t >= lo && t < hi_exclusive;
}

// Round half to even; raises EInvalidOp for NaN, infinities and values beyond Int64.
int64_t Round(double x);
// Toward zero; raises EInvalidOp like Round.
int64_t Trunc(double x);
// Round, then check that the result fits in Int (ERangeError otherwise).
template <class Int>
Int RoundTo(double x) {
  const double r = std::nearbyint(x);  // the default rounding mode is half to even
  if (!FitsIn<Int>(r)) throw ERangeError("Range check error");
  return static_cast<Int>(r);
}
// Trunc, then check that the result fits in Int (ERangeError otherwise).
template <class Int>
Int TruncTo(double x) {
  if (!FitsIn<Int>(x)) throw ERangeError("Range check error");
  return static_cast<Int>(std::trunc(x));
}
// Fractional part with the sign of x.
double Frac(double x);

}  // namespace ulmar
