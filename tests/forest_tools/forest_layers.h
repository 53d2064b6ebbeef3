#pragma once
// Data entities as a layer script reads them, made in the tests: stand-group areas on a
// grid of square cells, one an enclave in the hole of another.
#include <string>
#include <vector>

#include "forest_tools/builders/forest_builders.h"
#include "geometry/layers/geometry_elements.h"
#include "geometry/shapes/poly_elements.h"
#include "model/values/property_elements.h"
#include "support/square_areas.h"

namespace ulmar::test {

struct AreaRecord {
  double x, y, side;  // a square
  int lhc, oddeleni;
  std::string dilec, porost, skupina;
  double hole_x = 0, hole_y = 0, hole_side = 0;  // a square hole when hole_side > 0
};

inline TPropertyGeometryElement* AreaOf(const AreaRecord& r) {
  auto* element = New<TPropertyGeometryElement>();
  element->SetProperties(New<TDynamicProperties>());
  TAreaElement* ring = SquareRing(r.x, r.y, r.side);
  if (r.hole_side > 0) ring->AddHole(SquareRing(r.hole_x, r.hole_y, r.hole_side));
  element->SetGeometry(ring);
  element->SetPropertyStringByName("LHC", std::to_string(r.lhc));
  element->SetPropertyStringByName("ODD", std::to_string(r.oddeleni));
  element->SetPropertyStringByName("DIL", r.dilec);
  element->SetPropertyStringByName("POR", r.porost);
  element->SetPropertyStringByName("SKUP", r.skupina);
  return element;
}

// A data entity with one layer "ARE" of the areas.
inline TRectEntity* AreaData(const std::vector<AreaRecord>& records) {
  auto* data = New<TRectEntity>();
  auto* layer = New<TRectEntity>();
  layer->SetName("ARE");
  auto* areas = New<TAreaCollection>();
  for (const AreaRecord& r : records) areas->AddElement(AreaOf(r));
  layer->AddElement(areas);
  data->AddElement(layer);
  return data;
}

// A builder of stand groups (group -1, the group of an element of no class of its own).
inline void SetStandGroupNames(TCreateForestModel* tool) {
  tool->SetNoProgress(true);
  tool->SkupinaGroup = -1;
  tool->PorostGroup = -2;
  tool->LHCPropertyName = "LHC";
  tool->LSPropertyName = "LS";
  tool->OddeleniPropertyName = "ODD";
  tool->DilecPropertyName = "DIL";
  tool->PorostPropertyName = "POR";
  tool->SkupinaPropertyName = "SKUP";
}

// Cells of `side` on an n x n grid, each its own stand group; cell 0 has a hole holding an
// enclave of another compartment.
inline std::vector<AreaRecord> GridPlan(int n, double side) {
  std::vector<AreaRecord> records;
  for (int row = 0; row < n; ++row)
    for (int col = 0; col < n; ++col) {
      AreaRecord r{col * side,
                   row * side,
                   side,
                   1 + col / 10,
                   1 + row,
                   "A",
                   std::string(1, static_cast<char>('a' + col % 10)),
                   "1"};
      if (row == 0 && col == 0) {
        r.hole_x = r.hole_y = side * 0.3;
        r.hole_side = side * 0.4;
      }
      records.push_back(r);
    }
  records.push_back(AreaRecord{side * 0.3, side * 0.3, side * 0.4, 1, 99, "A", "a", "1"});
  return records;
}

// The forest model built from the records.
// With `layer`, the stand groups are also added to it.
inline void BuildForest(Tgis_ForestModel* model, const std::vector<AreaRecord>& records,
                        TEntity* layer = nullptr) {
  ElementPtr<TCreateForestModel> tool(New<TCreateForestModel>());
  SetStandGroupNames(tool.get());
  tool->SetForestModel(model);
  if (layer) {
    tool->SetAreasLayer(layer);
    tool->GetTransferModel()->AddNameString("DYNAMIC", "SKUP");
  }
  tool->SetData(AreaData(records));
  tool->CreateModel();
}

}  // namespace ulmar::test
