/*
 * Enters the cadastre and forest classes in the class registry, one call per class in a fixed
 * order. The cadastre comes first, then the forest plan, then the further map elements. Nothing is
 * created here; only the class descriptions are handed over.
 */
#include "domain/domain_classes.h"

#include "domain/cadastre/parcel_model.h"
#include "domain/forest/extra_elements.h"
#include "domain/forest/forest_model.h"
#include "model/core/class_registry.h"

namespace ulmar {

// A new class that should be known to the registry needs its own line here, placed with care
// because the sequence is part of the contract.
void RegisterDomainClasses() {
  // The cadastre: owners, territories, groups, parcels, parts, their collections and the
  // links to the forest.
  RegisterUlmarClass(Tgis_Majitel::StaticClass());
  RegisterUlmarClass(Tgis_Majitele::StaticClass());
  RegisterUlmarClass(Tgis_Katastr::StaticClass());
  RegisterUlmarClass(Tgis_SkupinaParcel::StaticClass());
  RegisterUlmarClass(Tgis_Parcela::StaticClass());
  RegisterUlmarClass(Tgis_ParcelaCast::StaticClass());
  RegisterUlmarClass(Tgis_SkupinyParcel::StaticClass());
  RegisterUlmarClass(Tgis_KParcely::StaticClass());
  // Two parcel lists are registered because a territory keeps its parcels in a Tgis_KParcely and a
  // group in a Tgis_Parcely.
  RegisterUlmarClass(Tgis_Parcely::StaticClass());
  RegisterUlmarClass(Tgis_ParCasti::StaticClass());
  RegisterUlmarClass(Tgis_ParcelModel::StaticClass());
  RegisterUlmarClass(TForest_ParcelConnectionEntity::StaticClass());
  RegisterUlmarClass(TForest_ParcelDetailConnectionEntity::StaticClass());
  // The forest plan: persons and surveyors, the six levels, their collections, the root.
  RegisterUlmarClass(TPersonElement::StaticClass());
  RegisterUlmarClass(Tgis_Taxator::StaticClass());
  RegisterUlmarClass(Tgis_Taxator_Collection::StaticClass());
  RegisterUlmarClass(Tgis_ForestUnit::StaticClass());
  RegisterUlmarClass(Tgis_LHC::StaticClass());
  RegisterUlmarClass(Tgis_LS::StaticClass());
  RegisterUlmarClass(Tgis_Oddeleni::StaticClass());
  RegisterUlmarClass(Tgis_Dilec::StaticClass());
  RegisterUlmarClass(Tgis_Porost::StaticClass());
  RegisterUlmarClass(Tgis_PorostniSkupina::StaticClass());
  RegisterUlmarClass(Tgis_Etaz::StaticClass());
  // The common base Tgis_ForestModelCollection has no entry: it declares no class description and
  // cannot be constructed on its own.
  RegisterUlmarClass(Tgis_LSCollection::StaticClass());
  RegisterUlmarClass(Tgis_OddeleniCollection::StaticClass());
  RegisterUlmarClass(Tgis_DilecCollection::StaticClass());
  RegisterUlmarClass(Tgis_PorostCollection::StaticClass());
  RegisterUlmarClass(Tgis_PorostniSkupinaCollection::StaticClass());
  RegisterUlmarClass(Tgis_TezbaCollection::StaticClass());
  RegisterUlmarClass(Tgis_UserCollection::StaticClass());
  RegisterUlmarClass(Tgis_ForestModel::StaticClass());
  // The further forest-map elements.
  RegisterUlmarClass(Tgis_UserAreaElement::StaticClass());
  // Derived from Tgis_UserAreaElement, which is registered just before it.
  RegisterUlmarClass(TTEZPlocha::StaticClass());
  RegisterUlmarClass(TSRFPlocha::StaticClass());
  RegisterUlmarClass(Tgis_LT::StaticClass());
}

}  // namespace ulmar
