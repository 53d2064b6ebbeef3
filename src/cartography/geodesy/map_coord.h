#pragma once
// S-JTSK grid coordinates in the grid's own sign convention: positive Y (to the west) and
// X (to the south), in metres. Model coordinates are their negatives (wcs/jtsk.h).
namespace ulmar {

struct TMapCoord {
  double Y = 0;
  double X = 0;
};

// (0, 0): what the conversions give for a point they cannot convert.
extern const TMapCoord NullCoord;

}  // namespace ulmar
