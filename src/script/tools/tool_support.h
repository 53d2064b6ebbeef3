#pragma once
// What the procedure tools share: their positional parameters, the simple rounding with a
// digit and the direction of a vector.
#include <cstdint>
#include <initializer_list>
#include <string>

namespace ulmar {

class TElement;
class TEntity;

// The name at position n of the list; the last name for every later position when `rest`
// is set, else "".
std::string PositionIn(std::initializer_list<const char*> names, int n, bool rest = false);

// The element as an entity, none for another element or none.
TEntity* AsEntity(TElement* element);

// The simple rounding to a multiple of 10^digit (digit -2 keeps hundredths); a digit beyond
// the range of a short integer is taken at its bound, and a value too large to round is
// left as it is, so that rounding never raises.
double RoundToDigit(double value, int32_t digit);
// RoundToDigit, except that a digit of 0 leaves the value as it is.
double RoundWithDigit(double value, int32_t digit);

// The direction from the origin to (dx, dy) in radians, counter-clockwise from the x axis,
// between -pi/2 and 3pi/2: the zero vector and every vector straight up give pi/2.
double VectorDirection(double dx, double dy);
// The angle reduced to [0, 2pi) by whole turns.
double ReduceToTurn(double angle);

}  // namespace ulmar
