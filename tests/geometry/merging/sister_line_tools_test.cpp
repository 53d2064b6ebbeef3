// The layer tools on the sister product's line elements: merging through two-line nodes by
// kind, accuracy and symbol, duplicate line elements, and the borders of an area layer. The
// line elements are a stand-in of this test, installed as the exchange folder installs its
// own.
#include <algorithm>

#include "geometry/borders/layer_borders.h"
#include "geometry/duplicates/duplicate_geometry.h"
#include "geometry/layers/geometry_elements.h"
#include "geometry/layers/imported_classes.h"
#include "geometry/merging/line_merging.h"
#include "geometry/shapes/poly_elements.h"
#include "geometry/topology/areas_from_lines.h"
#include "geometry_test_support.h"
#include "model/core/world_hooks.h"
#include "model/world/world.h"
#include "platform/application/application.h"
#include "script/script_classes.h"
#include "support/script_run_test.h"

namespace ulmar::test {

// A sister-format line element as the layer tools see it: a geometry element with the
// line's kind, accuracy and symbol.
class TTestSisterLine : public TGeometryElement {
  ULMAR_CLASS(TTestSisterLine, TGeometryElement)

  int16_t Druh = 0;
  uint8_t Presnost = 0;
  int16_t Symbol = 0;

  static void DescribeProperties(PropertyBuilder<TTestSisterLine>& b) {
    using T = TTestSisterLine;
    b.Integer<int16_t>("Druh", &T::Druh, &T::Druh);
    b.Integer<uint8_t>("Presnost", &T::Presnost, &T::Presnost);
    b.Integer<int16_t>("Symbol", &T::Symbol, &T::Symbol);
  }
};
ULMAR_DEFINE_CLASS(TTestSisterLine, "geometry tests")

namespace {

using Pts = std::vector<std::pair<double, double>>;

// Holds the line layer and, for the border test, the built areas and the elements wrapped around
// them. The members are destroyed in reverse order, so the application, declared first, outlives
// the element pointers.
class FenraLayerTools : public GeometryTest {
protected:
  void SetUp() override {
    InstallWorldHooks();
    LoadPackage({RegisterGeometryClasses, RegisterScriptClasses});
    GeometryTest::SetUp();
    // Tells the tools which class counts as a line element. The setting is global, so TearDown
    // puts back an empty one; otherwise later tests would see this class.
    SetImportedClasses({nullptr, TTestSisterLine::StaticClass()});
    layer.reset(New<TGeometryElementCollection>());
    layer->SetName("L");
  }
  void TearDown() override {
    // Layers and areas are released while the world and the application still exist, and the queue
    // is cleared last of these.
    layer.reset();
    areas.reset();
    built.reset();
    FreeWorld();
    app->ClearMessages();
    SetImportedClasses({});
    GeometryTest::TearDown();
  }
  // Builds one line element and puts it into the given container, or into the test's layer when
  // there is none. The container owns it; the returned pointer is just for looking at it and is
  // dead once the element is merged away.
  TTestSisterLine* Fenra(const Pts& pts, const std::string& name, int druh = 1, int presnost = 2,
                         int symbol = 0, TEntity* into = nullptr) {
    auto* line = New<TPolyLineElement>();
    for (auto [x, y] : pts) line->AddXY(x, y);
    // Vertices were added one by one, so the rectangle and the label point are worked out here,
    // before the element takes over the line.
    line->RecalculateRect();
    line->CalculateLabelProps();
    auto* e = New<TTestSisterLine>();
    e->SetName(name);
    e->Druh = static_cast<int16_t>(druh);
    e->Presnost = static_cast<uint8_t>(presnost);
    e->Symbol = static_cast<int16_t>(symbol);
    e->SetGeometry(line);
    (into ? into : layer.get())->AddElement(e);
    return e;
  }
  static std::vector<std::string> Names(TEntity* e) {
    std::vector<std::string> names;
    // A null container gives an empty list.
    for (int i = 0; e && i < e->ElementsCount(); ++i) names.push_back(e->Get(i)->GetName());
    return names;
  }
  bool Boxed(const std::string& text) {
    const std::vector<std::string> texts = user->Texts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  // Expects a geometry element holding a line or another vertex shape; anything else ends in a
  // null access, so callers check first that the element is there.
  static int Vertices(TElement* e) {
    return dynamic_cast<TPolyElement*>(dynamic_cast<TGeometryElement*>(e)->GetGeometry())
        ->GetCoordsCount();
  }
  std::vector<std::string> RunScript(const std::vector<std::string>& lines, TElement* active) {
    // A script needs a world. It is made on first use, and TearDown frees it.
    if (!World) CreateWorld();
    return RunLineScript(lines, active);
  }
  void Join(const std::string& switches, TEntity* refs = nullptr, bool join_refs = false) {
    layer->ResetAndUpdate();
    ElementPtr<TJoinFenraLines> tool(New<TJoinFenraLines>());
    // The letters go in one by one, so "xq" counts as two switches.
    for (char c : switches) tool->SetNextSwitch(std::string(1, c));
    tool->SetRefLines(refs);
    tool->JoinRefLines = join_refs;
    tool->SetInput(layer.get());
    tool->DoIt();
    // The tool's own list of lines must be empty after the run, with nothing left waiting in it.
    EXPECT_EQ(tool->GetLines()->ElementsCount(), 0);
  }

  ScopedApplication app;
  ElementPtr<TGeometryElementCollection> layer;
  ElementPtr<TAreaCollection> areas;
  ElementPtr<TEntity> built;
};

TEST_F(FenraLayerTools, JoiningConditions) {
  struct Case {
    std::string what;
    int druh2, presnost2, symbol1, symbol2;
    bool reversed;  // the second line runs against the first
    std::string switches;
    bool merged;
  };
  // The first line always has kind 1 and accuracy 2, and the table varies the second. Kind must
  // agree whatever the switch. A differing accuracy is let through by p, two symbols block the
  // join, d refuses lines that run against each other, and unknown letters change nothing.
  const std::vector<Case> cases = {
      {"same kind and accuracy", 1, 2, 0, 0, false, "", true},
      {"other kind", 7, 2, 0, 0, false, "", false},
      {"other kind, switch P", 7, 2, 0, 0, false, "P", false},
      {"other accuracy", 1, 3, 0, 0, false, "", false},
      {"other accuracy, switch p", 1, 3, 0, 0, false, "p", true},
      {"both carry a symbol", 1, 2, 5, 1007, false, "", false},
      {"one carries a symbol", 1, 2, 0, 1007, false, "", true},
      {"running against, switch d", 1, 2, 0, 0, true, "d", false},
      {"running along, switch D", 1, 2, 0, 0, false, "D", true},
      {"running against", 1, 2, 0, 0, true, "", true},
      {"other switch letters", 1, 3, 0, 0, false, "xq", false},
  };
  for (const Case& c : cases) {
    layer->FreeAll();
    Fenra({{0, 0}, {5, 0}}, "a", 1, 2, c.symbol1);
    // Both forms touch the first line at (5, 0); the reversed one ends there instead of starting
    // there.
    Fenra(c.reversed ? Pts{{10, 1}, {5, 0}} : Pts{{5, 0}, {10, 1}}, "b", c.druh2, c.presnost2,
          c.symbol2);
    Join(c.switches);
    EXPECT_EQ(layer->ElementsCount(), c.merged ? 1 : 2) << c.what;
    if (c.merged && layer->ElementsCount() == 1) {
      // Two lines of two vertices share one node: 2 + 2 - 1 = 3.
      EXPECT_EQ(Vertices(layer->Get(0)), 3) << c.what;
    }
  }
}

TEST_F(FenraLayerTools, TheElementCarryingTheSymbolSurvivesWithItsReferencePoint) {
  // The symbol sits once on the first and once on the second line, so the survivor cannot be
  // chosen by position.
  for (bool symbol_first : {false, true}) {
    layer->FreeAll();
    TTestSisterLine* a = Fenra({{0, 0}, {5, 0}}, "a", 1, 2, symbol_first ? 1001 : 0);
    TTestSisterLine* b = Fenra({{5, 0}, {10, 1}, {20, 1}}, "b", 1, 2, symbol_first ? 0 : 1001);
    TTestSisterLine* keeper = symbol_first ? a : b;
    // Read before the join, because the merged line is longer and a newly computed label point
    // would move the symbol.
    const double x = keeper->GetRefX(), y = keeper->GetRefY();
    Join("");
    // Stops the test if the wrong element survived, since keeper would then be gone and the reads
    // below would touch freed memory.
    ASSERT_EQ(Names(layer.get()), std::vector<std::string>{symbol_first ? "a" : "b"});
    EXPECT_EQ(Vertices(layer->Get(0)), 4);
    EXPECT_DOUBLE_EQ(keeper->GetRefX(), x);
    EXPECT_DOUBLE_EQ(keeper->GetRefY(), y);
  }
}

TEST_F(FenraLayerTools, AReferenceLineIsNeverMergedAwayOnEitherSide) {
  ElementPtr<TGeometryElementCollection> refs(New<TGeometryElementCollection>());
  // The reference line leaves the node to one side or the other, so that it comes as the
  // first or the second branch.
  for (double end_y : {5.0, -5.0}) {
    for (bool join_refs : {false, true}) {
      layer->FreeAll();
      refs->FreeAll();
      Fenra({{0, 0}, {5, 0}}, "a");
      Fenra({{5, 0}, {10, end_y}}, "ref", 1, 2, 0, refs.get());
      Join("", refs.get(), join_refs);
      // The sum over both layers shows whether a join took place without saying which element
      // survived: 1 when reference lines may be joined, otherwise 2.
      const int lines = layer->ElementsCount() + refs->ElementsCount();
      EXPECT_EQ(lines, join_refs ? 1 : 2) << end_y << " " << join_refs;
      if (!join_refs) {
        // Counting alone would not notice a reference line replaced by the other one, so its name
        // is checked in its own layer.
        EXPECT_EQ(Names(refs.get()), std::vector<std::string>{"ref"});
      }
    }
  }
}

TEST_F(FenraLayerTools, JoiningFromALineScriptWithASwitch) {
  Fenra({{0, 0}, {5, 0}}, "a", 1, 2);
  Fenra({{5, 0}, {10, 1}}, "b", 1, 3);
  layer->ResetAndUpdate();
  // The letter in brackets reaches the tool as its switch, and the active element is its input.
  // The capital P lifts the accuracy condition too, though the table above shows that it does not
  // lift the one on kind.
  RunScript({"ACTIVEELEMENT.TJoinFenraLines('P')"}, layer.get());
  // Accuracies differ: only the switch lets them merge.
  ASSERT_EQ(layer->ElementsCount(), 1);
  EXPECT_EQ(Vertices(layer->Get(0)), 3);
}

TEST_F(FenraLayerTools, LineElementsSharingOneLine) {
  TTestSisterLine* a = Fenra({{0, 0}, {5, 0}}, "a");
  auto* b = New<TTestSisterLine>();
  b->SetName("b");
  // Both elements hold the very same line object, while the line of c is a separate one that lies
  // beside it.
  b->SetGeometry(a->GetGeometry());
  layer->AddElement(b);
  Fenra({{0, 1}, {5, 1}}, "c");
  ElementPtr<TFreeDuplicateGeometryLines> tool(New<TFreeDuplicateGeometryLines>());
  tool->SetInput(layer.get());
  tool->DoIt();
  EXPECT_EQ(Names(layer.get()), (std::vector<std::string>{"a", "c"}));
  // Removing b must not take the line along, as a still owns it.
  EXPECT_TRUE(a->GetGeometry());
  // The message starts with the layer's name and counts the one removed element.
  EXPECT_TRUE(Boxed("L Bylo odstraněno 1 duplicit, 0 násobných vlastnictví"));
}

TEST_F(FenraLayerTools, BordersOfAnAreaLayer) {
  // Two areas lie side by side and meet at x = 10. The left one is closed by outer, top1, shared
  // and bottom1; the right one by shared and by a single line round its other three sides.
  TTestSisterLine* outer_edge = Fenra({{0, 0}, {0, 10}}, "outer");
  Fenra({{0, 10}, {10, 10}}, "top1");
  Fenra({{10, 0}, {0, 0}}, "bottom1");
  TTestSisterLine* shared = Fenra({{10, 0}, {10, 10}}, "shared");
  Fenra({{10, 10}, {20, 10}, {20, 0}, {10, 0}}, "right");
  layer->ResetAndUpdate();
  ElementPtr<TAreasFromClearLines> builder(New<TAreasFromClearLines>());
  builder->SetInput(layer.get());
  builder->DoIt();
  built.reset(dynamic_cast<TEntity*>(builder->GetOutput()));
  // A null output stops the test here, as do areas that were not built in the expected number.
  ASSERT_TRUE(built && built->ElementsCount() == 2);
  areas.reset(New<TAreaCollection>());
  for (int i = 0; i < built->ElementsCount(); ++i) {
    auto* e = New<TPropertyGeometryElement>();
    // Each built shape gets a second owner here, since the border tool is given a layer of
    // elements and not the bare shapes.
    e->SetGeometry(dynamic_cast<TGeometry*>(built->Get(i)));
    areas->AddElement(e);
  }
  for (bool outer : {false, true}) {
    ElementPtr<TSelectAreasBorders> tool(New<TSelectAreasBorders>());
    tool->SetLines(layer.get());
    tool->SetAreas(areas.get());
    tool->Outer = outer;
    tool->DoIt();
    TEntity* result = tool->GetResultLines();
    // The shared line has an area on both sides, so it is a border but not an outer one.
    EXPECT_EQ(result->IndexOf(shared) >= 0, !outer) << outer;
    EXPECT_GE(result->IndexOf(outer_edge), 0) << outer;
    // All five lines border some area; leaving out the shared one gives four.
    EXPECT_EQ(result->ElementsCount(), outer ? 4 : 5);
  }
  ElementPtr<TSelectAreasBorders> tool(New<TSelectAreasBorders>());
  tool->Comment = "Hranice";
  // Neither layer is set in this run, so it must complain about the lines. The second run has
  // lines but no areas. The tool's comment becomes the start of both messages.
  tool->DoIt();
  tool->SetLines(layer.get());
  tool->DoIt();
  EXPECT_TRUE(Boxed("Hranice: Vrstva linií není nastavena nebo je prázdná!"));
  EXPECT_TRUE(Boxed("Hranice: Vrstva ploch není nastavena nebo je prázdná!"));
}

}  // namespace
}  // namespace ulmar::test
