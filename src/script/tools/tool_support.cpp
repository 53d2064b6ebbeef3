/*
 * Holds the small helpers of the procedure tools: position lookup, rounding that does not raise on
 * large values, and angle arithmetic in radians. They are free functions without shared state, so
 * they can be called in any order.
 */
#include "script/tools/tool_support.h"

#include <algorithm>
#include <cmath>

#include "geometry/plane/angles.h"
#include "geometry/plane/simple_round.h"
#include "model/core/entity.h"
#include "platform/exception.h"

namespace ulmar {

std::string PositionIn(std::initializer_list<const char*> names, int n, bool rest) {
  const int count = static_cast<int>(names.size());
  if (n < 0 || count == 0) return {};
  if (n >= count) return rest ? *(names.end() - 1) : std::string();
  return *(names.begin() + n);
}

TEntity* AsEntity(TElement* element) { return dynamic_cast<TEntity*>(element); }

double RoundToDigit(double value, int32_t digit) {
  // The clamp comes before the cast, which would otherwise wrap: 200 would turn into -56, but is
  // taken as 127.
  const auto digits = static_cast<int8_t>(std::clamp<int32_t>(digit, INT8_MIN, INT8_MAX));
  try {
    return Simple_RoundTo(value, digits);
  } catch (const EMathError&) {
    return value;  // beyond 2^63 steps: nothing is left to round
  }
}

double RoundWithDigit(double value, int32_t digit) {
  return digit == 0 ? value : RoundToDigit(value, digit);
}

double VectorDirection(double dx, double dy) {
  // Vertical and zero vectors are settled first, as dy / dx would divide by zero. Since atan
  // covers only the right half-plane, a negative dx adds half a turn.
  if (dx == 0) return dy < 0 ? 3 * kPi / 2 : kPi / 2;
  const double angle = std::atan(dy / dx);
  return dx < 0 ? angle + kPi : angle;
}

double ReduceToTurn(double angle) {
  // trunc keeps the sign, so -pi/2 leaves -pi/2 here and becomes 3pi/2 below.
  const double rest = angle - kTwoPi * std::trunc(angle / kTwoPi);
  return rest < 0 ? rest + kTwoPi : rest;
}

}  // namespace ulmar
