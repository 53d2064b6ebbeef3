#include "cadastre_tools/balancing/det_balancing.h"

#include <algorithm>
#include <cmath>

#include "cadastre_tools/balancing/area_balancing.h"
#include "domain/forest/forest_units.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TVyrovnani_SKP_DET, "vyrovnani_skp_det")

namespace {

// The stand groups on `group`: those of its linked stands first, then those linked alone;
// each once, and only those with geometry that lie on this group.
std::vector<TAreaElement*> StandGroupAreas(Tgis_SkupinaParcel* group) {
  std::vector<Tgis_PorostniSkupina*> found;
  auto take = [&](TElement* e) {
    auto* sg = dynamic_cast<Tgis_PorostniSkupina*>(e);
    if (!sg || sg->GetNoGeometry() || sg->GetSkupinaParcel() != group) return;
    if (std::find(found.begin(), found.end(), sg) == found.end()) found.push_back(sg);
  };
  if (TEntity* stands = group->GetPorosty()) {
    for (int i = 0; i < stands->ElementsCount(); ++i) {
      auto* stand = dynamic_cast<Tgis_Porost*>(stands->Get(i));
      if (!stand || stand->GetNoItems()) continue;
      TEntity* items = stand->GetItems();
      for (int j = 0; j < items->ElementsCount(); ++j) take(items->Get(j));
    }
  }
  if (TEntity* alone = group->GetSkupiny())
    for (int i = 0; i < alone->ElementsCount(); ++i) take(alone->Get(i));
  std::vector<TAreaElement*> areas;
  for (Tgis_PorostniSkupina* sg : found)
    for (TAreaElement* a : AreasOfGeometry(sg->GetGeometry()))
      if (std::find(areas.begin(), areas.end(), a) == areas.end()) areas.push_back(a);
  return areas;
}

}  // namespace

void TVyrovnani_SKP_DET::ProcessSKP(Tgis_SkupinaParcel* group) {
  TFindSKPInParcelModel::ProcessSKP(group);
  const BalancingDigits digits = BeginGroupBalancing(*this, group, aDigit);
  const std::vector<TAreaElement*> areas = StandGroupAreas(group);
  const double covered = PresetAreas(areas, group->KVAL_P, digits.area, FillVymeraByPlocha);
  const double whole = std::fabs(group->GetPlocha());
  if (group->GetVymera() == 0) return;
  if (areas.empty()) {
    ListGroup("CHybí DET", group);
    return;
  }
  // Stand groups of no area would take a share of nothing: as a group without a drawing.
  if (!(whole > 0) || !(covered > 0)) {
    ListGroup("Plocha 0", group);
    return;
  }
  DistributeGroupArea(*this, group, areas, whole, covered, digits);
}

void TVyrovnani_SKP_DET::DescribeProperties(PropertyBuilder<TVyrovnani_SKP_DET>& b) {
  using C = TVyrovnani_SKP_DET;
  b.Integer("aDigit", &C::aDigit, &C::aDigit);
  b.Boolean("FillVymeraByPlocha", &C::FillVymeraByPlocha, &C::FillVymeraByPlocha);
}

}  // namespace ulmar
