#pragma once
// The root of a forest-management plan (LHC): its children are the forest management units.
// It keeps one current unit per level; scripts walk down the tree by writing the six
// number and name properties in order, which find, or with AutoCreate also create.
// Current units are weak references: freeing one leaves none current.
#include <cstdint>
#include <string>

#include "domain/forest/forest_levels.h"
#include "domain/forest/forest_units.h"

namespace ulmar {

class Tgis_ForestModel : public TRectEntity {
  ULMAR_CLASS(Tgis_ForestModel, TRectEntity)

  bool AutoCreate = false;

  Tgis_LHC* GetActualLHC() const { return levels_.LHC(); }
  Tgis_LS* GetActualLS() const { return levels_.LS(); }
  Tgis_Oddeleni* GetActualOddeleni() const { return levels_.Oddeleni(); }
  Tgis_Dilec* GetActualDilec() const { return levels_.Dilec(); }
  Tgis_Porost* GetActualPorost() const { return levels_.Porost(); }
  Tgis_PorostniSkupina* GetActualSkupina() const { return levels_.Skupina(); }
  // Each clears every lower level's current unit.
  void SetActualLHC(Tgis_LHC* u) { levels_.SetLHC(u); }
  void SetActualLS(Tgis_LS* u) { levels_.SetLS(u); }
  void SetActualOddeleni(Tgis_Oddeleni* u) { levels_.SetOddeleni(u); }
  void SetActualDilec(Tgis_Dilec* u) { levels_.SetDilec(u); }
  void SetActualPorost(Tgis_Porost* u) { levels_.SetPorost(u); }
  void SetActualSkupina(Tgis_PorostniSkupina* u) { levels_.SetSkupina(u); }

  // Find under the current parent and make current (none on a miss); a current unit that
  // already matches is returned unchanged. Names ignore letter case.
  Tgis_LHC* GetLHCCislo(int32_t n);
  Tgis_LS* GetLSCislo(int32_t n);
  // Without a current LS, the first LS of the current unit that holds compartment n becomes
  // current; a current LS without it is not left for another.
  Tgis_Oddeleni* GetOddeleniCislo(int32_t n);
  Tgis_Dilec* GetDilecName(const std::string& s);
  Tgis_Porost* GetPorostName(const std::string& s);
  Tgis_PorostniSkupina* GetSkupinaName(const std::string& s);
  // Find, else create under the current parent; none without one.
  Tgis_LHC* CreateLHCCislo(int32_t n);
  Tgis_LS* CreateLSCislo(int32_t n);
  Tgis_Oddeleni* CreateOddeleniCislo(int32_t n);
  Tgis_Dilec* CreateDilecName(const std::string& s);
  Tgis_Porost* CreatePorostName(const std::string& s);
  Tgis_PorostniSkupina* CreateSkupinaName(const std::string& s);
  Tgis_Porost* CreatePorost(int32_t lhc, int32_t ls, int32_t oddeleni, const std::string& dilec,
                            const std::string& porost);
  Tgis_PorostniSkupina* CreateSkupina(int32_t lhc, int32_t ls, int32_t oddeleni,
                                      const std::string& dilec, const std::string& porost,
                                      const std::string& skupina);
  // The compartments of the current unit (the first one made current when none is).
  int32_t GetOddCount();
  // A new entity "ODDS" holding them as shared children; the caller frees it.
  TOwnerEntity* FindOdds();

  void SetUpdateAll(bool update);
  // Units by number, sub-compartments and stands by name, stand groups by age degree.
  void Sort();
  // No unit current first, then the children freed.
  void FreeAll() override;

  static void DescribeProperties(PropertyBuilder<Tgis_ForestModel>& b);

private:
  template <class Visit>
  void EachDistrictOfCurrentUnit(Visit visit);

  TForestLevels levels_;
};

}  // namespace ulmar
