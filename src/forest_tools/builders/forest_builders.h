#pragma once
// The builders of the forest map's models from layers: the forest-management plan tree
// from stand and stand-group areas (TCreateForestModel), its higher levels only, harvest
// areas and points, hunting districts, hatched areas and points, and forest types. Each
// replaces only CreateModel of the model-from-layers tool.
#include <cstdint>
#include <string>

#include "domain/cadastre/parcel_model.h"
#include "domain/forest/forest_model.h"
#include "forest_tools/builders/model_from_layers.h"
#include "forest_tools/selector/forest_model_selector.h"

namespace ulmar {

class TCreateForestModel : public TCreateModelFromLayer {
  ULMAR_CLASS(TCreateForestModel, TCreateModelFromLayer)

  int32_t PorostGroup = 0;
  int32_t SkupinaGroup = 0;
  std::string LHCPropertyName;
  std::string LSPropertyName;
  std::string OddeleniPropertyName;
  std::string DilecPropertyName;
  std::string PorostPropertyName;
  std::string SkupinaPropertyName;
  std::string KatastrPropertyName;
  std::string SkupinaParcelPropertyName;
  bool UseAttributes = false;
  bool CreateByLinesAndPoints = false;
  bool SKPByComment = false;

  void CreateModel() override;
  // The areas built from the lines of LinesLayer, each found through the first point of the
  // point layer that lies in it, whose attributes name its unit.
  void CreateModelFromLinesAndPoints();

  Tgis_ForestModel* GetForestModel() const { return dynamic_cast<Tgis_ForestModel*>(GetOutput()); }
  void SetForestModel(Tgis_ForestModel* m) { SetOutput(m); }
  Tgis_ParcelModel* GetParcelModel() const { return parcel_model_.Get(); }
  void SetParcelModel(Tgis_ParcelModel* m) { parcel_model_ = m; }
  // Created on first use, a child of the tool.
  TForestModelSelector* GetFMSelector();
  // The parcel model selector of the cadastre tools, made by its class name on first use, a
  // child of the tool; none while that class is not registered.
  TTool* GetPMSelector();

  static void DescribeProperties(PropertyBuilder<TCreateForestModel>& b);

protected:
  // The line step: the lines into LinesLayer. Missing lines are no failure: the areas do
  // not need them.
  void MoveLines();
  // The stand, or the stand group for a stand-group area, named by the attributes of
  // `source`; none (with a protocol line) when the forest unit or compartment number is
  // missing.
  Tgis_ForestUnit* FindOrCreateTarget(TElement* source, bool group, bool lower_stand = false);
  // Grows the rectangles from the target's parents up to the model by `element`.
  void GrowUp(Tgis_ForestUnit* target, TElement* element);

  bool refused_ = false;  // a unit was refused in this run

private:
  // The transfer list from `area` to `target`; the fixed area goes into `geometry`, and a
  // parcel group made in a new cadastre takes the area's data.
  void Transfer(TElement* area, TGeometry* geometry, Tgis_ForestUnit* target, bool new_cadastre);

  TWeakRef<Tgis_ParcelModel> parcel_model_;
  TWeakRef<TForestModelSelector> fm_selector_;
  TWeakRef<TTool> pm_selector_;
};

class TCreateSimpleHighLevelForestModel : public TCreateForestModel {
  ULMAR_CLASS(TCreateSimpleHighLevelForestModel, TCreateForestModel)

  int32_t LHCGroup = 0;
  int32_t OddeleniGroup = 0;
  int32_t DilecGroup = 0;

  void CreateModel() override;

  static void DescribeProperties(PropertyBuilder<TCreateSimpleHighLevelForestModel>& b);
};

class TCreateTEZModel : public TCreateForestModel {
  ULMAR_CLASS(TCreateTEZModel, TCreateForestModel)

  int32_t AreasGroup = 0;

  void CreateModel() override;

  static void DescribeProperties(PropertyBuilder<TCreateTEZModel>& b);
};

class TCreateREV : public TCreateForestModel {
  ULMAR_CLASS(TCreateREV, TCreateForestModel)

  int32_t AreasGroup = 0;
  std::string RevPropertyName;

  void CreateModel() override;

  static void DescribeProperties(PropertyBuilder<TCreateREV>& b);
};

class TCreateSRFModel : public TCreateModelFromLayer {
  ULMAR_CLASS(TCreateSRFModel, TCreateModelFromLayer)

  int32_t AreasGroup = 0;

  void CreateModel() override;

  static void DescribeProperties(PropertyBuilder<TCreateSRFModel>& b);
};

class TCreateTYPModel : public TCreateModelFromLayer {
  ULMAR_CLASS(TCreateTYPModel, TCreateModelFromLayer)

  int32_t AreasGroup = 0;

  void CreateModel() override;

  static void DescribeProperties(PropertyBuilder<TCreateTYPModel>& b);
};

}  // namespace ulmar
