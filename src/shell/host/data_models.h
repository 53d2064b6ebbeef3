#pragma once
// The forest and cadastre models of the project's data, as the host component and its
// position monitor find them: the first model of each class under the object model's "DATA".
#include "domain/cadastre/parcel_model.h"
#include "domain/forest/forest_model.h"
#include "model/world/data_root.h"

namespace ulmar {

Tgis_ForestModel* DataForestModel();
Tgis_ParcelModel* DataParcelModel();
class Tgis_PorostniSkupina;

// The stand group whose area holds the internal point, none when none does.
Tgis_PorostniSkupina* StandGroupAt(Tgis_ForestModel* model, double x, double y);
// The parcel part whose area holds the internal point, none when none does.
Tgis_ParcelaCast* ParcelPartAt(Tgis_ParcelModel* model, double x, double y);

}  // namespace ulmar

namespace ulmar {

// The five fields of a stand group's selection: the forest unit, the compartment (a 16-bit
// number), the sub-compartment and the stand (one letter each) and the group's name.
struct ForestSelection {
  int32_t LHC = 0;
  int32_t Oddeleni = 0;
  std::string Dilec, Porost, Skupina;
};
ForestSelection SelectionOf(Tgis_PorostniSkupina* group);
// Territory, parcel number and sub-number of a parcel part (zeros where it has none).
struct ParcelSelection {
  int32_t Katastr = 0, Parcis = 0, Parpod = 0;
};
ParcelSelection SelectionOf(Tgis_ParcelaCast* part);

}  // namespace ulmar
