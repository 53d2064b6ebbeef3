#pragma once
// The block reader: a sister-product block read into lines, areas over the shared line
// geometries with their sub-areas cut out as holes, points and texts, each object also
// entered in the block's register, filtered by kind, condition and rectangle.
//
// Everything read from the files is checked against them: vertex ranges, link and parent
// numbers, walks bounded by the number of line records. A damaged block gives protocol texts,
// never a crash.
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "exchange/sister/block_files.h"
#include "exchange/sister/fenra_elements.h"
#include "exchange/sister/fenra_registers.h"
#include "exchange/sister/kind_filter.h"
#include "geometry/layers/geometry_elements.h"
#include "geometry/shapes/line_chain.h"

namespace ulmar {

class TWCS;

class TFenraBlokReader : public TTool {
  ULMAR_CLASS(TFenraBlokReader, TTool)

  double MinSize = 0;
  std::string Condition;
  std::string BlockName;
  bool ReadAreaAsBoundary = false;
  int16_t Barva = 0;
  int16_t Znacka = 0;
  bool BarvaOverride = false;
  bool ZnackaOverride = false;
  // For scripts: the layer kind ("LIN", "ARE", "PNT", "TXT"; empty: the whole block) and a
  // kind filter as a layer item gives it ("!Druh=12,13", "-Druh=12").
  std::string Kind;
  std::string KindFilter;

  // Opens the block's record files; a missing file has no records.
  void Open(const std::string& block_dir);
  TCodePage GetCodePage();

  // Owned; a new one frees the old one.
  void SetFiltr(TFiltrDruhuObjektu* filter) { filter_.reset(filter); }
  TFiltrDruhuObjektu* GetFiltr() const { return filter_.get(); }
  // An internal rectangle; none: no limit.
  void SetRectLimit(std::optional<TDoubleRect> rect) { rect_ = rect; }
  // "@Name" items set the published property Name.
  void SetProps(const TLayerProps& props);
  void SetBarva(int16_t v) { Barva = v, BarvaOverride = true; }
  void SetZnacka(int16_t v) { Znacka = v, ZnackaOverride = true; }

  // The collections, named kind + " " + BlockName; none (with a protocol text) on failure.
  TGeometryElementCollection* ReadLines();
  TGeometryElementCollection* ReadAreas();
  TGeometryElementCollection* ReadPoints();
  TGeometryElementCollection* ReadTexts();
  // "BLOK: " + BlockName holding areas, lines, points and texts.
  TRectEntity* ReadBlock();

  TFenraBlockRegister* GetRegister();
  // Reads BlockName as Kind says into Output, held as a child.
  void DoIt() override;

  int32_t LineCount() const { return lin_ ? lin_->RecordCount() : 0; }
  int32_t AreaCount() const { return are_ ? are_->RecordCount() : 0; }

  static void DescribeProperties(PropertyBuilder<TFenraBlokReader>& b);

private:
  struct Side {
    int32_t line = 0;
    bool on_left = false;
    bool operator==(const Side&) const = default;
  };
  struct CompiledCondition;

  // Compiles Condition once for the collection; false (with a protocol text) when it does
  // not compile.
  bool PrepareCondition();
  void DropCondition();
  bool ConditionIsTrue(TElement* element);
  bool OKDruh(char type, TElement* element);
  bool OKRectLimits(const TObdelnik& r);
  void ToInternal(const TSour& s, double& x, double& y);

  TFenraLineElement* ReadLin(int32_t n, bool filtered);
  bool ReadLinRecord(int32_t n, TLin& out);
  bool NextLine(const Side& from, Side& next);
  bool FirstAreaLine(const TPlocha& area, Side& first);
  TPolyLineAreaElement* WalkBoundary(const TPlocha& area, Side first);
  TFenraAreaElement* ReadAreaWithLines(const TPlocha& area);
  TFenraAreaElement* ReadBoundary(const TPlocha& area);
  TPolyLineAreaElement* ReadAreaAsHole(const TPlocha& area);
  TFenraAreaElement* DejPlochuSPodPlochou(TGeometryElementCollection* collection, int32_t index);
  TFenraPointElement* ReadPoint(int32_t n);
  TFenraTextElement* ReadText(int32_t n);
  TGeometryElementCollection* NewCollection(const ClassInfo* cls, const std::string& kind);
  void ApplyOverrides(TFenraElement* element, int16_t barva, int16_t znacka);

  std::unique_ptr<TBlockRecordFile> crd_, lin_, are_, pnt_, tbx_;
  std::vector<std::string> ttx_;
  ElementPtr<TFiltrDruhuObjektu> filter_;
  std::optional<TDoubleRect> rect_;
  TWCS* wcs_ = nullptr;
  TWeakRef<TFenraBlockRegister> register_;
  std::shared_ptr<CompiledCondition> condition_;
  std::set<int32_t> area_path_;  // the areas whose parents are being read
};

}  // namespace ulmar
