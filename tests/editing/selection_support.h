#pragma once
// What the selection tests share: a main tool that records the kinds it receives and the
// scripts it is asked to run, and the areas, holes and lines of their levels.
#include <string>
#include <utility>
#include <vector>

#include "geometry/layers/geometry_elements.h"
#include "geometry/shapes/poly_elements.h"
#include "model/world/basic_main_tool.h"

namespace ulmar::test {

class TRecordingMainTool : public TBasicMainTool {
  ULMAR_CLASS(TRecordingMainTool, TBasicMainTool)

  std::vector<int> kinds;
  std::vector<std::string> scripts;  // of kind 107, in order
  int Count(int kind) const;
  void AfterConstruction() override;
  void HandleMessage(TUlmarMessage*& message, bool& handled) override;
};

using Ring = std::vector<std::pair<double, double>>;

// An area of the ring's vertices (closed by its first), with the holes given.
TAreaElement* MakeArea(const Ring& ring, const std::vector<Ring>& holes = {});
TPolyLineElement* MakeLine(const Ring& vertices);
// A named geometry element carrying the shape, added to the layer.
TGeometryElement* AddElement(TEntity* layer, const std::string& name, TGeometry* shape);

}  // namespace ulmar::test
