#pragma once
// Areas written to a block with their boundary lines: areas numbered in order, each area in
// a hole of another given that one as its parent; lines with the numbers of the areas on
// their two sides; attributes optionally from the areas of another layer under each object.
#include <cstdint>
#include <string>

#include "exchange/sister/export/fenra_export.h"
#include "exchange/table/table_definitions.h"
#include "geometry/index/qtree.h"

namespace ulmar {

class TEntity;
class TFenraAreaElement;
class TFenraLineElement;

// The area object that an area geometry stands for: its owner, or for a hole the area whose
// hole it is; none outside `areas`.
TFenraAreaElement* AreaObjectOfShape(TElement* shape, TEntity* areas);
// The ID of the area on the side of the line that the orientation gives; -1 for none.
int32_t AreaNumberForLine(TFenraLineElement* line, bool orientation, TEntity* areas);

class TPrepareExportAreasToFenra : public TTool {
  ULMAR_CLASS(TPrepareExportAreasToFenra, TTool)

  int32_t Druh = 0;  // 1 or more: the kind of every area

  TEntity* GetLines() const { return lines_.Get(); }
  void SetLines(TEntity* lines) { lines_ = lines; }
  // Lines that the tool extracted itself, handed to the caller.
  TEntity* TakeMadeLines() { return made_lines_.release(); }

  // The parent of an area is the nearest area in whose hole it lies, whatever the order.
  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TPrepareExportAreasToFenra>& b);

private:
  void MarkChildren(TFenraAreaElement* area, TEntity* areas);
  TWeakRef<TEntity> lines_;
  ElementPtr<TEntity> made_lines_;
};

class TExportAreasToFenra : public TExportFenraElements {
  ULMAR_CLASS(TExportAreasToFenra, TExportFenraElements)

  int16_t DruhLinii = 0;
  bool DBFLinii = false;
  int16_t DruhPloch = 0;
  std::string AreaExportComment;
  std::string LinesExportComment;

  TEntity* GetLines() const { return lines_.Get(); }
  void SetLines(TEntity* lines) { lines_ = lines; }

  void DoIt() override;
  virtual void ExportLines(TEntity* lines);
  virtual void ExportAreas(TEntity* lines);

  static void DescribeProperties(PropertyBuilder<TExportAreasToFenra>& b);

private:
  TWeakRef<TEntity> lines_;
};

class TExportAreasToFenraPropsFromAreaQTree : public TExportAreasToFenra {
  ULMAR_CLASS(TExportAreasToFenraPropsFromAreaQTree, TExportAreasToFenra)

  TRectEntityQTree* GetAreaQTree() const { return area_qtree_.Get(); }
  void SetAreaQTree(TRectEntityQTree* tree) { area_qtree_ = tree; }

  void ExportObject(TFenraElement* element) override;

  static void DescribeProperties(PropertyBuilder<TExportAreasToFenraPropsFromAreaQTree>& b);

private:
  TMovedItemContainer* TransferScript(const std::string& file);
  TWeakRef<TRectEntityQTree> area_qtree_;
  ElementPtr<TMovedItemContainer> script_;
  std::string script_file_;
};

}  // namespace ulmar
