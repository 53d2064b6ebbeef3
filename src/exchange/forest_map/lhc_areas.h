#pragma once
// The forest map's areas to a block with their boundary lines. Unless the objects go as they
// are, the areas are built again from the lines, so that areas and lines in the block fit
// exactly; each rebuilt area takes the attributes of the source area under its label point.
#include <cstdint>
#include <string>

#include "exchange/forest_map/lhc_lines.h"
#include "geometry/layers/geometry_elements.h"
#include "model/core/owner_entity.h"

namespace ulmar {

class TExportLHCLinesAndAreas : public TExportLHCLines {
  ULMAR_CLASS(TExportLHCLinesAndAreas, TExportLHCLines)

  bool FindLinesInAreas = false;
  int32_t MaxLineLevel = 0;
  int32_t LineGroup = 0;
  int32_t LineColor = 0;
  int32_t LineSymbol = 0;
  int32_t AreaGroup = 0;
  bool ChangeAreaColorAndSymbol = false;
  int32_t AreaColor = 0;
  int32_t AreaSymbol = 0;
  std::string AreaColorPropertyName;
  std::string AreaSymbolPropertyName;
  int32_t HolesGroup = 0;
  int32_t HolesColor = 0;
  int32_t HolesSymbol = 0;
  bool AreaInHa = false;
  int32_t RoundArea = 0;

  // Held with co-ownership.
  TEntity* GetAreasEntity() const { return areas_.Get(); }
  void SetAreasEntity(TEntity* areas);
  // Stored only: the export areas are always TFenraExportAreaElement.
  std::string GetAreaElementClassName() const { return area_class_; }
  void SetAreaElementClassName(const std::string& name);
  TAreaCollection* GetExportAreas() const { return export_areas_.Get(); }

  void DoIt() override;
  void ExtractLines();
  void MakeExportAreas(TEntity* rebuilt);

  static void DescribeProperties(PropertyBuilder<TExportLHCLinesAndAreas>& b);

private:
  TWeakRef<TEntity> areas_;
  ElementPtr<TOwnerEntity> keeper_;  // the co-owner of AreasEntity
  std::string area_class_;
  TWeakRef<TAreaCollection> export_areas_;
};

}  // namespace ulmar
