#pragma once
// The forest-plan exchange file (ISLHC XML) read into a forest model and map layers: each
// record is turned into forest units (plan, compartment, sub-compartment, stand, stand group,
// storey) and sister-format map objects as soon as its start tag is read, through the
// system's XML reader; no document tree is built.
//
// A record without its key attribute (LHC_KOD, ODD, the stand group's name) is passed over
// with a protocol text and leaves its level without a current unit, so that what it holds
// attaches to nothing. Storeys belong to the forest model's current stand group, whatever
// map object was read in between.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "model/core/element_handles.h"
#include "model/core/entity.h"
#include "model/tools/tool.h"

namespace ulmar {

class TAreaElement;
class TFenraAreaElement;
class TFenraLineElement;
class TFenraPointElement;
class TFenraTextElement;
class TGeometryElement;
class TPolyLineElement;
class TRectEntity;
class TStringListElement;
class Tgis_ForestModel;

// One start tag of the file: its name and its attributes in the order read.
struct TLHC_XMLRecord {
  std::string Name;
  std::vector<std::pair<std::string, std::string>> Attributes;

  // The value of the first attribute of the name (any letter case); "" without one.
  const std::string& Value(const std::string& name) const;
};

// A tool of its own beside the model-stream loader (which sits above the sub-folders), with
// the same FileName.
class TLHC_XMLLoader : public TTool {
  ULMAR_CLASS(TLHC_XMLLoader, TTool)

  std::string FileName;
  bool IgnoreL_ = false;
  bool NewFormat = false;
  bool PerPartes = false;

  Tgis_ForestModel* GetLHCModel() const;
  void SetLHCModel(Tgis_ForestModel* model);
  TEntity* GetLayers() const { return layers_.Get(); }
  void SetLayers(TEntity* layers) { layers_ = layers; }
  TEntity* GetAreaEntity() const { return area_entity_.Get(); }
  void SetAreaEntity(TEntity* e) { area_entity_ = e; }
  std::string GetTempDirectory() const;
  void SetTempDirectory(const std::string& dir) { temp_directory_ = dir; }
  int64_t GetXMLSize() const { return size_; }
  static std::string PositionalName(int) { return "FileName"; }
  std::string NumberToPropertyName(int) override { return "FileName"; }
  const std::string& GetLHC_KOD() const { return lhc_kod_; }

  // Empty or "0" as the file name does nothing; a missing file says so.
  void DoIt() override;
  // One record, by its tag name (letter case counts); other names are passed over.
  void ProcessElement(TStringListElement* record);
  void ProcessRecord(const TLHC_XMLRecord& record);

  // After reading: rectangles and label points, the forest model, colours, detail lines.
  void UpdateLayers();
  void UpdatePSKByWorkLevel();
  void FindDetLines();

  static void DescribeProperties(PropertyBuilder<TLHC_XMLLoader>& b);

private:
  using Handler = void (TLHC_XMLLoader::*)(const TLHC_XMLRecord& record);
  static const std::map<std::string, Handler>& Handlers();

  void Load_LHC(const TLHC_XMLRecord& r);
  void Load_ODD(const TLHC_XMLRecord& r);
  void Load_DIL(const TLHC_XMLRecord& r);
  void Load_POR(const TLHC_XMLRecord& r);
  void Load_PSK(const TLHC_XMLRecord& r);  // also BZL, JP, OST
  void Load_OP(const TLHC_XMLRecord& r);
  void Load_ETZ(const TLHC_XMLRecord& r);
  // The tree species of the group's storeys, code by share, in a list "DRV" of the group.
  void Load_DRV(const TLHC_XMLRecord& r);
  void Load_KBO(const TLHC_XMLRecord& r);
  void Load_KLO(const TLHC_XMLRecord& r);
  void Load_KPO(const TLHC_XMLRecord& r);
  void Load_KTO(const TLHC_XMLRecord& r);
  void Load_P(const TLHC_XMLRecord& r);
  void Load_L(const TLHC_XMLRecord& r);
  void Load_B(const TLHC_XMLRecord& r);
  void LoadLast_PSK();

  // The layer of that name (any letter case), made of the class when missing.
  TRectEntity* Layer(const std::string& name, const ClassInfo* cls);
  // The record's L_ unless IgnoreL_; a layer name read switches NewFormat on.
  std::string LayerName(const TLHC_XMLRecord& r, const std::string& fallback);
  // A map object into its layer with the record's values for the properties named.
  void AddMapObject(TGeometryElement* object, TRectEntity* layer, const TLHC_XMLRecord& r,
                    const std::map<std::string, std::string>& properties);
  void StartObject(int geometry_status);
  void Skip(const TLHC_XMLRecord& r, const std::string& missing);

  TWeakRef<Tgis_ForestModel> model_;
  TWeakRef<TEntity> layers_;
  TWeakRef<TEntity> area_entity_;
  std::string temp_directory_;
  int64_t size_ = 0;

  // What the records being read build on.
  int geometry_status_ = 0;  // 1 area, 2 line, 3 point, 4 text
  int area_status_ = 0;      // 0 before the outer ring, 1 after it, 2 in the holes
  TWeakRef<TGeometryElement> area_object_;
  TWeakRef<TFenraLineElement> line_object_;
  TWeakRef<TFenraPointElement> point_object_;
  TWeakRef<TFenraTextElement> text_object_;
  TWeakRef<TPolyLineElement> line_shape_;
  TWeakRef<TAreaElement> area_shape_;
  TWeakRef<TAreaElement> ring_;
  bool dilec_by_porost_ = false;
  std::string lhc_kod_;
};

}  // namespace ulmar
