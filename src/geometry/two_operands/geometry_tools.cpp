/*
 * Unites two areas whose outlines hold the same line objects, by cancelling the lines met in both
 * and rebuilding an area from the rest. DoIt clears the output, lets CHeckParameters choose the
 * Error code and hands two TPolyLineAreaElement operands to UnitePolyLineAreas, which ends with
 * Error 4 or 0. Lines are matched by pointer, so two separate lines with equal coordinates do not
 * count as shared. Difference and intersection just clear the output and report Error 6.
 */
#include "geometry/two_operands/geometry_tools.h"

#include <unordered_map>
#include <vector>

#include "geometry/shapes/line_chain.h"
#include "geometry/shapes/poly_elements.h"
#include "geometry/topology/areas_from_lines.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TGeometryTool, "geometry_tools")
ULMAR_DEFINE_CLASS(TGeometryUnion, "geometry_tools")
ULMAR_DEFINE_CLASS(TGeometryDifference, "geometry_tools")
ULMAR_DEFINE_CLASS(TGeometryIntersection, "geometry_tools")

void TGeometryTool::DescribeProperties(PropertyBuilder<TGeometryTool>& b) {
  using T = TGeometryTool;
  b.Element<TGeometry>("Geometry1", &T::GetGeometry1, &T::SetGeometry1);
  b.Element<TGeometry>("Geometry2", &T::GetGeometry2, &T::SetGeometry2);
}

std::string TGeometryTool::PositionalName(int n) {
  return n == 1 ? "Geometry1" : n == 2 ? "Geometry2" : "";
}

bool TGeometryTool::CHeckParameters() {
  Error = 1;
  return false;
}

void TGeometryTool::SetOutput(TElement* element) { HoldOutput(element); }

// Error starts at 1, so the returns that set no code of their own report wrong operand classes.
// Two plain TAreaElement operands pass here with Error 0 and are turned down later, in DoIt, with
// 6.
bool TGeometryUnion::CHeckParameters() {
  Error = 1;
  TGeometry* g1 = GetGeometry1();
  TGeometry* g2 = GetGeometry2();
  if (!g1 || !g2) {
    Error = 2;
    return false;
  }
  if (!dynamic_cast<TAreaElement*>(g1) || !dynamic_cast<TAreaElement*>(g2)) return false;
  const ClassInfo* cls = g1->ClassType();
  // Class descriptors are compared exactly: a class derived from either one is refused, although
  // it passes the casts above.
  if (cls != TAreaElement::StaticClass() && cls != TPolyLineAreaElement::StaticClass())
    return false;
  if (g2->ClassType() != cls) {
    Error = 3;
    return false;
  }
  Error = 0;
  return true;
}

void TGeometryUnion::DoIt() {
  TTool::DoIt();
  // Cleared before the check, so that a refused run does not leave the result of an earlier one.
  SetOutput(nullptr);
  if (!CHeckParameters()) return;
  // CHeckParameters has made sure that both operands have one class, so testing the first is
  // enough.
  if (GetGeometry1()->ClassType() == TAreaElement::StaticClass()) {
    Error = 6;
    return;
  }
  UnitePolyLineAreas();
}

void TGeometryUnion::UnitePolyLineAreas() {
  // Lines met once (A) and lines met twice (B), and which operand first met each.
  ElementPtr<TRectEntity> once(New<TRectEntity>());
  ElementPtr<TRectEntity> twice(New<TRectEntity>());
  std::unordered_map<const TElement*, int> met_by;  // operand of a line in A
  std::unordered_map<const TElement*, bool> in_twice;
  bool shared = false;  // a line of both operands
  auto visit = [&](TElement* e, int operand) {
    auto* line = dynamic_cast<TPolyLineElement*>(e);
    // The second meeting erases the line from met_by, so without this test a third meeting would
    // enter it as new. Example: operand 1 has lines a, b, c and operand 2 has c, d, e; afterwards
    // once holds a, b, d, e and twice holds c.
    if (!line || in_twice.count(line)) return;
    if (auto it = met_by.find(line); it != met_by.end()) {
      // A line that one operand holds twice (a spur) is dropped, but shares nothing.
      if (it->second != operand) shared = true;
      met_by.erase(it);
      once->RemoveElement(line);
      twice->AddElement(line);
      in_twice[line] = true;
      return;
    }
    met_by[line] = operand;
    once->AddElement(line);
  };
  int operand = 0;
  for (TGeometry* g : {GetGeometry1(), GetGeometry2()}) {
    ++operand;
    for (int i = 0; i < g->ElementsCount(); ++i) visit(g->Get(i), operand);
    auto* area = dynamic_cast<TAreaElement*>(g);
    // Lines of holes count for the operand that has the hole, so a hole filled exactly by the
    // other area cancels out like a common border.
    TRectEntity* holes = area ? area->GetHoles() : nullptr;
    for (int h = 0; holes && h < holes->ElementsCount(); ++h)
      if (auto* hole = dynamic_cast<TEntity*>(holes->Get(h)))
        for (int i = 0; i < hole->ElementsCount(); ++i) visit(hole->Get(i), operand);
  }
  if (!shared) {
    Error = 4;
    return;
  }
  once->ResetAndUpdate();
  ElementPtr<TAreasFromClearLines> builder(New<TAreasFromClearLines>());
  builder->SetNoProgress(true);
  builder->SetInput(once.get());
  builder->DoIt();
  // Taken hold of before the builder's output is cleared on the next line.
  ElementPtr<TEntity> built(dynamic_cast<TEntity*>(builder->GetOutput()));
  builder->SetOutput(nullptr);
  // The lines left may bound several areas; the first one hit by the reference point of operand 1
  // is taken, and without a hit the output stays null.
  const double x = GetGeometry1()->GetRefX(), y = GetGeometry1()->GetRefY();
  for (int i = 0; built && i < built->ElementsCount(); ++i)
    if (auto* area = dynamic_cast<TPolyLineAreaElement*>(built->Get(i));
        area && area->IsHitByXY(x, y, 0)) {
      SetOutput(area);
      break;
    }
  Error = 0;
}

void TGeometryDifference::DoIt() {
  TTool::DoIt();
  Error = 6;
  SetOutput(nullptr);
}

void TGeometryIntersection::DoIt() {
  TTool::DoIt();
  Error = 6;
  SetOutput(nullptr);
}

}  // namespace ulmar
