#pragma once
// The steps the two balancing tools share: a group's official area distributed onto the
// target areas found for it (stand-group areas, or areas of a separate layer), written into
// each area's FixedArea (hectares) and FixedAreaIndex.
#include <cstdint>
#include <vector>

#include "cadastre_tools/balancing/group_area_search.h"

namespace ulmar {

// What a balancing tool publishes beyond the search; the digit 0 is taken as -2.
struct BalancingDigits {
  int8_t area;   // of the distributed areas
  int8_t group;  // of the groups' official areas
};

// The start of balancing a group, after the search step: the digit defaults applied (the
// area digit 0 taken as -2), the group's official area rounded, the progress text shown.
BalancingDigits BeginGroupBalancing(TFindSKPInParcelModel& tool, Tgis_SkupinaParcel* group,
                                    int32_t& areaDigit);

// Each area's FixedArea preset (its rounded geometric area with `byGeometry`, else 0) and
// its index set to the group's KVAL_P; the areas' sum in m2, by magnitude.
double PresetAreas(const std::vector<TAreaElement*>& areas, uint8_t index, int8_t digit,
                   bool byGeometry);

// Distributes the group's official area (already rounded to `digits.group`) onto the areas
// whose sum is `covered` m2 and whose group measures `whole` m2 (neither 0). Areas covering
// more than 10 m2 less or more than the group get only their share, and the group is listed
// in "Část SKP". The FixedArea values add up exactly to what is distributed in whole units
// of `digits.area`. Returned: the area (ha) the group's share was to be, rounded to
// `digits.area`, which is more than the values add up to when it has more units than can be
// counted.
double DistributeGroupArea(TFindSKPInParcelModel& tool, Tgis_SkupinaParcel* group,
                           const std::vector<TAreaElement*>& areas, double whole, double covered,
                           BalancingDigits digits);

}  // namespace ulmar
