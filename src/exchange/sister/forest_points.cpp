/*
 * Registers two forest point classes under "gis_les" and publishes one integer property of each,
 * bound straight to its field.
 */
#include "exchange/sister/forest_points.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TTEZBod, "gis_les")
ULMAR_DEFINE_CLASS(TSRFBod, "gis_les")

void TTEZBod::DescribeProperties(PropertyBuilder<TTEZBod>& b) {
  b.Integer("Nalehavost", &TTEZBod::Nalehavost, &TTEZBod::Nalehavost);
}

void TSRFBod::DescribeProperties(PropertyBuilder<TSRFBod>& b) {
  b.Integer("VEK_ST", &TSRFBod::VEK_ST, &TSRFBod::VEK_ST);
}

}  // namespace ulmar
