#pragma once
// Checks of a line layer before it is accepted: lines whose geometry is missing or
// degenerate are deleted, and lines that part two areas of one reference element
// (pseudo-borders) are collected. TGeometryCheckTool finds a layer by a text.
#include <cstdint>
#include <string>

#include "model/tools/tool.h"

namespace ulmar {

class TPolyLineElement;

class TGeometryCheckTool : public TTool {
  ULMAR_CLASS(TGeometryCheckTool, TTool)

  TEntity* GetLayer() const { return Layer.Get(); }
  void SetLayer(TEntity* layer) { Layer = layer; }
  const std::string& GetLayerName() const { return LayerName; }
  // Also finds the layer; Error 1 when the text names no live entity, else 0.
  void SetLayerName(const std::string& text);
  // The entity the text names: the decimal reference (handle) of a live element, or a path
  // walked from the world (the element path language, or child names as a line script
  // gives them). Never an address; none for anything else.
  TEntity* FindLayer(const std::string& text);
  // The element named by steps of element properties or child names from the world.
  static TElement* FindByNames(const std::string& path);

  static void DescribeProperties(PropertyBuilder<TGeometryCheckTool>& b);

private:
  TWeakRef<TEntity> Layer;
  std::string LayerName;
};

// Frees, from the last child of the input to the first, the line elements without a shape
// and those whose polyline is degenerate (fewer than two vertices; more than two with length
// exactly 0; two that coincide within 1e-8 on both axes), and bare degenerate polylines.
class TClearNoValidLines : public TTool {
  ULMAR_CLASS(TClearNoValidLines, TTool)

  bool WithoutPrompt = false;
  int32_t ErrorCount = 0;  // elements removed by the last run

  void DoIt() override;
  static std::string PositionalName(int n);  // WithoutPrompt
  // Whether the polyline is degenerate by the rules above.
  static bool IsInvalidLine(TPolyLineElement* line);

  static void DescribeProperties(PropertyBuilder<TClearNoValidLines>& b);
};

// Output: a new entity of the input's line elements whose shape bounds two areas that lead up
// to one and the same element of RefAreaClass in RefAreasLayer (a hole standing for its area).
class TFindAreaPseudoBorders : public TTool {
  ULMAR_CLASS(TFindAreaPseudoBorders, TTool)

  const ClassInfo* RefAreaClass = nullptr;

  TEntity* GetRefAreasLayer() const { return RefAreasLayer.Get(); }
  void SetRefAreasLayer(TEntity* layer) { RefAreasLayer = layer; }
  const std::string& GetRefAreaClassName() const { return RefAreaClassName; }
  // Also the class, none for a name the registry does not know.
  void SetRefAreaClassName(const std::string& name);

  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TFindAreaPseudoBorders>& b);

private:
  TWeakRef<TEntity> RefAreasLayer;
  std::string RefAreaClassName;
};

}  // namespace ulmar
