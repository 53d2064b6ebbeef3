#pragma once
// The sharing of an official area among measured areas, in whole units of the rounding
// step (10^digits hectares), so that the shares add up exactly to what is shared.
#include <cstdint>
#include <vector>

namespace ulmar {

// `value` rounded to a multiple of 10^digits, as a count of those units; 0 for a value that
// is no finite number or beyond 9e15 units.
int64_t ToAreaUnits(double value, int8_t digits);
// The value of `units` units of 10^digits.
double FromAreaUnits(int64_t units, int8_t digits);

// `total` units shared among `areas` (m2, taken by magnitude) in proportion, each share
// rounded half away from zero; what rounding leaves over goes to the six largest areas in
// proportion (ties in their given order), the largest taking the last unit. The shares add
// up to `total`. All zero when the areas sum to zero.
std::vector<int64_t> ShareAreaUnits(int64_t total, const std::vector<double>& areas);

// The part of a group's official area `total` (units) that falls on `covered` m2 of its
// measured `whole` m2: the inner and outer shares are rounded on their own and what they
// leave over goes to the inner one when it is the larger. `whole` must not be 0.
int64_t CoveredAreaUnits(int64_t total, double whole, double covered);

}  // namespace ulmar
