#pragma once
// The records of the plane-mathematics module and its exported constant rectangles. The
// field orders are part of the interface (the older routines and files count on them).
#include <cstdint>

#include "platform/streams/real48.h"

namespace ulmar {

// A point with the vertical coordinate first.
struct TSour {
  double Y = 0;
  double X = 0;
};

// An axis-parallel rectangle, maxima first; empty when a maximum lies below its minimum.
struct TObdelnik {
  double YMax = 0;
  double XMax = 0;
  double YMin = 0;
  double XMin = 0;
};

struct TVektor {
  Real48 DX;
  Real48 DY;
  Real48 Length;
};
static_assert(sizeof(TVektor) == 18);

// An integer rectangle in the order of a device rectangle.
struct TIntObdelnik {
  int32_t XMin = 0;
  int32_t YMin = 0;
  int32_t XMax = 0;
  int32_t YMax = 0;
};

// Exported values, in field order; only ObdelnikInM is read by the module itself.
inline constexpr TObdelnik ObdelnikCSFR{150000, 920000, 925000, 1340000};
inline constexpr TObdelnik ObdelnikInM{1500000, 5000, 1000000, 1000};
inline constexpr TObdelnik ObdelnikInG{500000, 500000, 100000, 100000};
inline constexpr TObdelnik Obdelnik00{0, 0, 0, 0};

}  // namespace ulmar
