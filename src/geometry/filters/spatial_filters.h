#pragma once
// Selections of an entity's children by place: the geometry elements in or touching any of a
// set of areas, and the rectangle entities over a rectangle. The selection is an entity of
// references, the tool's Output (a new owner entity when none is given).
#include <string>

#include "model/tools/tool.h"

namespace ulmar {

class TRectEntityQTree;

class TSelectGeometryElementsByAreas : public TTool {
  ULMAR_CLASS(TSelectGeometryElementsByAreas, TTool)

  std::string Comment;
  bool StrictlyInside = false;  // areas, lines: only the reference point decides

  TEntity* GetAreas() const { return Areas.Get(); }
  void SetAreas(TEntity* areas) { Areas = areas; }
  // The index of the areas, kept as the tool's child "Filter QT" after a run.
  TRectEntityQTree* GetFilterTree() const { return filter_tree_.Get(); }

  void DoIt() override;
  static std::string PositionalName(int n);  // Areas, Output, StrictlyInside

  static void DescribeProperties(PropertyBuilder<TSelectGeometryElementsByAreas>& b);

private:
  TWeakRef<TEntity> Areas;
  TWeakRef<TRectEntityQTree> filter_tree_;
};

class TSelectGeometryElementsByRect : public TTool {
  ULMAR_CLASS(TSelectGeometryElementsByRect, TTool)

  std::string Comment;
  double MinX = 0;
  double MinY = 0;
  double MaxX = 0;
  double MaxY = 0;

  TElement* GetRectElement() const { return RectElement.Get(); }
  void SetRectElement(TElement* e) { RectElement = e; }

  void DoIt() override;
  // RectElement, then MinX (Output when RectElement is set), MinY, MaxX, MaxY, Output.
  std::string NumberToPropertyName(int n) override;
  static std::string PositionalName(int n);  // the mapping without RectElement

  static void DescribeProperties(PropertyBuilder<TSelectGeometryElementsByRect>& b);

private:
  TWeakRef<TElement> RectElement;
};

}  // namespace ulmar
