/*
 * Runs two independent lookups for one point, the SMO names through the input element and the ZM
 * name from the coordinates and scale alone.
 */
#include "cartography/tools/sheet_names_at_point.h"

#include "cartography/sheets/smo.h"
#include "cartography/zm/maps_zm.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TSheetNamesAtPoint, "t_Sheets")

void TSheetNamesAtPoint::DescribeProperties(PropertyBuilder<TSheetNamesAtPoint>& b) {
  using T = TSheetNamesAtPoint;
  b.Float<double>("X", &T::X, &T::X);
  b.Float<double>("Y", &T::Y, &T::Y);
  b.Integer("ZMScale", &T::ZMScale, &T::ZMScale);
  // The names are results that DoIt fills in anew, hence never stored.
  for (auto [name, field] : {std::pair{"SMO50", &T::SMO50},
                             {"SMO25", &T::SMO25},
                             {"SMO10", &T::SMO10},
                             {"SMO5", &T::SMO5},
                             {"SMO2", &T::SMO2},
                             {"ZM", &T::ZM}})
    b.String(name, field, field).StoredNever();
}

void TSheetNamesAtPoint::DoIt() {
  TTool::DoIt();
  Error = 0;
  // Cleared first, so that no name from an earlier run survives a missing input.
  SMO50 = SMO25 = SMO10 = SMO5 = SMO2 = " ";
  if (auto* smo = ElementAs<TSMO>(GetInput()))
    smo->GetSMONamesByCoord(X, Y, SMO50, SMO25, SMO10, SMO5, SMO2);
  else
    Error = kErrorNoSMO;
  // Looked up even when the SMO input is missing and Error is set.
  const std::string zm = GetZMName(X, Y, ZMScale);
  ZM = zm.empty() ? " " : zm;
}

}  // namespace ulmar
