#pragma once
// The routines named Coord... read point objects only through GetX and GetY, so any
// coordinate element (and, in the tests, any small record with those getters) serves them.
#include <concepts>

#include "geometry/plane/double_coord.h"

namespace ulmar {

template <class C>
concept CoordinateObject = requires(const C& c) {
  { c.GetX() } -> std::convertible_to<double>;
  { c.GetY() } -> std::convertible_to<double>;
};

template <CoordinateObject C>
TDoubleCoord CoordOf(const C& c) {
  return TDoubleCoord{static_cast<double>(c.GetX()), static_cast<double>(c.GetY())};
}

}  // namespace ulmar
