/*
 * Writes areas and their boundary lines to a block in one run. DoIt takes the lines from
 * LinesEntity or has ExtractLines derive them from the areas. It then either passes the areas on
 * unchanged or cleans the lines, builds new areas from them and lets MakeExportAreas match each
 * new area with a source area. TExportAreasToFenra does the writing in both cases. Collections
 * made on the way become children of this tool, because lines_ and export_areas_ are only weak
 * references.
 */
#include "exchange/forest_map/lhc_areas.h"

#include "exchange/sister/export/area_export.h"
#include "exchange/sister/fenra_elements.h"
#include "geometry/extraction/line_extractor.h"
#include "geometry/index/qtree.h"
#include "geometry/index/qtree_tools.h"
#include "geometry/layers/geometry_elements.h"
#include "geometry/shapes/geometry.h"
#include "geometry/shapes/poly_elements.h"
#include "geometry/topology/areas_from_lines.h"
#include "model/core/class_registry.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TExportLHCLinesAndAreas, "ExpLHC")

void TExportLHCLinesAndAreas::SetAreasEntity(TEntity* areas) {
  // The new entity gets its co-owner before the old one loses it, so a new entity that lives
  // inside the old one still has an owner when the old one goes. Setting the same entity again
  // returns early and frees nothing.
  TEntity* old = areas_.Get();
  if (areas == old) return;
  if (!keeper_) keeper_.reset(New<TOwnerEntity>());
  areas_ = areas;
  if (areas) keeper_->AddElement(areas);
  if (old) keeper_->FreeElement(old);
}

// Keeps the name the registry gives the class, not the text passed in. An empty or unknown name
// leaves the setting empty, since the old value is cleared first.
void TExportLHCLinesAndAreas::SetAreaElementClassName(const std::string& name) {
  area_class_.clear();
  if (name.empty()) return;
  try {
    area_class_ = FindUlmarClass(name)->Name();
  } catch (const Exception&) {  // an unknown name is not kept
  }
}

// Replaces LinesEntity with a new collection in which each extracted polyline is wrapped in a line
// object with the LineGroup, LineColor and LineSymbol settings. When nothing is extracted,
// LinesEntity becomes an empty collection, not null.
void TExportLHCLinesAndAreas::ExtractLines() {
  SetProgressText("Extrakce linií");
  ElementPtr<TLineExtractor> extract(New<TLineExtractor>());
  extract->NoDuplicates = true;
  extract->MaxLevel = MaxLineLevel;
  extract->SetInput(GetAreasEntity());
  extract->DoIt();
  auto* found = dynamic_cast<TEntity*>(extract->GetLines());
  auto* lines = New<TPolyLineCollection>();
  lines->SetName("Export lines");
  AddElement(lines);
  for (int i = 0; found && i < found->ElementsCount(); ++i) {
    auto* polyline = dynamic_cast<TPolyLineElement*>(found->Get(i));
    if (!polyline) continue;
    // The settings are 32-bit but the line object takes 16-bit values, so they must lie between
    // -32768 and 32767; 70000 would arrive as 4464.
    lines->AddAndUpdateRect(NewFenraLine(polyline, static_cast<int16_t>(LineGroup),
                                         static_cast<int16_t>(LineColor),
                                         static_cast<int16_t>(LineSymbol)));
  }
  SetLinesEntity(lines);
}

// Gives every rebuilt area an export object. The source area is looked up in a quad-tree by the
// rebuilt area's reference point; where no source lies there, the area is a gap between the
// sources and takes the Holes settings. A null argument gives an empty collection.
void TExportLHCLinesAndAreas::MakeExportAreas(TEntity* rebuilt) {
  auto* areas = New<TAreaCollection>();
  areas->SetName("Export areas");
  AddElement(areas);
  export_areas_ = areas;
  TRectEntityQTree* tree = IndexChildren(GetAreasEntity(), "REQT", true);
  if (tree) AddElement(tree);
  const int count = rebuilt ? rebuilt->ElementsCount() : 0;
  // Up to 50 areas only the first pass of the loop reports progress, so the maximum is left alone.
  // With 120 areas the reports come at 0, 50 and 100.
  if (count > 50) SetMaxProgress(count);
  for (int i = 0; i < count; ++i) {
    if (i % 50 == 0) SetProgress(i);
    auto* shape = dynamic_cast<TAreaElement*>(rebuilt->Get(i));
    if (!shape) continue;
    auto* area = New<TFenraExportAreaElement>();
    area->SetGeometry(shape);
    const double x = shape->GetRefX(), y = shape->GetRefY();
    TElement* found = nullptr;
    if (tree) {
      ElementPtr<TFindRectEntityInQTreeByXY> find(New<TFindRectEntityInQTreeByXY>());
      find->X = x;
      find->Y = y;
      find->SetInput(tree);
      find->DoIt();
      found = find->GetOutput();
    }
    auto* source = dynamic_cast<TGeometryElement*>(found);
    if (!source) {
      area->Druh = static_cast<int16_t>(HolesGroup);
      area->Barva = static_cast<int16_t>(HolesColor);
      area->Znacka = static_cast<int16_t>(HolesSymbol);
    } else {
      TGeometry* source_shape = source->GetGeometry();
      // A source may consist of several parts, so the fixed area comes from the part under the
      // point, and from the whole shape only when no part is found.
      TGeometry* part = source_shape ? source_shape->GetSimpleGeometryByXY(x, y, 0) : nullptr;
      if (auto* fixed = dynamic_cast<TAreaElement*>(part ? part : source_shape)) {
        shape->FixedArea = fixed->GetFixedArea();
        shape->FixedAreaIndex = fixed->GetFixedAreaIndex();
      }
      area->SetExportProperties(source);
      area->Druh = static_cast<int16_t>(AreaGroup);
      if (ChangeAreaColorAndSymbol) {
        area->Barva = static_cast<int16_t>(AreaColor);
        area->Znacka = static_cast<int16_t>(AreaSymbol);
      } else {
        area->Barva = static_cast<int16_t>(source->GetPropertyLongIntByName(AreaColorPropertyName));
        area->Znacka =
            static_cast<int16_t>(source->GetPropertyLongIntByName(AreaSymbolPropertyName));
      }
    }
    areas->AddAndUpdateRect(area);
  }
}

void TExportLHCLinesAndAreas::DoIt() {
  TTool::DoIt();
  TEntity* areas = GetAreasEntity();
  if (!BlockNameSet() || !areas || areas->ElementsCount() == 0) return;
  // Without lines and without leave to extract them there is nothing to build areas from or to
  // write as boundaries.
  if (!GetLinesEntity() && !FindLinesInAreas) return;
  StartProgress("Export do bloku: " + BlockName, 0, 100);
  if (FindLinesInAreas) ExtractLines();
  TEntity* input = areas;
  if (!AllInOriginal) {
    CleanLines();
    SetProgressText("Tvorba neploch");
    auto* build = New<TAreasFromClearLines>();
    AddElement(build);
    // The lines are asked for again here because CleanLines may have put a copy in place of the
    // collection that was set.
    build->SetInput(GetLinesEntity());
    build->DoIt();
    auto* rebuilt = dynamic_cast<TEntity*>(build->GetOutput());
    if (rebuilt) AddElement(rebuilt);
    SetProgressText("Příprava ploch na export");
    MakeExportAreas(rebuilt);
    input = GetExportAreas();
  } else {
    // PrepareLines returns at once unless CreateTopology is set, so it is forced on for this path;
    // the property stays true after the run.
    CreateTopology = true;
    PrepareLines();
  }
  SetProgressText("Vlastní export...");
  {
    // The block scope releases the exporter before DeleteRegister frees the register.
    ElementPtr<TExportAreasToFenra> exporter(New<TExportAreasToFenra>());
    exporter->SetName("Export ploch a tak do bloku " + BlockName);
    exporter->SetInput(input);
    exporter->SetLines(GetLinesEntity());
    exporter->BlockName = BlockName;
    exporter->ControlDir = GetControlDIR();
    exporter->RegisterObject = true;
    exporter->ExportDBF = true;
    exporter->DBFLinii = true;
    exporter->CreateFromSource = DBFromSource;
    exporter->PlochyVHa = AreaInHa;
    exporter->RoundArea = RoundArea;
    exporter->DoIt();
  }
  SetProgressText("Hotovo!");
  EndProgress();
  DeleteRegister();
}

void TExportLHCLinesAndAreas::DescribeProperties(PropertyBuilder<TExportLHCLinesAndAreas>& b) {
  using T = TExportLHCLinesAndAreas;
  // AreasEntity and AreaElementClassName go through their setters, so co-ownership and the name
  // check also hold for values set as properties.
  b.Element<TEntity>("AreasEntity", &T::GetAreasEntity, &T::SetAreasEntity);
  b.Boolean("FindLinesInAreas", &T::FindLinesInAreas, &T::FindLinesInAreas);
  b.Integer("MaxLineLevel", &T::MaxLineLevel, &T::MaxLineLevel);
  b.Integer("LineGroup", &T::LineGroup, &T::LineGroup);
  b.Integer("LineColor", &T::LineColor, &T::LineColor);
  b.Integer("LineSymbol", &T::LineSymbol, &T::LineSymbol);
  b.Integer("AreaGroup", &T::AreaGroup, &T::AreaGroup);
  b.Boolean("ChangeAreaColorAndSymbol", &T::ChangeAreaColorAndSymbol, &T::ChangeAreaColorAndSymbol);
  b.Integer("AreaColor", &T::AreaColor, &T::AreaColor);
  b.Integer("AreaSymbol", &T::AreaSymbol, &T::AreaSymbol);
  b.String("AreaColorPropertyName", &T::AreaColorPropertyName, &T::AreaColorPropertyName);
  b.String("AreaSymbolPropertyName", &T::AreaSymbolPropertyName, &T::AreaSymbolPropertyName);
  b.Integer("HolesGroup", &T::HolesGroup, &T::HolesGroup);
  b.Integer("HolesColor", &T::HolesColor, &T::HolesColor);
  b.Integer("HolesSymbol", &T::HolesSymbol, &T::HolesSymbol);
  b.Boolean("AreaInHa", &T::AreaInHa, &T::AreaInHa);
  b.Integer("RoundArea", &T::RoundArea, &T::RoundArea);
  b.String("AreaElementClassName", &T::GetAreaElementClassName, &T::SetAreaElementClassName);
}

}  // namespace ulmar
