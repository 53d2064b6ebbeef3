#pragma once
// Floor and ceiling division for the wide intermediate values of the rasterisers.
#include <cstdint>

namespace ulmar::intmath {

using Wide = __int128;

inline Wide FloorDiv(Wide a, Wide b) {  // b > 0
  Wide q = a / b;
  if ((a % b) != 0 && (a < 0)) --q;
  return q;
}
inline Wide CeilDiv(Wide a, Wide b) {  // b > 0
  Wide q = a / b;
  if ((a % b) != 0 && (a > 0)) ++q;
  return q;
}
inline Wide Clamp(Wide v, Wide lo, Wide hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace ulmar::intmath
