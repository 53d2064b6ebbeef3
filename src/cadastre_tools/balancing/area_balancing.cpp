/*
 * Spreads the official area of a parcel group over its area elements in proportion to their
 * geometric size. The work is done in whole units of the chosen rounding digit, and the results
 * land in each element's FixedArea. Geometry is measured in m2, while fixed areas are in hectares.
 * Digits are settled first, since both the rounding and the unit conversions depend on them.
 */
#include "cadastre_tools/balancing/area_balancing.h"

#include <cmath>

#include "cadastre_tools/balancing/area_shares.h"
#include "geometry/plane/simple_round.h"
#include "geometry/shapes/poly_elements.h"
#include "platform/application/application.h"

namespace ulmar {
namespace {

constexpr double kCoverTolerance = 10.0;  // m2

// The sign of the area is dropped, and a NaN or infinite one counts as 0, so a broken shape cannot
// spoil the sums.
double SizeOf(TAreaElement* area) {
  const double a = area->GetArea();
  return std::isfinite(a) ? std::fabs(a) : 0;
}

}  // namespace

BalancingDigits BeginGroupBalancing(TFindSKPInParcelModel& tool, Tgis_SkupinaParcel* group,
                                    int32_t& areaDigit) {
  // Zero means unset; the defaults are written back to the caller's variable and to the tool, so
  // later groups use them too.
  if (areaDigit == 0) areaDigit = -2;
  if (tool.aSKPDigit == 0) tool.aSKPDigit = -4;
  const BalancingDigits digits{static_cast<int8_t>(areaDigit), static_cast<int8_t>(tool.aSKPDigit)};
  if (group->GetVymera() > 0) group->SetVymera(Simple_RoundTo(group->GetVymera(), digits.group));
  tool.SetProgressText(tool.GetPText() + " vyrovnání SKP " + group->GetName());
  Application().ProcessMessages();
  return digits;
}

double PresetAreas(const std::vector<TAreaElement*>& areas, uint8_t index, int8_t digit,
                   bool byGeometry) {
  double sum = 0;
  for (TAreaElement* area : areas) {
    const double size = SizeOf(area);
    // Hectares from m2: 12345 m2 gives 1.2345 before rounding. The returned sum stays in unrounded
    // m2.
    area->FixedArea = byGeometry ? Simple_RoundTo(size / 10000, digit) : 0;
    area->FixedAreaIndex = index;
    sum += size;
  }
  return sum;
}

double DistributeGroupArea(TFindSKPInParcelModel& tool, Tgis_SkupinaParcel* group,
                           const std::vector<TAreaElement*>& areas, double whole, double covered,
                           BalancingDigits digits) {
  int64_t official = ToAreaUnits(group->GetVymera(), digits.group);
  // With 5000 m2 whole and 4995 covered the full official area is kept; with 4000 covered it is
  // scaled down.
  if (std::fabs(whole - covered) > kCoverTolerance) {
    official = CoveredAreaUnits(official, whole, covered);
    tool.ListGroup("Část SKP", group);
  }
  const double share = Simple_RoundTo(FromAreaUnits(official, digits.group), digits.area);
  // Taken from the rounded share, so the units handed out match the returned value: 1.2345 at
  // digit -2 becomes 1.23, or 123 units.
  const int64_t total = ToAreaUnits(share, digits.area);
  std::vector<double> sizes;
  sizes.reserve(areas.size());
  for (TAreaElement* area : areas) sizes.push_back(SizeOf(area));
  const std::vector<int64_t> shares = ShareAreaUnits(total, sizes);
  for (size_t i = 0; i < areas.size(); ++i)
    areas[i]->FixedArea = FromAreaUnits(shares[i], digits.area);
  return share;
}

}  // namespace ulmar
