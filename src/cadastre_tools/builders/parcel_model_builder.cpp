/*
 * Builds the cadastre tree by turning each area of the layer data into find-or-create calls on the
 * parcel model. CreateModel brings in the lines first, then makes the area's territory actual,
 * then its group, then a new part of its parcel. Each of these calls works on what the one before
 * made actual, so their order is fixed. Geometry and attributes are put on the resulting element
 * afterwards, and the model is updated once after the last area.
 */
#include "cadastre_tools/builders/parcel_model_builder.h"

#include <limits>

#include "exchange/models/model_by_script.h"
#include "exchange/sister/fenra_elements.h"
#include "model/text/text_helpers.h"
#include "platform/numbers/float_text.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TCreateParcelModel, "createparcelmodel")

namespace {

int32_t ToInt32(int64_t v) {
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return 0;
  return static_cast<int32_t>(v);
}

}  // namespace

// "123/4a" gives 123 and 4, "S45/2" gives -45 and 2, and "45" gives 45 and 0. A text that is still
// no number once the sign is put in gives a stem of 0.
void SplitParcelText(const std::string& text, int32_t& stem, int32_t& subdivision) {
  const size_t slash = text.find('/');
  std::string left = BezVnejsichMezer(text.substr(0, slash));
  subdivision = 0;
  if (slash != std::string::npos) {
    const std::string right = BezVnejsichMezer(text.substr(slash + 1));
    size_t digits = 0;
    while (digits < right.size() && right[digits] >= '0' && right[digits] <= '9') ++digits;
    // Letters after the digits are cut off first, since the conversion would otherwise fall back
    // to 0.
    if (digits > 0) subdivision = ToInt32(StrToIntDef(right.substr(0, digits), 0));
  }
  // Negative stems are also what NewPart makes of the kind codes 1, 4 and 6.
  if (!left.empty() && (left[0] < '0' || left[0] > '9')) left[0] = '-';
  stem = ToInt32(StrToIntDef(left, 0));
}

bool TCreateParcelModel::CopyLines() {
  TEntity* lines = FirstCollection("LIN", TPolyLineCollection::StaticClass());
  if (!lines) return false;
  TEntity* layer = GetLinesLayer();
  // No layer to fill is no failure: the line data is there, so the run goes on to the areas.
  if (!layer) return true;
  if (!ChangeLinesToFenra && GetNoLineTransferModel()) {
    for (int i = 0; i < lines->ElementsCount(); ++i) layer->AddElement(lines->Get(i));
    if (auto* rect = dynamic_cast<TRectEntity*>(layer)) rect->ResetAndUpdate();
    return true;
  }
  StartLoop(lines->ElementsCount());
  for (int i = 0; i < lines->ElementsCount(); ++i) {
    LoopStep(i);
    auto* source = dynamic_cast<TGeometryElement*>(lines->Get(i));
    if (!source) continue;
    TElement* target = source;
    if (ChangeLinesToFenra) {
      auto* line = New<TFenraLineElement>();
      if (TGeometry* shape = source->GetGeometry()) line->SetGeometry(shape);
      target = line;
    }
    if (!GetNoLineTransferModel()) ApplyTransfer(GetLineTransferModel(), source, target);
    AddToModel(layer, target);
  }
  SetProgress(0);
  return true;
}

int32_t TCreateParcelModel::TerritoryOf(TElement* area, bool& first) {
  // A fixed number wins and leaves the area unread.
  if (KatastrID >= 1) return KatastrID;
  int32_t n = ReadInteger(area, KatastrPropertyName);
  // Only the first area decides, and the swap stays in the tool's fields: with 0 under the first
  // name and 612 under the second, 612 is used and the second name is read from then on.
  if (first) {
    first = false;
    if (n < 1) {
      std::swap(KatastrPropertyName, KatastrPropertyName1);
      n = ReadInteger(area, KatastrPropertyName);
    }
  }
  return n < 0 ? 0 : n;
}

void TCreateParcelModel::FindGroup(TElement* area) {
  Tgis_ParcelModel* model = GetParcelModel();
  if (SKPByComment)
    model->CreateSkupinaParcelComment(area->GetPropertyStringByName(SkupinaParcelPropertyName));
  else
    model->CreateSkupinaParcelCislo(ReadInteger(area, SkupinaParcelPropertyName));
}

Tgis_ParcelaCast* TCreateParcelModel::NewPart(TElement* area) {
  Tgis_ParcelModel* model = GetParcelModel();
  int32_t stem = 0, subdivision = 0;
  if (ParcisPodInOne)
    SplitParcelText(area->GetPropertyStringByName(ParcisPropertyName), stem, subdivision);
  else {
    stem = ReadInteger(area, ParcisPropertyName);
    subdivision = ReadInteger(area, ParpodPropertyName);
  }
  bool pk = false, gp = false;
  if (!PARSKUKNPropertyName.empty()) {
    // Example with stem 120: code 2 changes nothing, 3 sets PK, 4 gives -120 with PK, 6 gives -120
    // with PK and GP.
    const int32_t code = ReadInteger(area, PARSKUKNPropertyName);
    if (code == 1 || code == 4 || code == 6) stem = -ParcelNumberAbs(stem);
    pk = code > 2;
    gp = code > 5;
  }
  Tgis_SkupinaParcel* group = model->GetActualSkupinaParcel();
  Tgis_Parcela* parcel = model->CreateParcelaCislo(stem, subdivision);
  if (!parcel) return nullptr;
  // PK belongs to the parcel, so the last area read for a parcel decides it; GP is kept for each
  // part.
  parcel->SetPK(pk);
  Tgis_ParcelaCast* part = model->CreateParCast();
  if (!part) return nullptr;
  part->SetSkupinaParcel(group);
  part->SetGP(gp);
  // Recompute of the group search counts parts linked straight to a group only with this set.
  part->SetParZar(true);
  if (!VlastnikPropertyName.empty() && GetMajitele()) {
    const int32_t owner = ReadInteger(area, VlastnikPropertyName);
    if (owner >= 1) part->SetMajitel(GetMajitele()->CreateMajitelCislo(owner));
  }
  return part;
}

void TCreateParcelModel::Transfer(TElement* area, Tgis_KatastralElement* target, bool parcel) {
  TStringListElement* list = GetTransferModel();
  ApplyTransfer(list, area, target);
  if (parcel) {
    // The cast holds because CreateModel passes parcel as true only with a target made by NewPart.
    auto* part = static_cast<Tgis_ParcelaCast*>(target);
    if (Tgis_Parcela* owner = part->GetParcela(); owner && owner->GetVymera() != part->GetVymera())
      owner->SetVymera(owner->GetVymera() + part->GetVymera());
  }
  // Territories and groups can come back as targets for several areas and must enter the layer
  // once.
  if (TEntity* layer = GetAreasLayer(); layer && !target->IsMyOwner(layer))
    AddToModel(layer, target);
}

void TCreateParcelModel::CreateModel() {
  // Stands for every early return below; only a full pass reaches mbWhole.
  Error = mbNothingBuilt;
  if (StavebniParcelaValue == 0) StavebniParcelaValue = 1;
  Tgis_ParcelModel* model = GetParcelModel();
  // Every find-or-create below needs the model.
  if (!model) {
    Say(": Model parcel chybí nebo není modelem parcel, operace končí");
    return;
  }
  if (!FindLinesInAreas && !CopyLines()) return;
  TEntity* areas = FirstCollection("ARE", TAreaCollection::StaticClass());
  if (!areas) return;
  bool first = true;
  StartLoop(areas->ElementsCount());
  for (int i = 0; i < areas->ElementsCount(); ++i) {
    LoopStep(i);
    auto* area = dynamic_cast<TGeometryElement*>(areas->Get(i));
    if (!area) continue;
    const int32_t group = area->GetGroup();
    // The order settles equal group numbers: territory, then parcel, then parcel group. With all
    // three left at 0, an area of group 0 is a territory.
    const bool territory_area = group == KatastrGroup;
    const bool parcel_area = !territory_area && group == ParcelaGroup;
    const bool group_area = !territory_area && !parcel_area && group == SkupinaParcelGroup;
    if (!territory_area && !parcel_area && !group_area) continue;
    // Parcel and group areas pass through here too, so their territory need not have an area of
    // its own or come earlier.
    model->CreateKatastrCislo(TerritoryOf(area, first));
    Tgis_KatastralElement* target = model->GetActualKatastr();
    if (!territory_area) {
      FindGroup(area);
      target = model->GetActualSkupinaParcel();
      if (parcel_area) target = NewPart(area);
    }
    if (!target) continue;
    if (TGeometry* shape = area->GetGeometry()) target->AddGeometry(shape);
    // Without a transfer model the areas layer gets nothing here either, as Transfer is what fills
    // it.
    if (!GetNoTransferModel()) Transfer(area, target, parcel_area);
  }
  SetProgress(0);
  model->UpdateAll();
  Error = mbWhole;
}

void TCreateParcelModel::DescribeProperties(PropertyBuilder<TCreateParcelModel>& b) {
  using C = TCreateParcelModel;
  // The parcel model is the tool's Output under another name.
  b.Element<Tgis_ParcelModel>("ParcelModel", &C::GetParcelModel, &C::SetParcelModel);
  b.Element<Tgis_Majitele>("Majitele", &C::GetMajitele, &C::SetMajitele);
  b.Integer("KatastrGroup", &C::KatastrGroup, &C::KatastrGroup);
  b.Integer("SkupinaParcelGroup", &C::SkupinaParcelGroup, &C::SkupinaParcelGroup);
  b.Integer("ParcelaGroup", &C::ParcelaGroup, &C::ParcelaGroup);
  b.String("KatastrPropertyName", &C::KatastrPropertyName, &C::KatastrPropertyName);
  b.String("KatastrPropertyName1", &C::KatastrPropertyName1, &C::KatastrPropertyName1);
  b.String("KatastrNazevPropertyName", &C::KatastrNazevPropertyName, &C::KatastrNazevPropertyName);
  b.String("SkupinaParcelPropertyName", &C::SkupinaParcelPropertyName,
           &C::SkupinaParcelPropertyName);
  b.String("ParcisPropertyName", &C::ParcisPropertyName, &C::ParcisPropertyName);
  b.String("ParpodPropertyName", &C::ParpodPropertyName, &C::ParpodPropertyName);
  b.String("PARSKUKNPropertyName", &C::PARSKUKNPropertyName, &C::PARSKUKNPropertyName);
  b.String("VlastnikPropertyName", &C::VlastnikPropertyName, &C::VlastnikPropertyName);
  b.Boolean("ParcisPodInOne", &C::ParcisPodInOne, &C::ParcisPodInOne);
  b.Integer("StavebniParcelaValue", &C::StavebniParcelaValue, &C::StavebniParcelaValue);
  b.Boolean("ChangeLinesToFenra", &C::ChangeLinesToFenra, &C::ChangeLinesToFenra);
  b.Integer("KatastrID", &C::KatastrID, &C::KatastrID);
  b.Boolean("SKPByComment", &C::SKPByComment, &C::SKPByComment);
  b.Boolean("FindLinesInAreas", &C::FindLinesInAreas, &C::FindLinesInAreas);
  b.Integer("LineGroup", &C::LineGroup, &C::LineGroup);
  b.Integer("LineColor", &C::LineColor, &C::LineColor);
  b.Integer("LineSymbol", &C::LineSymbol, &C::LineSymbol);
}

}  // namespace ulmar
