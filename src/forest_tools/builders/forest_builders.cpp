/*
 * Turns the collections read from layers into forest objects: units of the plan tree, harvest
 * areas, districts, hatched areas and forest types. A run enters at CreateModel, fetches its
 * collections by kind with FirstCollection, skips areas whose group number is not wanted, and
 * copies attributes by transfer lists. In the plan builder FindOrCreateTarget leaves the forest
 * model standing on the path it walked, and GrowUp reads that path back through the GetActual
 * calls, so nothing may move the model between the two. Error starts as mbNothingBuilt, so an
 * early return reports that nothing was made. Descendants of TCreateForestModel collect refusals
 * in refused_, which each run has to clear first; the other two builders keep a local flag for it.
 */
#include "forest_tools/builders/forest_builders.h"

#include "domain/forest/extra_elements.h"
#include "exchange/models/model_by_script.h"
#include "exchange/sister/forest_points.h"
#include "geometry/index/qtree_tools.h"
#include "geometry/topology/areas_from_lines.h"
#include "model/classes/class_definition.h"
#include "model/core/world_hooks.h"
#include "model/text/text_helpers.h"
#include "model/values/property_elements.h"
#include "platform/numbers/float_text.h"
#include "platform/text/text_case.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TCreateForestModel, "createforestmodel")
ULMAR_DEFINE_CLASS(TCreateSimpleHighLevelForestModel, "createforestmodel")
ULMAR_DEFINE_CLASS(TCreateTEZModel, "createforestmodel")
ULMAR_DEFINE_CLASS(TCreateREV, "createforestmodel")
ULMAR_DEFINE_CLASS(TCreateSRFModel, "createforestmodel")
ULMAR_DEFINE_CLASS(TCreateTYPModel, "createforestmodel")

namespace {

// The test goes by single bytes, so an accented first letter fails just as a digit does: "b3"
// passes, "3b" and an empty text do not.
bool StartsWithAsciiLetter(const std::string& s) {
  return !s.empty() && ((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= 'a' && s[0] <= 'z'));
}

// An element without geometry gives -1, which makes the callers skip it as long as their
// configured group is not -1 itself.
int32_t GroupOf(TElement* element) {
  auto* geometry = dynamic_cast<TGeometryElement*>(element);
  return geometry ? geometry->GetGroup() : -1;
}

// A new element of class T carrying the shape of `source`, which keeps it too.
template <class T>
T* WithShapeOf(TElement* source) {
  // The new element has no owner yet. The caller must hand it to a layer or a stand group, or free
  // it when nobody took it.
  T* element = New<T>();
  if (auto* geometry = dynamic_cast<TGeometryElement*>(source))
    if (TGeometry* shape = geometry->GetGeometry()) element->SetGeometry(shape);
  return element;
}

// A district's name is its number; a hunting district's name is a text, kept in Nazev.
Tgis_LS* DistrictNamed(TEntity* layer, const std::string& name) {
  // The search runs over the layer as it stands now, so it also finds districts added earlier in
  // the same run. That is how two areas with one name end up in one district.
  for (int i = 0; i < layer->ElementsCount(); ++i)
    if (auto* district = dynamic_cast<Tgis_LS*>(layer->Get(i)))
      if (SameText(district->Nazev, name) || SameText(district->GetName(), name)) return district;
  return nullptr;
}

}  // namespace

TForestModelSelector* TCreateForestModel::GetFMSelector() {
  // The member is only a weak reference; AddElement is what ties the selector's life to the tool.
  // The test therefore asks whether a selector is still there, not whether one was ever made.
  if (!fm_selector_.Get()) {
    auto* selector = New<TForestModelSelector>();
    selector->SetNoProgress(true);
    AddElement(selector);
    fm_selector_ = selector;
  }
  return fm_selector_.Get();
}

TTool* TCreateForestModel::GetPMSelector() {
  if (!pm_selector_.Get() && GetUlmarClass("TParcelModelSelector")) {
    auto* selector = dynamic_cast<TTool*>(CreateElementByName("TParcelModelSelector"));
    if (!selector) return nullptr;
    selector->SetNoProgress(true);
    AddElement(selector);
    pm_selector_ = selector;
  }
  // While the class is not registered the reference is still empty, so a caller must be ready for
  // null.
  return pm_selector_.Get();
}

// The outcome is reported only through refused_, so a caller has to clear that flag before the
// call and not after it. Lines without a target layer make the run partial but do not stop it.
void TCreateForestModel::MoveLines() {
  TEntity* lines = FirstCollection("LIN", TPolyLineCollection::StaticClass());
  if (!lines) return;
  if (!GetLinesLayer()) {
    Say(": Není nastavena entita pro linie");
    refused_ = true;
    return;
  }
  CreateSimpleModel(lines, GetLinesLayer(), GetNoLineTransferModel(), GetLineTransferModel());
  // The areas loop that follows counts from its own start, so the progress left by the lines is
  // taken back.
  SetProgress(0);
}

// Walks the tree from the forest unit down, each Create call working below the unit that the call
// before it made actual; the order of the calls is therefore fixed. Example: LHC 101, no LS,
// compartment 12, no dilec and porost "b" lead to LS 1, dilec "B" and stand "b".
Tgis_ForestUnit* TCreateForestModel::FindOrCreateTarget(TElement* source, bool group,
                                                        bool lower_stand) {
  Tgis_ForestModel* model = GetForestModel();
  const int32_t lhc = ReadInteger(source, LHCPropertyName);
  int32_t ls = ReadInteger(source, LSPropertyName);
  // ReadInteger gives 0 for a missing number, and negative ones are no better, so both fall to
  // district 1.
  if (ls < 1) ls = 1;
  const int32_t oddeleni = ReadInteger(source, OddeleniPropertyName);
  // A missing forest unit or compartment number would make a unit 0 of every such area.
  if (lhc == 0 || oddeleni == 0) {
    PostProtocolText(Comment + ": plocha bez čísla LHC nebo oddělení se nepřenáší");
    refused_ = true;
    return nullptr;
  }
  std::string dilec = source->GetPropertyStringByName(DilecPropertyName);
  std::string porost = source->GetPropertyStringByName(PorostPropertyName);
  // This default has to come before the next line, which may borrow the stand name: with both
  // attributes empty the stand is "a" and the dilec "A".
  if (porost.empty()) porost = "a";
  if (!StartsWithAsciiLetter(dilec)) dilec = UpperCase(porost);
  if (lower_stand) porost = LowerCase(porost);
  // Drops the position left by the area before, so that the path is walked again from the top.
  model->SetActualLHC(nullptr);
  if (!model->CreateLHCCislo(lhc) || !model->CreateLSCislo(ls) ||
      !model->CreateOddeleniCislo(oddeleni) || !model->CreateDilecName(dilec))
    return nullptr;
  // Null here means the model made no stand, and then no group is tried below it either.
  Tgis_ForestUnit* target = model->CreatePorostName(porost);
  if (target && group)
    target = model->CreateSkupinaName(source->GetPropertyStringByName(SkupinaPropertyName));
  return target;
}

// The target itself is not in the chain; its caller sees to it. A stand enters the chain only as
// the parent of a stand group, because for a stand target it would be the target. The units come
// from the model's actual path, so this is right only while the model still stands on the path of
// `target`. Levels that are not set are null and are passed over.
void TCreateForestModel::GrowUp(Tgis_ForestUnit* target, TElement* element) {
  Tgis_ForestModel* model = GetForestModel();
  TRectEntity* chain[] = {
      dynamic_cast<Tgis_PorostniSkupina*>(target) ? model->GetActualPorost() : nullptr,
      model->GetActualDilec(),
      model->GetActualOddeleni(),
      model->GetActualLS(),
      model->GetActualLHC(),
      model};
  for (TRectEntity* unit : chain)
    if (unit) unit->UpdateRect(element);
}

// In each list entry the name is the source attribute and the value the target property. An entry
// named DYNAMIC is different: its value names the attribute on both sides. Example: the name PLO
// with the value FIXEDAREA reads the attribute PLO and stores it as FixedArea of the geometry, not
// as a property of the target.
void TCreateForestModel::Transfer(TElement* area, TGeometry* geometry, Tgis_ForestUnit* target,
                                  bool new_cadastre) {
  // These zeros are what a parcel group receives when the list has no entry for the value in
  // question.
  std::string fixed_area = "0", fixed_area_index = "0", parcel_kind = "0";
  TStringListElement* list = GetTransferModel();
  for (int e = 0; e < list->ElementsCount(); ++e) {
    const std::string name = list->GetNameAtIndex(e);
    const std::string value = list->GetString(e);
    if (name == "DYNAMIC") {
      if (!target->GetProperties()) target->SetProperties(New<TDynamicProperties>());
      target->SetPropertyStringByName(value, area->GetPropertyStringByName(value));
    } else if (value == "FIXEDAREA") {
      fixed_area = area->GetPropertyStringByName(name);
      if (geometry) geometry->SetPropertyStringByName("FixedArea", fixed_area);
    } else if (value == "FIXEDAREAINDEX") {
      fixed_area_index = area->GetPropertyStringByName(name);
      if (geometry) geometry->SetPropertyStringByName("FixedAreaIndex", fixed_area_index);
    } else if (value == "KATPAR_KOD") {
      // Kept only for the parcel group below; the target does not get it.
      parcel_kind = area->GetPropertyStringByName(name);
    } else {
      target->SetPropertyStringByName(value, area->GetPropertyStringByName(name));
    }
  }
  // Several areas can name the same unit, and FindOrCreateTarget then returns it again, so the
  // layer is asked first to keep the unit from being added twice.
  if (GetAreasLayer() && GetAreasLayer()->IndexOf(target) < 0) AddToModel(GetAreasLayer(), target);
  Tgis_ParcelModel* parcels = GetParcelModel();
  // The cadastre part is optional: it needs a parcel model and the names of both attributes. The
  // target is already filled at this point, so leaving here loses nothing of it.
  if (!parcels || KatastrPropertyName.empty() || SkupinaParcelPropertyName.empty()) return;
  const int32_t territory = ReadInteger(area, KatastrPropertyName);
  const int32_t parcel_group = ReadInteger(area, SkupinaParcelPropertyName);
  // ReadInteger turns missing, unreadable and overflowing numbers into 0, so this one test stops
  // them all before a cadastre unit is made of them.
  if (territory < 1 || parcel_group < 1) return;
  // The territory comes first because the parcel group is then created without naming it, under
  // the one that is actual.
  if (!parcels->CreateKatastrCislo(territory)) return;
  Tgis_SkupinaParcel* group = parcels->CreateSkupinaParcelCislo(parcel_group);
  if (!group) return;
  // A cadastre that held something before the run keeps its own figures and shapes; the target is
  // only linked to the group.
  if (new_cadastre) {
    group->SetPropertyStringByName("AddVymera", fixed_area);
    group->SetPropertyStringByName("KVAL_P", fixed_area_index);
    group->SetPropertyStringByName("KATPAR_KOD", parcel_kind);
    if (geometry) group->AddGeometry(geometry);
  }
  // The link is the group's ID written as text, not a pointer, so it holds only as long as the
  // group keeps that ID.
  target->SetPropertyStringByName("SkupinaParcel", std::to_string(group->ID));
}

void TCreateForestModel::CreateModel() {
  Error = mbNothingBuilt;
  refused_ = false;
  if (CreateByLinesAndPoints) {
    CreateModelFromLinesAndPoints();
    return;
  }
  Tgis_ForestModel* model = GetForestModel();
  if (!HasData() || !model) return;
  MoveLines();
  TEntity* areas = FirstCollection("ARE", TAreaCollection::StaticClass());
  if (!areas) return;
  // Asked once before the loop on purpose: Transfer fills the parcel model, so the same question
  // inside the loop would say no after the first territory, and later groups would miss their
  // data.
  const bool new_cadastre = GetParcelModel() && GetParcelModel()->ElementsCount() == 0;
  StartLoop(areas->ElementsCount());
  for (int i = 0; i < areas->ElementsCount(); ++i) {
    LoopStep(i);
    auto* area = dynamic_cast<TGeometryElement*>(areas->Get(i));
    if (!area) continue;
    const int32_t group = area->GetGroup();
    const bool is_group = group == SkupinaGroup;
    // With PorostGroup 3 and SkupinaGroup 4 an area of group 4 becomes a stand group, one of group
    // 3 a stand, and one of group 5 is left out. Should both settings be equal, the stand group
    // wins, since it is tested first.
    if (!is_group && group != PorostGroup) continue;
    Tgis_ForestUnit* target = FindOrCreateTarget(area, is_group);
    if (!target) continue;
    if (TGeometry* shape = area->GetGeometry()) target->AddGeometry(shape);
    // Has to come before the next area is looked up, because that lookup moves the model to
    // another path.
    GrowUp(target, area);
    // Switching the transfer off also keeps the unit out of the areas layer and leaves the
    // cadastre alone, since Transfer does all three.
    if (!GetNoTransferModel()) Transfer(area, area->GetGeometry(), target, new_cadastre);
  }
  model->SetUpdateAll(true);
  Error = refused_ ? mbPartial : mbWhole;
}

// Only the points come from the data just read. The lines are those already in LinesLayer, and
// MoveLines is not called on this route.
void TCreateForestModel::CreateModelFromLinesAndPoints() {
  Error = mbNothingBuilt;
  Tgis_ForestModel* model = GetForestModel();
  if (!HasData() || !model) return;
  TEntity* lines = GetLinesLayer();
  // Only a message: the run goes on, and with no areas built the points simply find nothing.
  if (!lines || lines->ElementsCount() == 0) Say(": Vrstva linií chybí nebo je prázdná!");
  SetProgress(0);
  TEntity* points = FirstCollection("PNT", TPointCollection::StaticClass());
  if (!points) return;
  // What the run builds lives with the tool: the solved areas, the built areas, their tree.
  auto* solved = New<TAreaCollection>();
  // This collection also serves as the list of areas already taken, which the loop below asks by
  // IndexOf.
  solved->SetName("SolvedA");
  AddElement(solved);
  ElementPtr<TAreasFromClearLines> builder(New<TAreasFromClearLines>());
  builder->SetNoProgress(true);
  builder->SetInput(lines);
  if (lines) builder->DoIt();
  auto* built = dynamic_cast<TEntity*>(builder->GetOutput());
  builder.reset();
  // An empty entity stands in for a missing result, so that the tree and the finder below need no
  // special case.
  if (!built) built = New<TRectEntity>();
  AddElement(built);
  // The index is built once over all built areas, so `built` must not change while the loop looks
  // points up in it.
  TRectEntityQTree* tree = IndexChildren(built, "REQT", true);
  AddElement(tree);
  ElementPtr<TFindRectEntityInQTreeByXY> finder(New<TFindRectEntityInQTreeByXY>());
  finder->SetInput(tree);
  finder->SetTolerance(0);
  refused_ = false;
  StartLoop(points->ElementsCount());
  for (int i = 0; i < points->ElementsCount(); ++i) {
    LoopStep(i);
    auto* point = dynamic_cast<TGeometryElement*>(points->Get(i));
    if (!point) continue;
    finder->X = point->GetRefX();
    finder->Y = point->GetRefY();
    finder->DoIt();
    auto* area = dynamic_cast<TGeometry*>(finder->GetOutput());
    // The first point in an area takes it.
    if (!area || solved->IndexOf(area) >= 0) continue;
    // The area is marked before the group of the point is looked at. A first point of a foreign
    // group therefore uses the area up, and later points in it are passed over as well.
    solved->AddElement(area);
    const int32_t group = point->GetGroup();
    const bool is_group = group == SkupinaGroup;
    if (!is_group && group != PorostGroup) continue;
    // The last argument asks for a stand name in lower case: a point with porost "B" and no dilec
    // leads to dilec "B" and stand "b".
    Tgis_ForestUnit* target = FindOrCreateTarget(point, is_group, true);
    if (!target) continue;
    target->AddGeometry(area);
    GrowUp(target, area);
    // The attributes come from the point, the shape from the area around it. With false at the end
    // a parcel group is linked to the target but takes neither figures nor shape.
    Transfer(point, area, target, false);
  }
  model->SetUpdateAll(true);
  Error = refused_ ? mbPartial : mbWhole;
}

// Each string is the name under which a member is published, and the member is given twice, for
// reading and for writing.
void TCreateForestModel::DescribeProperties(PropertyBuilder<TCreateForestModel>& b) {
  using C = TCreateForestModel;
  b.Element<Tgis_ForestModel>("ForestModel", &C::GetForestModel, &C::SetForestModel);
  b.Element<Tgis_ParcelModel>("ParcelModel", &C::GetParcelModel, &C::SetParcelModel);
  b.Integer("PorostGroup", &C::PorostGroup, &C::PorostGroup);
  b.Integer("SkupinaGroup", &C::SkupinaGroup, &C::SkupinaGroup);
  b.String("LHCPropertyName", &C::LHCPropertyName, &C::LHCPropertyName);
  b.String("LSPropertyName", &C::LSPropertyName, &C::LSPropertyName);
  b.String("OddeleniPropertyName", &C::OddeleniPropertyName, &C::OddeleniPropertyName);
  b.String("DilecPropertyName", &C::DilecPropertyName, &C::DilecPropertyName);
  b.String("PorostPropertyName", &C::PorostPropertyName, &C::PorostPropertyName);
  b.String("SkupinaPropertyName", &C::SkupinaPropertyName, &C::SkupinaPropertyName);
  b.String("KatastrPropertyName", &C::KatastrPropertyName, &C::KatastrPropertyName);
  b.String("SkupinaParcelPropertyName", &C::SkupinaParcelPropertyName,
           &C::SkupinaParcelPropertyName);
  b.Boolean("UseAttributes", &C::UseAttributes, &C::UseAttributes);
  b.Boolean("CreateByLinesAndPoints", &C::CreateByLinesAndPoints, &C::CreateByLinesAndPoints);
  b.Boolean("SKPByComment", &C::SKPByComment, &C::SKPByComment);
}

// ---- the higher levels only ----

void TCreateSimpleHighLevelForestModel::CreateModel() {
  // Walks the path only as deep as the group of the area asks and hangs the shape on the unit
  // reached there. An area of OddeleniGroup goes through LHC and LS and stops at the compartment;
  // lines are not moved at all.
  Error = mbNothingBuilt;
  refused_ = false;
  Tgis_ForestModel* model = GetForestModel();
  TEntity* areas = FirstCollection("ARE", TAreaCollection::StaticClass());
  if (!model || !areas) return;
  for (int i = 0; i < areas->ElementsCount(); ++i) {
    auto* area = dynamic_cast<TGeometryElement*>(areas->Get(i));
    if (!area) continue;
    const int32_t group = area->GetGroup();
    if (group != LHCGroup && group != OddeleniGroup && group != DilecGroup) continue;
    TGeometry* shape = area->GetGeometry();
    model->SetActualLHC(nullptr);
    Tgis_ForestUnit* unit = model->CreateLHCCislo(ReadInteger(area, LHCPropertyName));
    if (unit && group != LHCGroup) {
      int32_t ls = ReadInteger(area, LSPropertyName);
      // No area is drawn for this level, but the compartment needs it as a parent, so it is made
      // on the way, with 1 for a missing number.
      unit = model->CreateLSCislo(ls < 1 ? 1 : ls)
                 ? model->CreateOddeleniCislo(ReadInteger(area, OddeleniPropertyName))
                 : nullptr;
      // The filter above let only three groups through, so what gets past this test is an area of
      // DilecGroup.
      if (unit && group != OddeleniGroup)
        unit = model->CreateDilecName(area->GetPropertyStringByName(DilecPropertyName));
    }
    // `unit` is the last level reached, or null when a step on the way made nothing; the shape is
    // then left out and not hung on a higher unit.
    if (unit && shape) unit->AddGeometry(shape);
  }
  model->SetUpdateAll(true);
  Error = mbWhole;
}

void TCreateSimpleHighLevelForestModel::DescribeProperties(
    PropertyBuilder<TCreateSimpleHighLevelForestModel>& b) {
  using C = TCreateSimpleHighLevelForestModel;
  b.Integer("LHCGroup", &C::LHCGroup, &C::LHCGroup);
  b.Integer("OddeleniGroup", &C::OddeleniGroup, &C::OddeleniGroup);
  b.Integer("DilecGroup", &C::DilecGroup, &C::DilecGroup);
}

// ---- harvest areas ----

void TCreateTEZModel::CreateModel() {
  Error = mbNothingBuilt;
  refused_ = false;
  if (!HasData()) return;
  if (TEntity* points = FirstCollection("PNT", TPointCollection::StaticClass())) {
    // Without a layer the points would have no owner, so none are made; the areas below are still
    // built.
    if (!GetPointsLayer()) {
      Say(": Není nastavena entita pro body");
      refused_ = true;
    } else {
      for (int i = 0; i < points->ElementsCount(); ++i) {
        auto* point = WithShapeOf<TTEZBod>(points->Get(i));
        AddToModel(GetPointsLayer(), point);
        ApplyTransfer(GetTransferModel(), points->Get(i), point);
      }
    }
  }
  Tgis_ForestModel* model = GetForestModel();
  if (TEntity* areas = FirstCollection("ARE", TAreaCollection::StaticClass())) {
    for (int i = 0; i < areas->ElementsCount(); ++i) {
      TElement* area = areas->Get(i);
      // Tested before the harvest area is made, so that nothing has to be freed for areas of other
      // groups.
      if (GroupOf(area) != AreasGroup) continue;
      auto* harvest = WithShapeOf<TTEZPlocha>(area);
      TForestModelSelector* selector = GetFMSelector();
      selector->SetForestModel(model);
      selector->SetFrameClass(Tgis_PorostniSkupina::StaticClass());
      // The reference point alone decides the stand group, even for a harvest area that reaches
      // over several of them.
      selector->X = harvest->GetRefX();
      selector->Y = harvest->GetRefY();
      selector->DoIt();
      if (auto* found = dynamic_cast<Tgis_PorostniSkupina*>(selector->GetActualFrame())) {
        harvest->Set_Skupina(found);
      } else if (model) {
        // No stand group lies under the point, so the path is read from the attributes and the
        // group is created if they suffice.
        const int32_t lhc = ReadInteger(area, LHCPropertyName);
        int32_t ls = ReadInteger(area, LSPropertyName);
        const int32_t oddeleni = ReadInteger(area, OddeleniPropertyName);
        std::string dilec = area->GetPropertyStringByName(DilecPropertyName);
        const std::string porost = area->GetPropertyStringByName(PorostPropertyName);
        const std::string skupina = area->GetPropertyStringByName(SkupinaPropertyName);
        // The stand name is taken over as it is written, while FindOrCreateTarget puts it in upper
        // case.
        if (!StartsWithAsciiLetter(dilec)) dilec = porost;
        // UseAttributes is the result of this test for the current area, not a setting that is
        // read. LHC 101, compartment 12, stand "a" and group "1" pass; the same without a group
        // name does not. The LS number is left out of the test because it falls back to 1.
        UseAttributes =
            lhc >= 1 && oddeleni >= 1 && StartsWithAsciiLetter(porost) && !skupina.empty();
        if (UseAttributes) {
          if (Tgis_PorostniSkupina* group =
                  model->CreateSkupina(lhc, ls < 1 ? 1 : ls, oddeleni, dilec, porost, skupina)) {
            harvest->Set_Skupina(group);
            // GrowUp begins at the group's parent, so the group's own rectangle is grown here
            // first.
            group->UpdateRect(harvest);
            GrowUp(group, harvest);
          }
        }
      }
      // With the transfer off the layer does not get the area either, and then only a stand group
      // can own it.
      if (!GetNoTransferModel()) {
        ApplyTransfer(GetTransferModel(), area, harvest);
        if (GetAreasLayer()) AddToModel(GetAreasLayer(), harvest);
      }
      // Neither a stand group nor a layer took it: nothing would free it.
      if (harvest->GetOwnersCount() == 0) harvest->Free();
    }
  }
  Error = refused_ ? mbPartial : mbWhole;
}

void TCreateTEZModel::DescribeProperties(PropertyBuilder<TCreateTEZModel>& b) {
  b.Integer("AreasGroup", &TCreateTEZModel::AreasGroup, &TCreateTEZModel::AreasGroup);
}

// ---- hunting districts ----

void TCreateREV::CreateModel() {
  Error = mbNothingBuilt;
  refused_ = false;
  if (!HasData()) return;
  MoveLines();
  TEntity* areas = FirstCollection("ARE", TAreaCollection::StaticClass());
  if (!areas) return;
  TEntity* layer = GetAreasLayer();
  // The districts live in this layer and are looked up in it, so without it nothing can be built;
  // lines already moved stay where they are.
  if (!layer) {
    Say(": Není nastavena entita pro Plochy");
    return;
  }
  for (int i = 0; i < areas->ElementsCount(); ++i) {
    auto* area = dynamic_cast<TGeometryElement*>(areas->Get(i));
    if (!area || area->GetGroup() != AreasGroup) continue;
    const std::string name = area->GetPropertyStringByName(RevPropertyName);
    Tgis_LS* district = DistrictNamed(layer, name);
    // Remembered now, because `district` is set in both cases further down and no longer tells a
    // new one from a found one.
    const bool made = !district;
    if (made) {
      district = New<Tgis_LS>();
      district->SetName(name);
      // The name goes into both fields that DistrictNamed compares, so the next area of this name
      // finds the district.
      district->Nazev = name;
    }
    // A district collects the shapes of all areas with its name. The shape goes in before the
    // layer's rectangle is grown by the district, which could not cover it otherwise.
    if (TGeometry* shape = area->GetGeometry()) district->AddGeometry(shape);
    // A plain entity as the layer takes the district without a rectangle to grow.
    if (made)
      AddToModel(layer, district);
    else if (auto* rect = dynamic_cast<TRectEntity*>(layer))
      rect->UpdateRect(district);
    // Runs for found districts too, so where several areas share a name, the attributes of the
    // last one stay.
    ApplyTransfer(GetTransferModel(), area, district);
  }
  Error = refused_ ? mbPartial : mbWhole;
}

void TCreateREV::DescribeProperties(PropertyBuilder<TCreateREV>& b) {
  b.Integer("AreasGroup", &TCreateREV::AreasGroup, &TCreateREV::AreasGroup);
  b.String("RevPropertyName", &TCreateREV::RevPropertyName, &TCreateREV::RevPropertyName);
}

// ---- hatched areas ----

void TCreateSRFModel::CreateModel() {
  Error = mbNothingBuilt;
  // Unlike HasData, this check leaves a line in the protocol when there is nothing to import.
  if (!HasDataToImport()) return;
  bool whole = true;
  if (TEntity* areas = FirstCollection("ARE", TAreaCollection::StaticClass())) {
    if (!GetAreasLayer()) {
      Say(": Není nastavena entita pro Plochy");
      whole = false;
    } else {
      for (int i = 0; i < areas->ElementsCount(); ++i) {
        // Only areas are chosen by group; the points further down are taken whatever their group
        // is.
        if (GroupOf(areas->Get(i)) != AreasGroup) continue;
        auto* hatched = WithShapeOf<TSRFPlocha>(areas->Get(i));
        AddToModel(GetAreasLayer(), hatched);
        ApplyTransfer(GetTransferModel(), areas->Get(i), hatched);
      }
    }
  }
  if (TEntity* points = FirstCollection("PNT", TPointCollection::StaticClass())) {
    if (!GetPointsLayer()) {
      Say(": Není nastavena entita pro body");
      // A missing layer costs only its own kind: the other one is still built, and the result is
      // then partial.
      whole = false;
    } else {
      for (int i = 0; i < points->ElementsCount(); ++i) {
        auto* point = WithShapeOf<TSRFBod>(points->Get(i));
        AddToModel(GetPointsLayer(), point);
        ApplyTransfer(GetTransferModel(), points->Get(i), point);
      }
    }
  }
  Error = whole ? mbWhole : mbPartial;
}

void TCreateSRFModel::DescribeProperties(PropertyBuilder<TCreateSRFModel>& b) {
  b.Integer("AreasGroup", &TCreateSRFModel::AreasGroup, &TCreateSRFModel::AreasGroup);
}

// ---- forest types ----

void TCreateTYPModel::CreateModel() {
  // Lines are moved first and do not decide about the areas: without a layer for them the run is
  // only marked as partial.
  Error = mbNothingBuilt;
  if (!HasData()) return;
  bool whole = true;
  if (TEntity* lines = FirstCollection("LIN", TPolyLineCollection::StaticClass())) {
    if (!GetLinesLayer()) {
      Say(": Není nastavena entita pro linie");
      whole = false;
    } else {
      CreateSimpleModel(lines, GetLinesLayer(), GetNoLineTransferModel(), GetLineTransferModel());
    }
  }
  if (TEntity* areas = FirstCollection("ARE", TAreaCollection::StaticClass())) {
    for (int i = 0; i < areas->ElementsCount(); ++i) {
      if (GroupOf(areas->Get(i)) != AreasGroup) continue;
      auto* type = WithShapeOf<Tgis_LT>(areas->Get(i));
      // The layer gets the new type only together with the transferred attributes, so this flag
      // decides whether anything is kept.
      if (!GetNoTransferModel()) {
        ApplyTransfer(GetTransferModel(), areas->Get(i), type);
        if (GetAreasLayer() && GetAreasLayer()->IndexOf(type) < 0)
          AddToModel(GetAreasLayer(), type);
      }
      // Without a transfer list nothing takes it, and nothing would free it.
      if (type->GetOwnersCount() == 0) type->Free();
    }
  }
  Error = whole ? mbWhole : mbPartial;
}

void TCreateTYPModel::DescribeProperties(PropertyBuilder<TCreateTYPModel>& b) {
  b.Integer("AreasGroup", &TCreateTYPModel::AreasGroup, &TCreateTYPModel::AreasGroup);
}

}  // namespace ulmar
