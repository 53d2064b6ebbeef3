#pragma once
// The device's integer point and rectangle (pixels, y grows downwards). The edges belong to
// the inside for the routines here.
#include <cstdint>

namespace ulmar {

struct DevicePoint {
  int32_t X = 0;
  int32_t Y = 0;
};

struct DeviceRect {
  int32_t Left = 0;
  int32_t Top = 0;  // the upper edge, the smaller y
  int32_t Right = 0;
  int32_t Bottom = 0;
};

}  // namespace ulmar
