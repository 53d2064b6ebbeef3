#pragma once
// Balancing onto the areas of a separate area layer (Ares): each parcel group's official
// area distributed onto the areas whose reference point lies in the group, found through a
// quad tree ("ARES QT", a child of the tool). Besides the lists of the search: "CHybí AREs"
// (no area in a numbered group), "Plocha 0", "Část SKP", "Post Error" (a group whose
// balanced areas miss its area) and "Neošetřené plochy" (areas in no group).
#include <cstdint>
#include <unordered_set>

#include "cadastre_tools/balancing/group_area_search.h"
#include "geometry/index/qtree.h"

namespace ulmar {

class TVyrovnani_SKP_ARES : public TFindSKPInParcelModel {
  ULMAR_CLASS(TVyrovnani_SKP_ARES, TFindSKPInParcelModel)

  int32_t aDigit = 0;  // 0 is taken as -2
  bool FillVymeraByPlocha = false;

  // Without Ares, an empty "CHybí AREs" list becomes Ares and nothing else happens.
  void DoIt() override;
  void ProcessSKP(Tgis_SkupinaParcel* group) override;
  // Every area of Ares balanced in no group goes to "Neošetřené plochy".
  void FindNotSolvedAres();

  TEntity* GetAres() const { return ares_.Get(); }
  void SetAres(TEntity* e) { ares_ = e; }

  static void DescribeProperties(PropertyBuilder<TVyrovnani_SKP_ARES>& b);

private:
  std::vector<TAreaElement*> AreasInGroup(Tgis_SkupinaParcel* group);

  TWeakRef<TEntity> ares_;
  TWeakRef<TRectEntityQTree> tree_;
  std::unordered_set<TAreaElement*> solved_;  // of this run only
};

}  // namespace ulmar
