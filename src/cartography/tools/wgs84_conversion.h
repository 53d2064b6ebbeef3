#pragma once
// A line script's way to the WGS84 conversion: latitude and longitude in degrees to the
// model point of the world's S-JTSK (system 1), or back with Invert. Error 1 when the
// conversion gives no point (out of range, the grid origin) or the world has no S-JTSK;
// the outputs then keep what they held.
#include "model/tools/tool.h"

namespace ulmar {

class TWGS84Conversion : public TTool {
  ULMAR_CLASS(TWGS84Conversion, TTool)

  static constexpr int32_t kErrorNoConversion = 1;

  double Latitude = 0, Longitude = 0;  // degrees
  double X = 0, Y = 0;                 // model coordinates
  bool Invert = false;                 // model point to WGS84

  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TWGS84Conversion>& b);
};

}  // namespace ulmar
