#pragma once
// The territory, parcel group, parcel and parcel part under a point. The group found last
// answers a point that still lies in it without a new search.
#include "domain/cadastre/parcel_model.h"
#include "shell/tools/frame_tool.h"

namespace ulmar {

class TParcelModelSelector : public TFrameSelector {
  ULMAR_CLASS(TParcelModelSelector, TFrameSelector)

  // False: a group that has geometry is decided by its own outline; true: by its parcels
  // and parts only.
  bool SelectByParcely = false;

  // The first parcel model of the world's "Data".
  void FindInput() override;
  void DoIt() override;
  // Whether the point lies in `group`; sets the parcel and part when it decides by them.
  bool TestForXY(Tgis_SkupinaParcel* group);

  Tgis_ParcelModel* GetParcelModel() const { return parcel_model_.Get(); }
  void SetParcelModel(Tgis_ParcelModel* m) { parcel_model_ = m; }
  Tgis_Katastr* GetActualKatastr() const { return katastr_.Get(); }
  void SetActualKatastr(Tgis_Katastr* k) { katastr_ = k; }
  Tgis_SkupinaParcel* GetActualSkupinaParcel() const;
  void SetActualSkupinaParcel(Tgis_SkupinaParcel* g) { SetOutput(g); }
  Tgis_Parcela* GetActualParcela() const { return parcela_.Get(); }
  void SetActualParcela(Tgis_Parcela* p) { parcela_ = p; }
  Tgis_ParcelaCast* GetActualParCast() const { return part_.Get(); }
  void SetActualParCast(Tgis_ParcelaCast* c) { part_ = c; }

  static void DescribeProperties(PropertyBuilder<TParcelModelSelector>& b);

private:
  // The first part under the point among the children of `parcel`.
  Tgis_ParcelaCast* PartOfParcelAt(Tgis_Parcela* parcel);

  // Weak: the model may be edited or reloaded between two queries.
  TWeakRef<Tgis_ParcelModel> parcel_model_;
  TWeakRef<Tgis_Katastr> katastr_;
  TWeakRef<Tgis_Parcela> parcela_;
  TWeakRef<Tgis_ParcelaCast> part_;
};

}  // namespace ulmar
