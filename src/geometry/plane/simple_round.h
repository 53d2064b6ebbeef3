#pragma once
// The rounding of area and length figures: to a multiple of 10^digits, halves away from
// zero (digits -2 keeps hundredths).
#include <cstdint>

namespace ulmar {

// Values short of a half by less than 1e-9 of a unit round up as well.
double Simple_RoundTo(double value, int8_t digits);

}  // namespace ulmar
