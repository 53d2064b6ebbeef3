/*
 * Finds what lies under the point X, Y by descending the parcel model from territory to group to
 * parcel and part. DoIt first retries the group of the previous hit and walks the territories when
 * that misses. TestForXY decides for one group and records the parcel and part on the way, so it
 * relies on DoIt having cleared them.
 */
#include "cadastre_tools/selector/parcel_model_selector.h"

#include "model/world/data_root.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TParcelModelSelector, "T_parcelmodelselector")

void TParcelModelSelector::FindInput() { parcel_model_ = FirstInData<Tgis_ParcelModel>(); }

// The group has no field of its own: it is the tool's output, and null when that is empty or of
// another type.
Tgis_SkupinaParcel* TParcelModelSelector::GetActualSkupinaParcel() const {
  return dynamic_cast<Tgis_SkupinaParcel*>(GetOutput());
}

Tgis_ParcelaCast* TParcelModelSelector::PartOfParcelAt(Tgis_Parcela* parcel) {
  for (int i = 0; i < parcel->ElementsCount(); ++i)
    if (auto* part = dynamic_cast<Tgis_ParcelaCast*>(parcel->Get(i)))
      if (part->IsHitByXY(X, Y, 0.0)) return part;
  return nullptr;
}

bool TParcelModelSelector::TestForXY(Tgis_SkupinaParcel* group) {
  if (!group) return false;
  if (!SelectByParcely) {
    // A group with geometry is answered here by its outline, and the parcel and part stay null.
    // One without geometry falls through to its parcels and parts.
    if (!group->PointIsInside(X, Y)) return false;
    if (!group->GetNoGeometry()) return group->IsHitByXY(X, Y, 0.0);
  }
  // Asking the whole container first spares the walk through its parcels when the point lies
  // outside them.
  if (!group->GetNoParcela() && group->GetParcely()->PointIsInside(X, Y)) {
    Tgis_Parcely* parcels = group->GetParcely();
    for (int i = 0; i < parcels->ElementsCount(); ++i) {
      auto* parcel = dynamic_cast<Tgis_Parcela*>(parcels->Get(i));
      if (!parcel) continue;
      if (Tgis_ParcelaCast* part = PartOfParcelAt(parcel)) {
        SetActualParCast(part);
        SetActualParcela(parcel);
        return true;
      }
    }
  }
  // Also reached when the parcels were searched without a hit. Here the part is found first and
  // names its parcel.
  if (!group->GetNoParCast() && group->GetParCasti()->PointIsInside(X, Y)) {
    Tgis_ParCasti* parts = group->GetParCasti();
    for (int i = 0; i < parts->ElementsCount(); ++i) {
      auto* part = dynamic_cast<Tgis_ParcelaCast*>(parts->Get(i));
      if (!part || !part->IsHitByXY(X, Y, 0.0)) continue;
      SetActualParCast(part);
      SetActualParcela(part->GetParcela());
      return true;
    }
  }
  return false;
}

void TParcelModelSelector::DoIt() {
  Tgis_ParcelModel* model = GetParcelModel();
  if (!model) return;
  // A hit by outline sets neither of these, so without the reset they would still show the
  // previous point's parcel and part.
  SetActualParcela(nullptr);
  SetActualParCast(nullptr);
  if (GetBusy()) return;
  SetBusy(true);
  // The destructor clears the flag on every way out, exceptions included. It is set up after the
  // busy check, so a nested call that returns there leaves the outer call's flag alone.
  struct Idle {
    TParcelModelSelector* tool;
    ~Idle() { tool->SetBusy(false); }
  } idle{this};
  if (Tgis_SkupinaParcel* last = GetActualSkupinaParcel(); last && TestForXY(last)) return;
  SetActualKatastr(nullptr);
  SetActualSkupinaParcel(nullptr);
  for (int t = 0; t < model->ElementsCount(); ++t) {
    auto* territory = dynamic_cast<Tgis_Katastr*>(model->Get(t));
    if (!territory || !territory->PointIsInside(X, Y)) continue;
    // A territory hit by its own outline is kept even if no group or parcel is found in it. The
    // search goes on, and a later territory may replace it.
    if (!territory->GetNoGeometry() && territory->IsHitByXY(X, Y, 0.0)) SetActualKatastr(territory);
    if (!territory->GetNoSkupinaparcel()) {
      Tgis_SkupinyParcel* groups = territory->GetSkupinyParcel();
      for (int g = 0; g < groups->ElementsCount(); ++g) {
        auto* group = dynamic_cast<Tgis_SkupinaParcel*>(groups->Get(g));
        if (!TestForXY(group)) continue;
        SetActualKatastr(territory);
        SetActualSkupinaParcel(group);
        return;
      }
    } else if (!territory->GetNoParcela()) {
      // Parcels held directly by a territory are searched when it has no groups.
      Tgis_KParcely* parcels = territory->GetParcely();
      for (int p = 0; p < parcels->ElementsCount(); ++p) {
        auto* parcel = dynamic_cast<Tgis_Parcela*>(parcels->Get(p));
        if (!parcel) continue;
        for (int c = 0; c < parcel->ElementsCount(); ++c) {
          auto* child = dynamic_cast<TRectEntity*>(parcel->Get(c));
          if (!child || !child->IsHitByXY(X, Y, 0.0)) continue;
          SetActualKatastr(territory);
          SetActualParCast(dynamic_cast<Tgis_ParcelaCast*>(child));
          return;
        }
      }
    }
  }
}

void TParcelModelSelector::DescribeProperties(PropertyBuilder<TParcelModelSelector>& b) {
  using C = TParcelModelSelector;
  b.Element<Tgis_ParcelModel>("ParcelModel", &C::GetParcelModel, &C::SetParcelModel);
  b.Boolean("SelectByParcely", &C::SelectByParcely, &C::SelectByParcely);
  b.Element<Tgis_Katastr>("ActualKatastr", &C::GetActualKatastr, &C::SetActualKatastr);
  b.Element<Tgis_SkupinaParcel>("ActualSkupinaParcel", &C::GetActualSkupinaParcel,
                                &C::SetActualSkupinaParcel)
      .StoredNever();
  b.Element<Tgis_Parcela>("ActualParcela", &C::GetActualParcela, &C::SetActualParcela)
      .StoredNever();
  b.Element<Tgis_ParcelaCast>("ActualParCast", &C::GetActualParCast, &C::SetActualParCast)
      .StoredNever();
}

}  // namespace ulmar
