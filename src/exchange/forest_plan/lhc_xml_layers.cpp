// What the loader does after reading: the layers' rectangles and label points, the stand
// groups' colours from the work-level areas or their storeys, and the detail lines of a file
// of the old format.
#include "domain/forest/forest_model.h"
#include "domain/forest/forest_unit_selector.h"
#include "exchange/forest_plan/lhc_xml_loader.h"
#include "exchange/forest_plan/storey_colours.h"
#include "exchange/sister/fenra_elements.h"
#include "geometry/extraction/line_extractor.h"
#include "geometry/layers/geometry_elements.h"
#include "geometry/shapes/line_chain.h"
#include "geometry/shapes/poly_elements.h"
#include "geometry/topology/label_points.h"
#include "model/values/value_lists.h"
#include "platform/numbers/float_text.h"

namespace ulmar {

namespace {

// The rectangles of an area's lines and holes, then its own.
void UpdateShape(TGeometry* shape) {
  // Works from the inside out. Holes and parts go through the same function because they may hold
  // lines and holes of their own.
  if (auto* ring = dynamic_cast<TPolyLineAreaElement*>(shape)) {
    for (int i = 0; i < ring->ElementsCount(); ++i)
      if (auto* line = dynamic_cast<TPolyElement*>(ring->Get(i))) line->RecalculateRect();
    if (TRectEntity* holes = ring->GetHoles())
      for (int i = 0; i < holes->ElementsCount(); ++i)
        if (auto* hole = dynamic_cast<TGeometry*>(holes->Get(i))) UpdateShape(hole);
  } else if (auto* multi = dynamic_cast<TMultiAreaElement*>(shape)) {
    for (int i = 0; i < multi->ElementsCount(); ++i)
      if (auto* part = dynamic_cast<TGeometry*>(multi->Get(i))) UpdateShape(part);
  }
  if (auto* poly = dynamic_cast<TPolyElement*>(shape)) {
    poly->RecalculateRect();
    // Only a polyline that is the object's own shape gets label properties; the lines of a ring
    // above get rectangles alone.
    if (dynamic_cast<TPolyLineElement*>(poly)) poly->CalculateLabelProps();
  }
}

// Reads back the list that Load_ETZ fills, where an entry's name is the age and its value the
// stocking: VEK 85 with ZAKM 8 gives Age 85, Stocking 8. Unreadable numbers count as 0, and a
// group without the list gives no storeys.
std::vector<Storey> StoreysOf(Tgis_PorostniSkupina* group) {
  std::vector<Storey> storeys;
  auto* list = dynamic_cast<TStringListElement*>(group->FindElementName("ETZ"));
  for (int i = 0; list && i < list->ElementsCount(); ++i) {
    Storey s;
    s.Age = static_cast<int32_t>(StrToIntDef(list->GetNameAtIndex(i), 0));
    s.Stocking = StrToFloatDef(list->GetString(i), 0);
    storeys.push_back(s);
  }
  return storeys;
}

}  // namespace

// Runs when all vertices are in. Each shape is brought up to date before the layer that holds it.
void TLHC_XMLLoader::UpdateLayers() {
  TEntity* layers = GetLayers();
  if (!layers || layers->ElementsCount() == 0) return;
  for (int i = 0; i < layers->ElementsCount(); ++i) {
    auto* layer = dynamic_cast<TRectEntity*>(layers->Get(i));
    if (!layer || layer->ElementsCount() == 0) continue;
    for (int k = 0; k < layer->ElementsCount(); ++k) {
      auto* object = dynamic_cast<TGeometryElement*>(layer->Get(k));
      TGeometry* shape = object ? object->GetGeometry() : nullptr;
      if (!shape) continue;
      UpdateShape(shape);
    }
    layer->ResetAndUpdate();
  }
  if (Tgis_ForestModel* model = GetLHCModel()) model->SetUpdateAll(true);
  UpdatePSKByWorkLevel();
  // A layer name read from the file switches NewFormat on; while it is off, the detail lines are
  // derived from the stand groups.
  if (!NewFormat) FindDetLines();
}

// The work-level areas decide the colours if they differ among themselves. If they are all alike,
// or their layer is missing, the storeys decide and overwrite what was set here.
void TLHC_XMLLoader::UpdatePSKByWorkLevel() {
  TEntity* layers = GetLayers();
  Tgis_ForestModel* model = GetLHCModel();
  if (!layers || !model) return;
  bool by_storeys = true;
  if (auto* work = dynamic_cast<TEntity*>(layers->FindElementName("ARE_DETW"))) {
    {
      // The points come first, since each area finds its stand group below by the reference point
      // of its shape.
      ElementPtr<TMultiAreaPointPlacer> placer(New<TMultiAreaPointPlacer>());
      placer->SetNoProgress(true);
      placer->SetInput(work);
      placer->DoIt();
    }
    bool same = true;
    int16_t first = 0;
    bool any = false;
    ForestUnitSelector& selector = CurrentForestUnitSelector();
    for (int i = 0; i < work->ElementsCount(); ++i) {
      auto* area = dynamic_cast<TFenraAreaElement*>(work->Get(i));
      TGeometry* shape = area ? area->GetGeometry() : nullptr;
      if (!shape) continue;
      if (!any) first = area->Barva;
      any = true;
      // Areas of Barva 9, 9 and 11 make this false and keep the areas' colours; 9, 9 and 9, or a
      // single area, leave it true.
      same = same && area->Barva == first;
      if (Tgis_ForestUnit* group = selector.Select(model, Tgis_PorostniSkupina::StaticClass(),
                                                   shape->GetRefX(), shape->GetRefY())) {
        group->SetBarva(area->Barva);
        group->SetZnacka(area->Znacka);
      }
    }
    // The areas are used up by the lookup above; work must not be touched from here on.
    layers->FreeElement(work);
    by_storeys = same;
  }
  if (!by_storeys) return;
  auto* det = dynamic_cast<TEntity*>(layers->FindElementName("ARE_DET"));
  for (int i = 0; det && i < det->ElementsCount(); ++i) {
    auto* group = dynamic_cast<Tgis_PorostniSkupina*>(det->Get(i));
    if (!group) continue;
    const StoreyColours colours = ColourByStoreys(StoreysOf(group));
    group->SetBarva(colours.Barva);
    // A group that has storeys but no known age gets no Znacka here and keeps its present one.
    if (colours.Znacka) group->SetZnacka(*colours.Znacka);
    group->SetVEK_ST(colours.VEK_ST);
  }
}

void TLHC_XMLLoader::FindDetLines() {
  TEntity* layers = GetLayers();
  if (!layers) return;
  auto* det = dynamic_cast<TEntity*>(layers->FindElementName("ARE_DET"));
  if (!det) return;
  ElementPtr<TLineExtractor> extract(New<TLineExtractor>());
  extract->NoDuplicates = true;
  extract->SetNoProgress(true);
  extract->SetInput(det);
  extract->DoIt();
  auto* found = dynamic_cast<TEntity*>(extract->GetLines());
  TRectEntity* lines = Layer("LIN_DET", TPolyLineCollection::StaticClass());
  for (int i = 0; found && i < found->ElementsCount(); ++i) {
    auto* polyline = dynamic_cast<TPolyLineElement*>(found->Get(i));
    if (!polyline) continue;
    lines->AddElement(NewFenraLine(polyline, 1, 0, 0));
  }
  // UpdateLayers has finished its pass over the layers by now, so this one is brought up to date
  // here.
  lines->ResetAndUpdate();
}

}  // namespace ulmar
