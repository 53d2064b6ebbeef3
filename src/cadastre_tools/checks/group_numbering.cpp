/*
 * Goes through the territories of a parcel model and recolours or renumbers their groups. Both
 * tools use the same walk, which passes over children that are no territories and ends at once
 * without a model. The colour runs on from one territory to the next, while the numbering starts
 * again in each.
 */
#include "cadastre_tools/checks/group_numbering.h"

#include <utility>
#include <vector>

namespace ulmar {

ULMAR_DEFINE_CLASS(TSetPSKColorByKatastr, "setpskcolorbykatastr")
ULMAR_DEFINE_CLASS(TRenumberSkupinyParcel, "renumberskupinyparcel")

namespace {

template <class Visit>
void EachTerritory(Tgis_ParcelModel* model, Visit&& visit) {
  for (int i = 0; model && i < model->ElementsCount(); ++i)
    if (auto* k = dynamic_cast<Tgis_Katastr*>(model->Get(i))) visit(k);
}

}  // namespace

void TSetPSKColorByKatastr::DoIt() {
  TTool::DoIt();
  int32_t colour = 1;
  EachTerritory(GetParcelModel(), [&](Tgis_Katastr* k) {
    if (Tgis_SkupinyParcel* groups = k->GetSkupinyParcel())
      for (int i = 0; i < groups->ElementsCount(); ++i)
        if (auto* g = dynamic_cast<Tgis_SkupinaParcel*>(groups->Get(i))) g->SetBarva(colour);
    // The twelfth territory has colour 12; the step to 13 is turned into 14 for the thirteenth,
    // and the step to 15 into 1 for the fourteenth.
    ++colour;
    if (colour == 13) colour = 14;
    if (colour == 15) colour = 1;
  });
}

void TSetPSKColorByKatastr::DescribeProperties(PropertyBuilder<TSetPSKColorByKatastr>& b) {
  using C = TSetPSKColorByKatastr;
  b.Element<Tgis_ParcelModel>("ParcelModel", &C::GetParcelModel, &C::SetParcelModel);
}

void TRenumberSkupinyParcel::DoIt() {
  TTool::DoIt();
  EachTerritory(GetParcelModel(), [](Tgis_Katastr* k) {
    Tgis_SkupinyParcel* groups = k->GetSkupinyParcel();
    if (!groups || groups->ElementsCount() == 0) return;
    // Freed from the end, since each removal would shift the groups behind it.
    for (int i = groups->ElementsCount() - 1; i >= 0; --i) {
      auto* g = dynamic_cast<Tgis_SkupinaParcel*>(groups->Get(i));
      if (g && g->GetNoParcela() && g->GetNoParCast() && g->GetNoGeometry()) groups->FreeElement(g);
    }
    // Groups numbered 5, 0, 9 become 1, 0, 2: a zero uses up no number. The move below then gives
    // the order 0, 1, 2.
    int32_t next = 1;
    Tgis_SkupinaParcel* unnumbered = nullptr;
    for (int i = 0; i < groups->ElementsCount(); ++i) {
      auto* g = dynamic_cast<Tgis_SkupinaParcel*>(groups->Get(i));
      if (!g) continue;
      if (g->GetCislo() == 0) {
        unnumbered = g;
      } else {
        g->SetCislo(next++);
      }
    }
    if (!unnumbered || groups->IndexOf(unnumbered) == 0) return;
    // The new order names every child, those that are no groups included, with the rest keeping
    // their relative places.
    std::vector<TElement*> order{unnumbered};
    for (int i = 0; i < groups->ElementsCount(); ++i)
      if (groups->Get(i) != unnumbered) order.push_back(groups->Get(i));
    groups->ReorderChildren(std::move(order));
  });
}

void TRenumberSkupinyParcel::DescribeProperties(PropertyBuilder<TRenumberSkupinyParcel>& b) {
  using C = TRenumberSkupinyParcel;
  b.Element<Tgis_ParcelModel>("ParcelModel", &C::GetParcelModel, &C::SetParcelModel);
}

}  // namespace ulmar
