/*
 * Walks the parcel groups of each territory in a model and files the suspicious ones in named
 * lists under one result root. SearchModel drives the walk and calls ProcessSKP for each group,
 * which recomputes the official area first if asked to and then tests it, as the tests read what
 * the recomputation wrote. With Reset_KVALP_Vymera a finding also changes the group's KVAL_P and
 * may clear its area, which steers the later tests and the balancing tools built on this step.
 */
#include "cadastre_tools/balancing/group_area_search.h"

#include <cmath>

#include "geometry/plane/simple_round.h"
#include "geometry/shapes/poly_elements.h"
#include "platform/application/application.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TFindSKPInParcelModel, "findskpinparcelmodel")

namespace {

template <class T, class Visit>
void EachChildOf(TEntity* entity, Visit&& visit) {
  if (!entity) return;
  for (int i = 0; i < entity->ElementsCount(); ++i)
    if (auto* child = dynamic_cast<T*>(entity->Get(i))) visit(child);
}

// Once a child passes, the test is not called again, though the walk runs on to the end.
template <class T, class Test>
bool AnyChildOf(TEntity* entity, Test&& test) {
  bool found = false;
  EachChildOf<T>(entity, [&](T* child) { found = found || test(child); });
  return found;
}

bool ZeroOrMulti(Tgis_ParcelaElement* e) { return e->GetMultiparcela() || e->GetVymera() == 0; }

}  // namespace

std::vector<TAreaElement*> AreasOfGeometry(TGeometry* geometry) {
  std::vector<TAreaElement*> areas;
  if (auto* multi = dynamic_cast<TMultiAreaElement*>(geometry)) {
    EachChildOf<TAreaElement>(multi, [&](TAreaElement* a) { areas.push_back(a); });
  } else if (auto* area = dynamic_cast<TAreaElement*>(geometry)) {
    areas.push_back(area);
  }
  return areas;
}

TOwnerEntity* TFindSKPInParcelModel::ResultRoot() {
  TOwnerEntity* root = HeldChild<TOwnerEntity>(root_, "SKP");
  // Set on each call, so that a list made before any search, as the ARES tool does, also reaches
  // the Output.
  SetOutput(root);
  return root;
}

TRectEntity* TFindSKPInParcelModel::ResultList(const std::string& name) {
  return ResultRoot()->NamedChild<TRectEntity>(name);
}

void TFindSKPInParcelModel::ListGroup(const std::string& list, TElement* element) {
  TRectEntity* entity = ResultList(list);
  if (entity->IndexOf(element) < 0) entity->AddAndUpdateRect(element);
}

void TFindSKPInParcelModel::ApplyDigitDefaults() {
  // The default is written back to the field; -4 means steps of 0.0001 ha, which is 1 m2.
  if (aPlochaDigit == 0) aPlochaDigit = -4;
  if (aSKPDigit == 0) aSKPDigit = -4;
}

void TFindSKPInParcelModel::DoIt() {
  TTool::DoIt();
  auto* model = dynamic_cast<Tgis_ParcelModel*>(GetInput());
  if (!model) return;
  SearchModel(model);
}

void TFindSKPInParcelModel::SearchModel(Tgis_ParcelModel* model) {
  ApplyDigitDefaults();
  // Creates the root even when no group gets listed.
  ResultRoot();
  StartProgress(Comment, 0, 0);
  const ProgressScope end(this, true);
  ProcessBefore();
  EachChildOf<Tgis_Katastr>(model, [&](Tgis_Katastr* territory) {
    ProcessKU(territory);
    Tgis_SkupinyParcel* groups = territory->GetSkupinyParcel();
    // Leaves only this territory's visit; the walk goes on with the next.
    if (!groups || groups->ElementsCount() == 0) return;
    SetMaxProgress(groups->GetLastIndex());
    SetPText("Katastr " + territory->Nazev);
    Application().ProcessMessages();
    // A group freed by a step must not stop the walk: the list is read afresh each time.
    for (int j = 0; j < groups->ElementsCount(); ++j) {
      auto* group = dynamic_cast<Tgis_SkupinaParcel*>(groups->Get(j));
      SetProgress(j);
      Application().ProcessMessages();
      if (group) ProcessSKP(group);
    }
  });
}

void TFindSKPInParcelModel::ProcessSKP(Tgis_SkupinaParcel* group) {
  if (Reset_KVALP_Vymera) Recompute(group);
  TestZeroParcels(group);
  if (ByMultiArea) {
    auto* multi = dynamic_cast<TMultiAreaElement*>(group->GetGeometry());
    if (multi && multi->ElementsCount() > 1) {
      ListGroup("Multi", group);
      MarkUnsure(group, true);
    }
  }
  // A group marked by a test above has KVAL_P 4 and is not compared again; its cleared area would
  // otherwise show as a deviation.
  if (ByDeviation && group->KVAL_P == 1) TestDeviation(group);
}

void TFindSKPInParcelModel::Recompute(Tgis_SkupinaParcel* group) {
  group->KVAL_P = 1;
  group->SetVymera(0);
  double sum = 0;
  EachChildOf<Tgis_Parcela>(group->GetParcely(), [&](Tgis_Parcela* parcel) {
    // A parcel counts with its own area or, with DontUsePARVYM, with the sum of its parts.
    if (!DontUsePARVYM) {
      sum += parcel->GetVymera();
      return;
    }
    EachChildOf<Tgis_ParcelaCast>(parcel,
                                  [&](Tgis_ParcelaCast* part) { sum += part->GetVymera(); });
  });
  EachChildOf<Tgis_ParcelaCast>(group->GetParCasti(), [&](Tgis_ParcelaCast* part) {
    // Example: parcels of 1.5 and 0.5 ha and direct parts of 0.2 ha with ParZar and 0.3 ha without
    // give 2.2 ha.
    if (part->ParZar) sum += part->GetVymera();
  });
  group->SetVymera(sum);
}

void TFindSKPInParcelModel::TestZeroParcels(Tgis_SkupinaParcel* group) {
  bool listed = false;
  // Here any part linked to the group is enough for a listing, whatever its area; the other mode
  // looks at each part's area and multi flag.
  if (ByMultiParcela) {
    listed = AnyChildOf<Tgis_Parcela>(group->GetParcely(),
                                      [](Tgis_Parcela* p) { return p->GetVymera() == 0; }) ||
             !group->GetNoParCast();
    if (listed) ListGroup("Multi Parcela", group);
  } else if (ByZeroParcela) {
    listed = AnyChildOf<Tgis_Parcela>(group->GetParcely(), ZeroOrMulti) ||
             AnyChildOf<Tgis_ParcelaCast>(group->GetParCasti(), ZeroOrMulti);
    if (listed) ListGroup("Zero Parcela", group);
  }
  if (listed) MarkUnsure(group, true);
}

void TFindSKPInParcelModel::TestDeviation(Tgis_SkupinaParcel* group) {
  // Both areas are rounded in hectares and compared in m2. For 1 ha official the tolerance is 50 +
  // 250 = 300 m2, so 1.02 ha drawn passes and 1.04 ha is listed.
  const double v = Simple_RoundTo(group->GetVymera(), static_cast<int8_t>(aSKPDigit)) * 10000;
  const double p =
      Simple_RoundTo(group->GetPlocha() / 10000, static_cast<int8_t>(aPlochaDigit)) * 10000;
  // Negative official areas have no tolerance; the square root would be NaN and hide them.
  const double tolerance = v > 0 ? 0.005 * v + 2.5 * std::sqrt(v) : 0;
  if (std::fabs(v - p) <= tolerance) return;
  ListGroup("Deviation", group);
  // The official area is kept here; only KVAL_P changes.
  MarkUnsure(group, false);
}

void TFindSKPInParcelModel::MarkUnsure(Tgis_SkupinaParcel* group, bool clearArea) {
  if (!Reset_KVALP_Vymera) return;
  group->KVAL_P = 4;
  // The balancing steps return on an official area of 0, so clearing it keeps the group out of the
  // distribution.
  if (clearArea) group->SetVymera(0);
}

void TFindSKPInParcelModel::DescribeProperties(PropertyBuilder<TFindSKPInParcelModel>& b) {
  using C = TFindSKPInParcelModel;
  b.String("Comment", &C::Comment, &C::Comment);
  b.Integer("aPlochaDigit", &C::aPlochaDigit, &C::aPlochaDigit);
  b.Integer("aSKPDigit", &C::aSKPDigit, &C::aSKPDigit);
  b.Boolean("ByZeroParcela", &C::ByZeroParcela, &C::ByZeroParcela);
  b.Boolean("ByMultiParcela", &C::ByMultiParcela, &C::ByMultiParcela);
  b.Boolean("ByMultiArea", &C::ByMultiArea, &C::ByMultiArea);
  b.Boolean("ByDeviation", &C::ByDeviation, &C::ByDeviation);
  b.Boolean("Reset_KVALP_Vymera", &C::Reset_KVALP_Vymera, &C::Reset_KVALP_Vymera);
  b.Boolean("DontUsePARVYM", &C::DontUsePARVYM, &C::DontUsePARVYM);
}

}  // namespace ulmar
