#pragma once
// The current unit of each level of a forest plan, from the unit down to the stand group,
// held weakly: a unit freed since reads as none. Making a level's unit current clears every
// level below it, since their units belonged to the one before.
#include "domain/forest/forest_units.h"

namespace ulmar {

class TForestLevels {
public:
  Tgis_LHC* LHC() const { return lhc_.Get(); }
  Tgis_LS* LS() const { return ls_.Get(); }
  Tgis_Oddeleni* Oddeleni() const { return oddeleni_.Get(); }
  Tgis_Dilec* Dilec() const { return dilec_.Get(); }
  Tgis_Porost* Porost() const { return porost_.Get(); }
  Tgis_PorostniSkupina* Skupina() const { return skupina_.Get(); }

  void SetLHC(Tgis_LHC* u) {
    lhc_ = u;
    SetLS(nullptr);
  }
  void SetLS(Tgis_LS* u) {
    ls_ = u;
    SetOddeleni(nullptr);
  }
  void SetOddeleni(Tgis_Oddeleni* u) {
    oddeleni_ = u;
    SetDilec(nullptr);
  }
  void SetDilec(Tgis_Dilec* u) {
    dilec_ = u;
    SetPorost(nullptr);
  }
  void SetPorost(Tgis_Porost* u) {
    porost_ = u;
    SetSkupina(nullptr);
  }
  void SetSkupina(Tgis_PorostniSkupina* u) { skupina_ = u; }

private:
  TWeakRef<Tgis_LHC> lhc_;
  TWeakRef<Tgis_LS> ls_;
  TWeakRef<Tgis_Oddeleni> oddeleni_;
  TWeakRef<Tgis_Dilec> dilec_;
  TWeakRef<Tgis_Porost> porost_;
  TWeakRef<Tgis_PorostniSkupina> skupina_;
};

}  // namespace ulmar
