/*
 * Runs the group search over a parcel model and spreads each group's official area over the areas
 * of the Ares layer whose reference point hits the group. DoIt indexes Ares in a quad tree before
 * the walk, since AreasInGroup finds its candidates there. Areas taken by a group are remembered
 * in solved_, and after the walk FindNotSolvedAres lists those of Ares missing from it.
 */
#include "cadastre_tools/balancing/ares_balancing.h"

#include <algorithm>
#include <cmath>

#include "cadastre_tools/balancing/area_balancing.h"
#include "geometry/index/qtree_tools.h"
#include "geometry/index/qtree_walker.h"
#include "geometry/plane/simple_round.h"
#include "platform/numbers/float_text.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TVyrovnani_SKP_ARES, "vyrovnani_skp_ares")

void TVyrovnani_SKP_ARES::DoIt() {
  // TTool's step is called directly, since TFindSKPInParcelModel::DoIt would start the search
  // before the tree exists.
  TTool::DoIt();
  if (!GetAres()) {
    SetAres(ResultList("CHybí AREs"));
    return;
  }
  auto* model = dynamic_cast<Tgis_ParcelModel*>(GetInput());
  if (!model) return;
  TRectEntityQTree* tree = IndexChildren(GetAres(), "ARES QT", true);
  AddElement(tree);
  tree_ = tree;
  solved_.clear();
  SearchModel(model);
  FindNotSolvedAres();
  solved_.clear();
}

std::vector<TAreaElement*> TVyrovnani_SKP_ARES::AreasInGroup(Tgis_SkupinaParcel* group) {
  std::vector<TAreaElement*> areas;
  TRectEntityQTree* tree = tree_.Get();
  if (!tree) return areas;
  // Collected first: the tree must not change while it is walked.
  std::vector<TElement*> met;
  TQTreeWalker walker;
  // The tree gives candidates by the group's bounding rectangle only; the hit test below settles
  // which areas really lie in the group.
  for (TElement* e = walker.GetFirstElementForRectangle(tree, group->GetMinX(), group->GetMinY(),
                                                        group->GetMaxX(), group->GetMaxY(), 0);
       e; e = walker.GetNextElement())
    met.push_back(e);
  for (TElement* e : met) {
    auto* holder = dynamic_cast<TGeometryElement*>(e);
    if (!holder || holder->GetNoGeometry()) continue;
    for (TAreaElement* area : AreasOfGeometry(holder->GetGeometry())) {
      // An area met twice would count twice in the covered sum and take two shares.
      if (std::find(areas.begin(), areas.end(), area) != areas.end()) continue;
      if (!group->IsHitByXY(area->GetRefX(), area->GetRefY(), 0)) continue;
      areas.push_back(area);
      // Marked on the hit itself, so areas of a group left unbalanced later, say with official
      // area 0, are not listed as leftovers.
      solved_.insert(area);
    }
  }
  return areas;
}

void TVyrovnani_SKP_ARES::ProcessSKP(Tgis_SkupinaParcel* group) {
  // Comes first because it may recompute the official area or set it to 0, and the balancing reads
  // it.
  TFindSKPInParcelModel::ProcessSKP(group);
  const BalancingDigits digits = BeginGroupBalancing(*this, group, aDigit);
  const std::vector<TAreaElement*> areas = AreasInGroup(group);
  const double covered = PresetAreas(areas, group->KVAL_P, digits.area, FillVymeraByPlocha);
  const double whole = std::fabs(group->GetPlocha());
  if (areas.empty()) {
    if (group->GetCislo() > 0) ListGroup("CHybí AREs", group);
    return;
  }
  // Written as negations so that NaN is caught too; DistributeGroupArea needs both nonzero.
  if (!(whole > 0) || !(covered > 0)) {
    if (group->GetCislo() > 0) ListGroup("Plocha 0", group);
    return;
  }
  if (group->GetVymera() == 0) return;
  // Measured against the area to share, not the units shared: a share too large to count in
  // units of the step is given to no area, and must show.
  const double share = DistributeGroupArea(*this, group, areas, whole, covered, digits);
  double given = 0;
  for (TAreaElement* area : areas) given += area->FixedArea;
  // Rounding drops the noise of adding doubles: at digit -2 a gap of 0.000001 ha becomes 0, one of
  // 0.02 ha stays.
  const double miss = Simple_RoundTo(std::fabs(share - given), digits.area);
  if (miss == 0) return;
  auto* entry = New<TRectEntity>();
  entry->SetName(FloatToStr(miss));
  entry->AddAndUpdateRect(group);
  auto* all = New<TMultiAreaElement>();
  for (TAreaElement* area : areas) all->AddElement(area);
  entry->AddAndUpdateRect(all);
  ResultList("Post Error")->AddAndUpdateRect(entry);
}

void TVyrovnani_SKP_ARES::FindNotSolvedAres() {
  TEntity* ares = GetAres();
  if (!ares) return;
  for (int i = 0; i < ares->ElementsCount(); ++i) {
    auto* holder = dynamic_cast<TGeometryElement*>(ares->Get(i));
    if (!holder || holder->GetNoGeometry()) continue;
    for (TAreaElement* area : AreasOfGeometry(holder->GetGeometry()))
      if (!solved_.count(area)) ListGroup("Neošetřené plochy", area);
  }
}

void TVyrovnani_SKP_ARES::DescribeProperties(PropertyBuilder<TVyrovnani_SKP_ARES>& b) {
  using C = TVyrovnani_SKP_ARES;
  b.Element<TEntity>("Ares", &C::GetAres, &C::SetAres);
  b.Integer("aDigit", &C::aDigit, &C::aDigit);
  b.Boolean("FillVymeraByPlocha", &C::FillVymeraByPlocha, &C::FillVymeraByPlocha);
}

}  // namespace ulmar
