#include "shell/host/data_models.h"

#include "domain/forest/forest_unit_selector.h"
#include "domain/forest/forest_units.h"
#include "model/world/data_root.h"

namespace ulmar {

namespace {

// Whether the entity's known rectangle leaves the point out.
bool RectLeavesOut(TEntity* entity, double x, double y) {
  auto* rect = dynamic_cast<TRectEntity*>(entity);
  if (!rect || rect->GetMinX() > rect->GetMaxX()) return false;
  return !rect->PointIsInside(x, y);
}

Tgis_ParcelaCast* PartUnder(TEntity* entity, double x, double y) {
  for (int i = 0; i < entity->ElementsCount(); ++i) {
    TElement* child = entity->Get(i);
    if (auto* part = dynamic_cast<Tgis_ParcelaCast*>(child)) {
      if (part->IsHitByXY(x, y, 0)) return part;
      continue;
    }
    auto* inner = dynamic_cast<TEntity*>(child);
    if (!inner || RectLeavesOut(inner, x, y)) continue;
    if (Tgis_ParcelaCast* part = PartUnder(inner, x, y)) return part;
  }
  return nullptr;
}

}  // namespace

Tgis_ForestModel* DataForestModel() { return FirstInData<Tgis_ForestModel>(); }

Tgis_ParcelModel* DataParcelModel() { return FirstInData<Tgis_ParcelModel>(); }

Tgis_PorostniSkupina* StandGroupAt(Tgis_ForestModel* model, double x, double y) {
  return model ? dynamic_cast<Tgis_PorostniSkupina*>(CurrentForestUnitSelector().Select(
                     model, Tgis_PorostniSkupina::StaticClass(), x, y))
               : nullptr;
}

Tgis_ParcelaCast* ParcelPartAt(Tgis_ParcelModel* model, double x, double y) {
  return model ? PartUnder(model, x, y) : nullptr;
}

}  // namespace ulmar

namespace ulmar {

namespace {
std::string Letter(char c) { return c ? std::string(1, c) : std::string(); }
}  // namespace

ForestSelection SelectionOf(Tgis_PorostniSkupina* group) {
  ForestSelection s;
  if (!group) return s;
  s.LHC = group->GetLHC();
  s.Oddeleni = group->GetOddeleni();
  s.Dilec = Letter(group->GetDilec());
  s.Porost = Letter(group->GetPorost());
  s.Skupina = group->GetName();
  return s;
}

ParcelSelection SelectionOf(Tgis_ParcelaCast* part) {
  ParcelSelection s;
  if (!part) return s;
  if (Tgis_Katastr* katastr = part->GetKatastr()) s.Katastr = katastr->GetCislo();
  if (Tgis_Parcela* parcela = part->GetParcela()) {
    s.Parcis = parcela->GetCislo();
    s.Parpod = parcela->GetPARPOD();
  }
  return s;
}

}  // namespace ulmar
