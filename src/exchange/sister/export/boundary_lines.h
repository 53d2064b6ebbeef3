#pragma once
// Walks over the shared structures of sister-format objects: from an area to the line objects
// of its boundary, to those of its holes, and to the area objects that fill its holes.
//
// A boundary polyline yields its line object by the owner search: the first sister-format line
// among its owners that belongs to Lines. When Lines was not given, the tool makes it and then
// takes every line object that owns a boundary polyline.
#include <cstdint>

#include "geometry/layers/geometry_elements.h"
#include "model/core/element_handles.h"
#include "model/tools/tool.h"

namespace ulmar {

class TFenraAreaElement;
class TFenraLineElement;
class TPolyLineElement;

class TExtractAnyLines : public TTool {
  ULMAR_CLASS(TExtractAnyLines, TTool)

  // A new TPolyLineCollection (held as a child) on first read when none was set.
  TEntity* GetLines();
  void SetLines(TEntity* lines);
  // 0 when added (or without Lines), the 1-based position when it was there already.
  virtual int32_t AddLine(TElement* line);
  // The line object of a boundary polyline; none when there is none in Lines.
  TFenraLineElement* LineObjectOf(TPolyLineElement* polyline);
  // The same Lines (made or given) as another tool's.
  void ShareLines(TExtractAnyLines& from);

  static void DescribeProperties(PropertyBuilder<TExtractAnyLines>& b);

protected:
  TWeakRef<TEntity> lines_;
  bool lines_made_ = false;
};

class TExtractAnyLinesForArea : public TExtractAnyLines {
  ULMAR_CLASS(TExtractAnyLinesForArea, TExtractAnyLines)

  TFenraAreaElement* GetAreaFromInput();
};

class TExtractBoundaryLinesForArea : public TExtractAnyLinesForArea {
  ULMAR_CLASS(TExtractBoundaryLinesForArea, TExtractAnyLinesForArea)

  // Stops without Output at the first polyline that has no line object.
  void DoIt() override;
};

class TExtractHolesLinesForArea : public TExtractAnyLinesForArea {
  ULMAR_CLASS(TExtractHolesLinesForArea, TExtractAnyLinesForArea)

  void DoIt() override;
};

class TExtractLinesForAreas : public TExtractAnyLines {
  ULMAR_CLASS(TExtractLinesForAreas, TExtractAnyLines)

  virtual void ExtractLinesForArea(TFenraAreaElement* area);
  void DoIt() override;
};

// The area objects on the other side of the boundary lines of the area's holes: those that
// fill them.
class TExtractSubAreasForArea : public TTool {
  ULMAR_CLASS(TExtractSubAreasForArea, TTool)

  // A new TAreaCollection (held as a child) on first read when none was set.
  TEntity* GetSubAreas();
  void SetSubAreas(TEntity* areas);
  // When set, only areas of this collection.
  TAreaCollection* GetAreaCollection() const { return area_collection_.Get(); }
  void SetAreaCollection(TAreaCollection* c) { area_collection_ = c; }

  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TExtractSubAreasForArea>& b);

private:
  TWeakRef<TEntity> sub_areas_;
  TWeakRef<TAreaCollection> area_collection_;
};

}  // namespace ulmar
