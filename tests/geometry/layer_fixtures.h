#pragma once
// Layers of geometry elements for the tests of the layer tools (filters, checks, line
// connections, extraction, copying), and line scripts run on them.
#include <string>
#include <vector>

#include "geometry/layers/geometry_elements.h"
#include "geometry/shapes/poly_elements.h"
#include "geometry/topology/label_points.h"
#include "index/index_test_support.h"
#include "model/world/basic_main_tool.h"
#include "model/world/world.h"
#include "script/line/command_line.h"
#include "script/script_classes.h"

namespace ulmar::test {

using Pts = std::vector<TDoubleCoord>;

class LayerTest : public IndexTest {
protected:
  void SetUp() override {
    LoadPackage({RegisterGeometryClasses, RegisterScriptClasses});
    IndexTest::SetUp();
  }
  // A line element carrying a polyline with the vertices, its label point computed.
  TPropertyGeometryElement* LineElement(const Pts& p, TEntity* into = nullptr,
                                        const std::string& name = "") {
    auto* line = MakePoly<TPolyLineElement>(p);
    line->CalculateLabelProps();
    return Carry(line, into, name);
  }
  // An element carrying a plain area with its label point inside.
  TPropertyGeometryElement* AreaElement(const Pts& p, TEntity* into = nullptr,
                                        const std::string& name = "") {
    auto* area = MakePoly<TAreaElement>(p);
    PlaceAreaLabelPoint(area);
    return Carry(area, into, name);
  }
  TPropertyGeometryElement* PointElement(double x, double y, TEntity* into = nullptr) {
    auto* point = New<TPointElement>();
    point->SetRefX(x);
    point->SetRefY(y);
    return Carry(point, into, "");
  }
  TPropertyGeometryElement* Carry(TGeometry* g, TEntity* into, const std::string& name) {
    auto* e = New<TPropertyGeometryElement>();
    if (!name.empty()) e->SetName(name);
    e->SetGeometry(g);
    auto* target = into ? into : layer.get();
    if (auto* rect = dynamic_cast<TRectEntity*>(target))
      rect->AddAndUpdateRect(e);
    else
      target->AddElement(e);
    return e;
  }
  // Runs the lines with the active element `active` (the fixture's layer when none) and
  // gives the result lines; the fixture's layer is named "L" in the object model.
  std::vector<std::string> RunScript(const std::vector<std::string>& lines,
                                     TElement* active = nullptr) {
    if (!World) CreateWorld();
    ElementPtr<TCommandLine> interpreter(New<TCommandLine>());
    interpreter->ByDDE = true;
    interpreter->SetActiveElement(active ? active : layer.get());
    interpreter->SetLines(lines);
    interpreter->DoIt();
    return interpreter->GetResultLines();
  }
  // Names of the children, in order.
  static std::vector<std::string> Names(TEntity* e) {
    std::vector<std::string> names;
    for (int i = 0; e && i < e->ElementsCount(); ++i) names.push_back(e->Get(i)->GetName());
    return names;
  }
};

}  // namespace ulmar::test
