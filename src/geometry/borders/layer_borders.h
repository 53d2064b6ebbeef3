#pragma once
// Questions answered through the owners of shared lines: which lines of a line layer border
// areas of an area layer, which area of a layer a line bounds, and which lines are used in
// layers of given names.
#include <string>
#include <vector>

#include "model/tools/tool.h"

namespace ulmar {

class TAreaElement;
class TGeometry;

// The areas a line bounds, in the order of its owners; a hole stands for its area.
std::vector<TAreaElement*> AreasOfLine(TGeometry* line);

class TSelectAreasBorders : public TTool {
  ULMAR_CLASS(TSelectAreasBorders, TTool)

  bool Outer = false;  // only lines that border exactly one area of the layer
  std::string Comment;

  TEntity* GetLines() const { return Lines.Get(); }
  void SetLines(TEntity* e) { Lines = e; }
  TEntity* GetAreas() const { return Areas.Get(); }
  void SetAreas(TEntity* e) { Areas = e; }
  // Output is held as a child; the old one is let go.
  void SetOutput(TElement* element) override;
  // Output, an empty TOwnerEntity made when there is none.
  TEntity* GetResultLines();

  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TSelectAreasBorders>& b);

private:
  TWeakRef<TEntity> Lines;
  TWeakRef<TEntity> Areas;
};

// Input: a polyline; Output: the first area it bounds that belongs to an element of Layer.
class TLineFindAreaForLayer : public TTool {
  ULMAR_CLASS(TLineFindAreaForLayer, TTool)

  TEntity* GetLayer() const { return Layer.Get(); }
  void SetLayer(TEntity* e) { Layer = e; }
  static std::string PositionalName(int n) { return n == 0 ? "Layer" : ""; }

  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TLineFindAreaForLayer>& b);

private:
  TWeakRef<TEntity> Layer;
};

// Input: a line layer; Output: its line elements whose line is also used by elements of
// layers named in LayerName and by none named in NotLayerName.
class TFindLinesForLayerName : public TTool {
  ULMAR_CLASS(TFindLinesForLayerName, TTool)

  std::string LayerName;     // comma-separated
  std::string NotLayerName;  // comma-separated
  static std::string PositionalName(int n) { return n == 0 ? "LayerName" : "NotLayerName"; }

  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TFindLinesForLayerName>& b);
};

}  // namespace ulmar
