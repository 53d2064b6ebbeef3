#pragma once
// Tidying of the parcel groups of a parcel model: colours by territory, and numbers 1, 2, 3
// in each territory after the empty groups are freed. Both do nothing without a model.
#include "domain/cadastre/parcel_model.h"
#include "model/tools/tool.h"

namespace ulmar {

// Every group of a territory gets the territory's colour: 1 to 12, then 14 (13 is never
// given), then 1 again; a territory without groups uses up its colour too.
class TSetPSKColorByKatastr : public TTool {
  ULMAR_CLASS(TSetPSKColorByKatastr, TTool)

  void DoIt() override;

  Tgis_ParcelModel* GetParcelModel() const { return model_.Get(); }
  void SetParcelModel(Tgis_ParcelModel* m) { model_ = m; }

  static void DescribeProperties(PropertyBuilder<TSetPSKColorByKatastr>& b);

private:
  TWeakRef<Tgis_ParcelModel> model_;
};

// Groups without parcels, parts and geometry are freed; the others are numbered 1, 2, 3
// in order, except those numbered 0, which stay 0, the last of them moved to the front.
class TRenumberSkupinyParcel : public TTool {
  ULMAR_CLASS(TRenumberSkupinyParcel, TTool)

  void DoIt() override;

  Tgis_ParcelModel* GetParcelModel() const { return model_.Get(); }
  void SetParcelModel(Tgis_ParcelModel* m) { model_ = m; }

  static void DescribeProperties(PropertyBuilder<TRenumberSkupinyParcel>& b);

private:
  TWeakRef<Tgis_ParcelModel> model_;
};

}  // namespace ulmar
