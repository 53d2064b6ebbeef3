#pragma once
// Balancing onto stand groups: each parcel group's official area distributed onto the
// areas of the stand groups linked to it, after the search step. Groups that cannot be
// balanced are listed: "CHybí DET" (no stand group), "Plocha 0" (no drawn area, or stand
// groups of no area), "Část SKP" (the stand groups cover only part of the group).
#include <cstdint>

#include "cadastre_tools/balancing/group_area_search.h"

namespace ulmar {

class TVyrovnani_SKP_DET : public TFindSKPInParcelModel {
  ULMAR_CLASS(TVyrovnani_SKP_DET, TFindSKPInParcelModel)

  int32_t aDigit = 0;  // 0 is taken as -2
  bool FillVymeraByPlocha = false;

  void ProcessSKP(Tgis_SkupinaParcel* group) override;

  static void DescribeProperties(PropertyBuilder<TVyrovnani_SKP_DET>& b);
};

}  // namespace ulmar
