// The union of two areas bounded by shared lines, and the operand checks of the tools.
#include "geometry/two_operands/geometry_tools.h"

#include <cmath>

#include "area_layer_fixtures.h"
#include "geometry/shapes/line_chain.h"

namespace ulmar::test {
namespace {

// Builds squares from single-edge lines, lets the area builder turn them into areas and feeds
// pairs of these to the union tool, checking the result's geometry and the error code. TwoSquares
// makes the operands, a test picks them by a point inside each, and Unite sets both operands
// before running the tool. An error code other than 0 goes with an empty output. The last test
// takes the same union through script commands, where operands and tool are reached by name.
class GeometryTools : public AreaLayerTest {
protected:
  // Squares of side 10 at x = 0 and x = 10 (sharing the edge x = 10 when `shared`, else the
  // second moved to x = 30), each edge its own line.
  std::vector<TAreaElement*> TwoSquares(bool shared) {
    // With s = 10 the fifth line starts at (10, 0) and the seventh ends at (10, 10), so the second
    // line, x = 10, closes both squares. That makes seven lines: one common and six outer.
    const double s = shared ? 10 : 30;
    for (const Pts& p : std::vector<Pts>{{{0, 0}, {10, 0}},
                                         {{10, 0}, {10, 10}},
                                         {{10, 10}, {0, 10}},
                                         {{0, 10}, {0, 0}},
                                         {{s, 0}, {s + 10, 0}},
                                         {{s + 10, 0}, {s + 10, 10}},
                                         {{s + 10, 10}, {s, 10}}})
      LineElement(p);
    // At s = 30 no existing line closes the second square, so it gets its own left edge, the
    // eighth line.
    if (!shared) LineElement({{s, 10}, {s, 0}});
    return BuildAreas(layer.get());
  }
  // The returned tool must outlive any use of its output, because the tool holds the result.
  ElementPtr<TGeometryUnion> Unite(TGeometry* g1, TGeometry* g2) {
    ElementPtr<TGeometryUnion> tool(New<TGeometryUnion>());
    tool->SetGeometry1(g1);
    tool->SetGeometry2(g2);
    tool->DoIt();
    return tool;
  }
};

TEST_F(GeometryTools, TwoSquaresWithASharedEdgeBecomeOneAreaOfTheSixOuterLines) {
  const std::vector<TAreaElement*> areas = TwoSquares(true);
  TAreaElement* left = AreaAt(areas, 5, 5);
  TAreaElement* right = AreaAt(areas, 15, 5);
  ASSERT_TRUE(left && right);
  ElementPtr<TGeometryUnion> tool = Unite(left, right);
  EXPECT_EQ(tool->Error, 0);
  auto* united = dynamic_cast<TPolyLineAreaElement*>(tool->GetOutput());
  ASSERT_TRUE(united);
  // The common edge drops out of the seven lines. The collinear pairs along y = 0 and y = 10 are
  // not merged, otherwise the count would be 4.
  EXPECT_EQ(united->ElementsCount(), 6);
  // Taking the absolute value keeps the check independent of the ring's direction; both sides
  // should come to 100 + 100 = 200.
  EXPECT_DOUBLE_EQ(std::fabs(united->GetArea()),
                   GeosUnionArea({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}},
                                 {{10, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 0}}));
  EXPECT_TRUE(united->XYIsInside(left->GetRefX(), left->GetRefY()));
  EXPECT_TRUE(united->IsMyOwner(tool.get())) << "the tool holds its result";
}

TEST_F(GeometryTools, AreasSharingNoLineGiveError4) {
  const std::vector<TAreaElement*> areas = TwoSquares(false);
  ElementPtr<TGeometryUnion> tool = Unite(AreaAt(areas, 5, 5), AreaAt(areas, 35, 5));
  EXPECT_EQ(tool->Error, 4);
  EXPECT_FALSE(tool->GetOutput());
}

TEST_F(GeometryTools, ASpurOfTheSecondAreaSharesNothing) {
  const std::vector<TAreaElement*> areas = TwoSquares(false);
  TAreaElement* second = AreaAt(areas, 35, 5);
  // The second area runs out along a spur and back.
  auto* spur = dynamic_cast<TPolyLineElement*>(LineElement({{30, 5}, {25, 5}})->GetGeometry());
  auto* chain = dynamic_cast<TPolyLineAreaElement*>(second);
  ASSERT_TRUE(chain && spur);
  // The same line is added twice to one area, once in each direction. Two uses within one operand
  // must not pass for a line common to both; the spur stops at x = 25, well clear of the first
  // square's edge at x = 10.
  chain->AddPolyLine(spur, false);
  chain->AddPolyLine(spur, true);
  ElementPtr<TGeometryUnion> tool = Unite(AreaAt(areas, 5, 5), second);
  EXPECT_EQ(tool->Error, 4);
  EXPECT_FALSE(tool->GetOutput());
}

TEST_F(GeometryTools, OperandChecks) {
  const std::vector<TAreaElement*> areas = TwoSquares(true);
  ElementPtr<TAreaElement> plain1(MakePoly<TAreaElement>({{0, 0}, {1, 0}, {1, 1}, {0, 0}}));
  ElementPtr<TAreaElement> plain2(MakePoly<TAreaElement>({{1, 0}, {2, 0}, {2, 1}, {1, 0}}));
  ElementPtr<TMultiAreaElement> multi(New<TMultiAreaElement>());
  ElementPtr<TPolyLineElement> line(MakePoly<TPolyLineElement>({{0, 0}, {1, 1}}));
  struct Case {
    std::string what;
    TGeometry* g1;
    TGeometry* g2;
    int error;
  };
  // The codes separate the reasons for refusal: 1 for an operand of an unsupported type, 2 for a
  // null operand on either side, 3 for a polyline area with a plain one, and 6 for two plain
  // areas.
  const std::vector<Case> cases = {
      {"polyline area and plain area", areas[0], plain1.get(), 3},
      {"multi area first", multi.get(), areas[0], 1},
      {"a line", areas[0], line.get(), 1},
      {"no second", areas[0], nullptr, 2},
      {"no first", nullptr, areas[0], 2},
      {"two plain areas", plain1.get(), plain2.get(), 6},
  };
  for (const Case& c : cases) {
    ElementPtr<TGeometryUnion> tool = Unite(c.g1, c.g2);
    EXPECT_EQ(tool->Error, c.error) << c.what;
    EXPECT_FALSE(tool->GetOutput()) << c.what;
  }
  for (TGeometryTool* tool : {static_cast<TGeometryTool*>(New<TGeometryDifference>()),
                              static_cast<TGeometryTool*>(New<TGeometryIntersection>())}) {
    ElementPtr<TGeometryTool> keep(tool);
    tool->SetGeometry1(areas[0]);
    tool->SetGeometry2(areas[1]);
    // The 9 is a marker: CHeckParameters must refuse without touching Error, and DoIt is what then
    // writes 6. The base tool below differs, as its check sets Error to 1 itself.
    tool->Error = 9;
    EXPECT_FALSE(tool->CHeckParameters());
    EXPECT_EQ(tool->Error, 9);
    tool->DoIt();
    EXPECT_EQ(tool->Error, 6);
    EXPECT_FALSE(tool->GetOutput());
  }
  ElementPtr<TGeometryTool> base(New<TGeometryTool>());
  EXPECT_FALSE(base->CHeckParameters());
  EXPECT_EQ(base->Error, 1);
  EXPECT_EQ(base->NumberToPropertyName(0), "");
  EXPECT_EQ(base->NumberToPropertyName(1), "Geometry1");
  EXPECT_EQ(base->NumberToPropertyName(2), "Geometry2");
}

TEST_F(GeometryTools, RunFromALineScriptByName) {
  const std::vector<TAreaElement*> areas = TwoSquares(true);
  TAreaElement* left = AreaAt(areas, 5, 5);
  TAreaElement* right = AreaAt(areas, 15, 5);
  left->SetName("g1");
  right->SetName("g2");
  // The script finds g1 and g2 as named children of this entity, so both names are set and both
  // areas added before it runs. CREATEELEMENT puts the tool u into the same entity, from which it
  // is fetched afterwards.
  ElementPtr<TEntity> operands(New<TOwnerEntity>());
  operands->AddElement(left);
  operands->AddElement(right);
  const std::vector<std::string> result =
      RunScript({"ACTIVEELEMENT.CREATEELEMENT(TGeometryUnion, u)",
                 "ACTIVEELEMENT.u.Geometry1 = ACTIVEELEMENT.g1",
                 "ACTIVEELEMENT.u.Geometry2 = ACTIVEELEMENT.g2", "ACTIVEELEMENT.u.DOIT()",
                 "ACTIVEELEMENT.u.Error"},
                operands.get());
  // Five commands give a single result, since just the last one reads a value.
  EXPECT_EQ(result, (std::vector<std::string>{"0"}));
  auto* tool = dynamic_cast<TGeometryUnion*>(operands->FindElementName("u"));
  ASSERT_TRUE(tool);
  auto* united = dynamic_cast<TPolyLineAreaElement*>(tool->GetOutput());
  ASSERT_TRUE(united);
  EXPECT_EQ(united->ElementsCount(), 6);
}

}  // namespace
}  // namespace ulmar::test
