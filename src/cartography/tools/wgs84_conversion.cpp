/*
 * Converts through an S-JTSK grid coordinate in both directions, with system 1 of the world
 * linking that grid to model coordinates.
 */
#include "cartography/tools/wgs84_conversion.h"

#include "cartography/geodesy/wgs84_jtsk.h"
#include "cartography/wcs/wcs_world.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TWGS84Conversion, "t_Sheets")

void TWGS84Conversion::DescribeProperties(PropertyBuilder<TWGS84Conversion>& b) {
  b.Float<double>("Latitude", &TWGS84Conversion::Latitude, &TWGS84Conversion::Latitude);
  b.Float<double>("Longitude", &TWGS84Conversion::Longitude, &TWGS84Conversion::Longitude);
  b.Float<double>("X", &TWGS84Conversion::X, &TWGS84Conversion::X);
  b.Float<double>("Y", &TWGS84Conversion::Y, &TWGS84Conversion::Y);
  b.Boolean("Invert", &TWGS84Conversion::Invert, &TWGS84Conversion::Invert);
}

void TWGS84Conversion::DoIt() {
  TTool::DoIt();
  // Set before the work, so that each early return reports failure; only the end clears it.
  Error = kErrorNoConversion;
  TWCSWorld* world = WCSWorld();
  TWCS* jtsk = world ? world->GetIDWCS(1) : nullptr;
  if (!jtsk) return;
  double z = 0, height = 0;
  if (Invert) {
    TMapCoord grid;
    // The grid's Y goes before its X here and in GiveICS below; both calls must keep the same
    // order.
    jtsk->GiveWCSFromICS(X, Y, 0, grid.Y, grid.X, height);
    // Locals keep a failed conversion from touching Latitude and Longitude.
    double lat = 0, lon = 0;
    if (!JTSKtoWGS84(grid, lat, lon)) return;
    Latitude = lat;
    Longitude = lon;
  } else {
    TMapCoord grid;
    if (!WGS84toJTSK(Latitude, Longitude, grid)) return;
    jtsk->GiveICS(grid.Y, grid.X, 0, X, Y, z);
  }
  Error = 0;
}

}  // namespace ulmar
