// Selection of a layer's elements by areas and by a rectangle.
#include <gtest/gtest.h>

#include "geometry/filters/spatial_filters.h"
#include "geometry/index/qtree.h"
#include "layer_fixtures.h"

namespace ulmar::test {
namespace {

// The area that most tests here select by, spanning 0 to 10 on both axes. Expected results follow
// from these bounds, so changing a corner means checking every case again.
const Pts kSquare{{0, 0}, {0, 10}, {10, 10}, {10, 0}};

// Keeps the two elements that live outside the layer: the areas to filter by and the result of the
// latest run. A test that hands either one to another owner must release it here first.
class Filters : public LayerTest {
protected:
  void SetUp() override {
    LayerTest::SetUp();
    areas.reset(New<TAreaCollection>());
  }
  // Both pointers are emptied before the base teardown because members are destroyed only after
  // TearDown has returned, which is too late for elements that must be gone when the base
  // finishes.
  void TearDown() override {
    output.reset();
    areas.reset();
    LayerTest::TearDown();
  }
  // Runs the area filter over the fixture's layer; the names selected.
  std::vector<std::string> ByAreas(bool strictly) {
    // No output is set on the tool, so the run has to make its own.
    ElementPtr<TSelectGeometryElementsByAreas> tool(New<TSelectGeometryElementsByAreas>());
    tool->SetInput(layer.get());
    tool->SetAreas(areas.get());
    tool->StrictlyInside = strictly;
    tool->DoIt();
    // The fixture takes over the result, and a second call in the same test frees the one before.
    // The returned names are copies and stay usable.
    output.reset(tool->GetOutput());
    return Names(dynamic_cast<TEntity*>(output.get()));
  }

  ElementPtr<TRectEntity> areas;
  ElementPtr<TElement> output;
};

// Puts one element of each kind and position in the layer and runs the filter in both modes.
// Loosely, touching the square is enough; strictly, the whole element has to lie within it.
TEST_F(Filters, KindTimesStrictlyInside) {
  AreaElement(kSquare, areas.get(), "les");
  struct Case {
    const char* name;
    bool loose, strict;
  };
  // Label points: the crossing area's lies outside the square, the crossing line's too.
  AreaElement({{2, 2}, {2, 4}, {4, 4}, {4, 2}}, nullptr, "area inside");
  // Shares only the corner from 8 to 10 with the square and reaches out to 30, so it passes
  // loosely and fails strictly.
  AreaElement({{8, 8}, {8, 30}, {30, 30}, {30, 8}}, nullptr, "area crossing");
  AreaElement({{20, 0}, {20, 5}, {25, 5}, {25, 0}}, nullptr, "area outside");
  // Starts inside and leaves at x = 10, so most of its length lies outside, yet the loose mode
  // must still take it.
  LineElement({{5, 5}, {45, 5}}, nullptr, "line crossing");
  LineElement({{2, 2}, {3, 3}}, nullptr, "line inside");
  // Runs on the edge y = 0 and touches the square only from x = 0 to 5. This fixes that contact
  // with the border counts in the loose mode but not in the strict one.
  LineElement({{-5, 0}, {5, 0}}, nullptr, "line along the edge");
  LineElement({{20, 20}, {30, 20}}, nullptr, "line outside");
  PointElement(5, 5)->SetName("point inside");
  PointElement(15, 5)->SetName("point outside");
  auto* text = New<TTextElement>();
  text->SetByDoubleRect({4, 4, 6, 6});
  Carry(text, nullptr, "text inside");
  // Its rectangle, 1 to 2 on both axes, lies well within the square, so a filter that compared
  // rectangles alone would select it. It must be left out in both modes.
  auto* bare = New<TPropertyGeometryElement>();
  bare->SetName("no geometry");
  bare->SetByDoubleRect({1, 1, 2, 2});
  layer->AddElement(bare);
  const std::vector<Case> cases{
      {"area inside", true, true},     {"area crossing", true, false},
      {"area outside", false, false},  {"line crossing", true, false},
      {"line inside", true, true},     {"line along the edge", true, false},
      {"line outside", false, false},  {"point inside", true, true},
      {"point outside", false, false}, {"text inside", true, true},
      {"no geometry", false, false},
  };
  for (bool strictly : {false, true}) {
    const std::vector<std::string> selected = ByAreas(strictly);
    for (const Case& c : cases) {
      const bool expected = strictly ? c.strict : c.loose;
      // Elements are matched by name, so each name in the layer has to be unique and equal to the
      // one in its case.
      const bool got = std::find(selected.begin(), selected.end(), c.name) != selected.end();
      EXPECT_EQ(got, expected) << c.name << (strictly ? " (strictly)" : "");
    }
  }
}

// The line from (4, 4) to (5, 5) lies in all three nested squares, so a filter that added one
// entry per matching area would list it three times. It is checked with an output the tool makes
// and with one it is given.
TEST_F(Filters, AnElementInSeveralAreasIsAddedOnce) {
  AreaElement(kSquare, areas.get());
  AreaElement({{1, 1}, {1, 9}, {9, 9}, {9, 1}}, areas.get());
  AreaElement({{2, 2}, {2, 8}, {8, 8}, {8, 2}}, areas.get());
  LineElement({{4, 4}, {5, 5}}, nullptr, "l");
  EXPECT_EQ(ByAreas(false), (std::vector<std::string>{"l"}));
  ElementPtr<TSelectGeometryElementsByAreas> tool(New<TSelectGeometryElementsByAreas>());
  tool->SetInput(layer.get());
  tool->SetAreas(areas.get());
  ElementPtr<TRectEntity> result(New<TRectEntity>());
  // The rectangle starts far larger than the line. If it were kept or merely extended, the minimum
  // would stay at -100 instead of becoming 4.
  result->SetByDoubleRect({-100, -100, 100, 100});
  tool->SetOutput(result.get());
  tool->DoIt();
  EXPECT_EQ(Names(result.get()), (std::vector<std::string>{"l"}));
  EXPECT_EQ(result->GetMinX(), 4) << "a rectangle entity's rectangle is recomputed";
}

// Runs one tool twice to separate what accumulates from what is replaced: the given output gains
// the line again, while the index is held once. Adding an element once therefore holds within a
// run, not across runs.
TEST_F(Filters, TheAreaIndexStaysAChildOfTheTool) {
  AreaElement(kSquare, areas.get());
  LineElement({{4, 4}, {5, 5}}, nullptr, "l");
  ElementPtr<TSelectGeometryElementsByAreas> tool(New<TSelectGeometryElementsByAreas>());
  tool->SetInput(layer.get());
  tool->SetAreas(areas.get());
  auto* given = New<TOwnerEntity>();
  // The fixture owns the given output from here on; the tool only fills it.
  output.reset(given);
  tool->SetOutput(given);
  tool->DoIt();
  tool->DoIt();
  EXPECT_EQ(Names(given), (std::vector<std::string>{"l", "l"})) << "the given output is added to";
  ASSERT_NE(tool->GetFilterTree(), nullptr);
  EXPECT_EQ(tool->GetFilterTree()->GetName(), "Filter QT");
  EXPECT_EQ(tool->ElementsCount(), 1) << "one index, the last run's";
  EXPECT_EQ(tool->Comment, "Filtrování TRectEntity podle TAreaCollection");
}

// Each of the first three runs gets one step further before it stops: no input, an input that is
// no entity, then no areas. The expected texts also fix the order of these checks and the spacing
// after the Comment.
TEST_F(Filters, MessagesAndEmptyInputs) {
  ElementPtr<TSelectGeometryElementsByAreas> tool(New<TSelectGeometryElementsByAreas>());
  tool->Comment = "F:";
  tool->DoIt();
  ElementPtr<TElement> plain(New<TElement>());
  tool->SetInput(plain.get());
  tool->DoIt();
  LineElement({{4, 4}, {5, 5}});
  tool->SetInput(layer.get());
  tool->DoIt();
  EXPECT_EQ(user->Texts(), (std::vector<std::string>{"F: Chybí Input!", "F: Input není entita!",
                                                     "F:Chybí Plochy pro filtrování!"}));
  // The collection is set but empty. The layer already holds a line, so the missing output is due
  // to the areas and not to an empty input.
  tool->SetAreas(areas.get());
  tool->DoIt();
  EXPECT_EQ(tool->GetOutput(), nullptr) << "no areas, nothing";
}

// One tool is reused throughout, so each step depends on the bounds and output left by the step
// before.
TEST_F(Filters, RectangleSelection) {
  LineElement({{0, 0}, {1, 1}}, nullptr, "a");
  LineElement({{5, 5}, {6, 6}}, nullptr, "b");
  PointElement(3, 3)->SetName("c");
  ElementPtr<TSelectGeometryElementsByRect> tool(New<TSelectGeometryElementsByRect>());
  tool->SetInput(layer.get());
  tool->DoIt();
  EXPECT_EQ(tool->GetOutput(), nullptr) << "all bounds 0: nothing, no output";
  ElementPtr<TElement> not_rect(New<TOwnerEntity>());
  tool->SetRectElement(not_rect.get());
  // MinY stays 0, giving a rectangle of 2 to 10 by 0 to 10. These bounds would select "b" and "c",
  // so only the unsuitable RectElement can explain the empty result; clearing it lets the same
  // bounds work.
  tool->MinX = 2;
  tool->MaxX = tool->MaxY = 10;
  tool->DoIt();
  EXPECT_EQ(tool->GetOutput(), nullptr) << "a RectElement that is no rectangle entity";
  tool->SetRectElement(nullptr);
  tool->DoIt();
  output.reset(tool->GetOutput());
  EXPECT_EQ(Names(dynamic_cast<TEntity*>(output.get())), (std::vector<std::string>{"b", "c"}));
  ElementPtr<TRectEntity> rect(New<TRectEntity>());
  // "a" reaches from 0 to 1 and is only partly covered, and "c" lies exactly on the corner (3, 3).
  // Both are selected, so overlap is enough and the bounds are inclusive.
  rect->SetByDoubleRect({0.5, 0.5, 3, 3});
  tool->SetRectElement(rect.get());
  // The previous result belongs to the fixture. Clearing it here makes the next run build a
  // separate one, which `second` can own without freeing anything twice.
  tool->SetOutput(nullptr);
  tool->DoIt();
  EXPECT_EQ(tool->MinX, 0.5) << "the bounds copied from the rectangle entity";
  ElementPtr<TElement> second(tool->GetOutput());
  EXPECT_EQ(Names(dynamic_cast<TEntity*>(second.get())), (std::vector<std::string>{"a", "c"}));
}

TEST_F(Filters, PositionalParameters) {
  ElementPtr<TSelectGeometryElementsByAreas> areas_tool(New<TSelectGeometryElementsByAreas>());
  EXPECT_EQ(areas_tool->NumberToPropertyName(0), "Areas");
  EXPECT_EQ(areas_tool->NumberToPropertyName(1), "Output");
  EXPECT_EQ(areas_tool->NumberToPropertyName(2), "StrictlyInside");
  EXPECT_EQ(areas_tool->NumberToPropertyName(3), "");
  ElementPtr<TSelectGeometryElementsByRect> rect_tool(New<TSelectGeometryElementsByRect>());
  const std::vector<std::string> without{"RectElement", "MinX",   "MinY", "MaxX",
                                         "MaxY",        "Output", ""};
  for (int n = 0; n < 7; ++n) EXPECT_EQ(rect_tool->NumberToPropertyName(n), without[n]) << n;
  // With a RectElement set, position 1 turns from MinX into Output, while position 2 is still
  // MinY: the later positions do not move up.
  rect_tool->SetRectElement(layer.get());
  EXPECT_EQ(rect_tool->NumberToPropertyName(1), "Output");
  EXPECT_EQ(rect_tool->NumberToPropertyName(2), "MinY");
}

// The rectangle from 4 to 9 takes "b", "z" and the area layer; the strict area run then appends
// "a", "b" and "z" to the same output. "x" lies at y = 2, below the rectangle, and leaves the
// square at x = 10, so neither run takes it.
TEST_F(Filters, RunFromALineScript) {
  LineElement({{0, 0}, {1, 1}}, nullptr, "a");
  LineElement({{5, 5}, {6, 6}}, nullptr, "b");
  LineElement({{8, 2}, {30, 2}}, nullptr, "x");  // crosses in, its reference point outside
  AreaElement(kSquare, areas.get());
  AreaElement({{4, 4}, {4, 8}, {8, 8}, {8, 4}}, nullptr, "z");
  auto* out = New<TOwnerEntity>();
  out->SetName("vyber");
  layer->AddElement(out);
  // The layer becomes the owner, so the fixture has to let go or the collection would be freed
  // twice.
  auto* keep_areas = areas.release();
  keep_areas->SetName("plochy");
  layer->AddElement(keep_areas);
  // The rectangle tool by position (no RectElement, then the bounds and the output).
  for (const std::string& l :
       RunScript({"ACTIVEELEMENT.TSelectGeometryElementsByRect({0}, {4}, {4}, {9}, {9}, "
                  "ACTIVEELEMENT.vyber)",
                  "ACTIVEELEMENT.TSelectGeometryElementsByAreas(ACTIVEELEMENT.plochy, "
                  "ACTIVEELEMENT.vyber, 'TRUE')"}))
    EXPECT_NE(l.rfind("ERROR", 0), 0u) << l;
  // The area layer is a rectangle entity over the rectangle too.
  EXPECT_EQ(Names(out), (std::vector<std::string>{"b", "z", "plochy", "a", "b", "z"}));
  EXPECT_TRUE(user->Texts().empty());
}

}  // namespace
}  // namespace ulmar::test
