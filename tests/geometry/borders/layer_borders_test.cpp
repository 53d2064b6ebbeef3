// The area of a layer that a line bounds, and lines by the names of the layers that use them.
#include "geometry/borders/layer_borders.h"

#include "area_layer_fixtures.h"

namespace ulmar::test {
namespace {

// Draws lines into `layer`, has areas built from them and asks the tools which area of a given
// layer a line bounds, or which lines are used by layers of given names. The built areas use the
// same line objects as `layer`, and that sharing is what leads from a line to its areas. A test
// therefore draws its lines first, then calls BuildAreas, then carries the chosen areas into
// `left_layer` or `right_layer`, and runs the tool last.
class Borders : public AreaLayerTest {
protected:
  void SetUp() override {
    AreaLayerTest::SetUp();
    layer->SetName("linie");
    left_layer.reset(New<TAreaCollection>());
    right_layer.reset(New<TAreaCollection>());
  }
  // Both area layers are released before the base class clears the built areas and the line
  // layer's own teardown runs.
  void TearDown() override {
    left_layer.reset();
    right_layer.reset();
    AreaLayerTest::TearDown();
  }
  // The element must be a geometry element, because the inner cast is used unchecked; a geometry
  // that is not a polyline gives null.
  TPolyLineElement* LineOf(TElement* e) {
    return dynamic_cast<TPolyLineElement*>(dynamic_cast<TGeometryElement*>(e)->GetGeometry());
  }
  ElementPtr<TAreaCollection> left_layer, right_layer;
};

TEST_F(Borders, TheAreaOfTheLayerThatALineBounds) {
  TPropertyGeometryElement* left_edge = LineElement({{0, 0}, {0, 10}});
  for (const Pts& p : std::vector<Pts>{{{0, 10}, {10, 10}}, {{10, 0}, {0, 0}}}) LineElement(p);
  // The edge at x = 10 is a line of its own, so the square 0..10 and the square 10..20 both use
  // this one object. The points (5, 5) and (15, 5) then pick one area each.
  TPropertyGeometryElement* shared = LineElement({{10, 0}, {10, 10}});
  for (const Pts& p : std::vector<Pts>{{{10, 10}, {20, 10}, {20, 0}, {10, 0}}}) LineElement(p);
  const std::vector<TAreaElement*> areas = BuildAreas(layer.get());
  TAreaElement* left = AreaAt(areas, 5, 5);
  TAreaElement* right = AreaAt(areas, 15, 5);
  Carry(left, left_layer.get(), "l");
  Carry(right, right_layer.get(), "r");
  struct Case {
    std::string what;
    TPolyLineElement* line;
    TEntity* layer;
    TAreaElement* found;
  };
  const std::vector<Case> cases = {
      {"shared, left layer", LineOf(shared), left_layer.get(), left},
      {"shared, right layer", LineOf(shared), right_layer.get(), right},
      {"left edge, right layer", LineOf(left_edge), right_layer.get(), nullptr},
      {"no layer", LineOf(shared), nullptr, nullptr},
  };
  for (const Case& c : cases) {
    ElementPtr<TLineFindAreaForLayer> tool(New<TLineFindAreaForLayer>());
    // Starting from a non-null output shows that a run without a match sets it to null; otherwise
    // the last two cases would still return `left`.
    tool->SetOutput(left);  // replaced
    tool->SetInput(c.line);
    tool->SetLayer(c.layer);
    tool->DoIt();
    EXPECT_EQ(tool->GetOutput(), c.found) << c.what;
  }
  EXPECT_EQ(TLineFindAreaForLayer::PositionalName(0), "Layer");
  EXPECT_EQ(TLineFindAreaForLayer::PositionalName(1), "");
}

TEST_F(Borders, ALineOfAHoleStandsForItsArea) {
  LineElement({{0, 0}, {30, 0}, {30, 30}, {0, 30}, {0, 0}});
  TPropertyGeometryElement* inner = LineElement({{10, 10}, {20, 10}, {20, 20}, {10, 20}, {10, 10}});
  const std::vector<TAreaElement*> areas = BuildAreas(layer.get());
  TAreaElement* outer = AreaAt(areas, 5, 5);
  ASSERT_TRUE(outer && outer->GetHoles() && outer->GetHoles()->ElementsCount() == 1);
  // Only the outer area enters `left_layer`, so the inner line can lead to it only through the
  // hole.
  Carry(outer, left_layer.get(), "outer");
  const std::vector<TAreaElement*> of_line = AreasOfLine(LineOf(inner));
  EXPECT_NE(std::find(of_line.begin(), of_line.end(), outer), of_line.end());
  ElementPtr<TLineFindAreaForLayer> tool(New<TLineFindAreaForLayer>());
  tool->SetInput(LineOf(inner));
  tool->SetLayer(left_layer.get());
  tool->DoIt();
  EXPECT_EQ(tool->GetOutput(), outer);
}

TEST_F(Borders, LinesByTheNamesOfTheLayersThatUseThem) {
  TPropertyGeometryElement* a = LineElement({{0, 0}, {1, 0}}, nullptr, "a");
  LineElement({{0, 1}, {1, 1}}, nullptr, "b");
  ElementPtr<TPolyLineCollection> other(New<TPolyLineCollection>());
  other->SetName("jina");
  Carry(LineOf(a), other.get(), "a2");  // the same line in another layer
  struct Case {
    std::string layer_name, not_layer_name;
    std::vector<std::string> selected;
  };
  // Line a is used by both layers and b only by "linie", so "linie" without "jina" leaves b. An
  // unknown name in the comma list does no harm, and an empty name selects nothing rather than
  // everything.
  const std::vector<Case> cases = {
      {"jina", "", {"a"}},
      {"linie", "", {"a", "b"}},
      {"nic, linie", "", {"a", "b"}},
      {"linie", "jina", {"b"}},
      {"", "", {}},
  };
  for (const Case& c : cases) {
    ElementPtr<TFindLinesForLayerName> tool(New<TFindLinesForLayerName>());
    tool->LayerName = c.layer_name;
    tool->NotLayerName = c.not_layer_name;
    tool->SetInput(layer.get());
    tool->DoIt();
    auto* out = dynamic_cast<TPolyLineCollection*>(tool->GetOutput());
    ASSERT_TRUE(out);
    EXPECT_EQ(Names(out), c.selected) << c.layer_name << " / " << c.not_layer_name;
  }
  EXPECT_EQ(TFindLinesForLayerName::PositionalName(0), "LayerName");
  EXPECT_EQ(TFindLinesForLayerName::PositionalName(3), "NotLayerName");
}

TEST_F(Borders, LinesByLayerNameFromALineScript) {
  LineElement({{0, 0}, {1, 0}}, nullptr, "a");
  ElementPtr<TOwnerEntity> holder(New<TOwnerEntity>());
  holder->AddElement(layer.get());
  const std::vector<std::string> result =
      RunScript({"ACTIVEELEMENT.CREATEELEMENT(TFindLinesForLayerName, f)",
                 "ACTIVEELEMENT.f.LayerName = 'linie'",
                 "ACTIVEELEMENT.f.Input = ACTIVEELEMENT.linie", "ACTIVEELEMENT.f.DOIT()"},
                holder.get());
  auto* tool = dynamic_cast<TTool*>(holder->FindElementName("f"));
  ASSERT_TRUE(tool);
  EXPECT_EQ(Names(dynamic_cast<TEntity*>(tool->GetOutput())), std::vector<std::string>{"a"});
  // The fixture holds `layer` and only lends it to `holder` so that the script can reach it by
  // name; it has to come out before `holder` is released.
  holder->RemoveElement(layer.get());
}

}  // namespace
}  // namespace ulmar::test
