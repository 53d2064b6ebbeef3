// Every polyline below an element, shared or copied, with the depth limit and holes.
#include <gtest/gtest.h>

#include "geometry/extraction/line_extractor.h"
#include "geometry/shapes/line_chain.h"
#include "layer_fixtures.h"

namespace ulmar::test {
namespace {

// Fixture for running the extractor over `layer` or a single element. Extract hands back bare
// pointers in the order found, and `result` keeps the collection behind them alive. They can be
// used until the next Extract or the end of the test.
class Extraction : public LayerTest {
protected:
  // The lines extracted from the input, kept in an entity of the test.
  std::vector<TElement*> Extract(TElement* input, int max_level, bool no_duplicates = false,
                                 bool copy = false) {
    ElementPtr<TLineExtractor> tool(New<TLineExtractor>());
    tool->MaxLevel = max_level;
    tool->NoDuplicates = no_duplicates;
    tool->CopyLines = copy;
    tool->SetInput(input);
    tool->DoIt();
    EXPECT_EQ(tool->GetFirstLines(), nullptr) << "the collection goes after the walk";
    // Releases the collection of the previous call, and with it copied lines that nothing else
    // holds.
    result.reset(New<TOwnerEntity>());
    auto* out = dynamic_cast<TEntity*>(tool->GetLines());
    std::vector<TElement*> lines;
    for (int i = 0; out && i < out->ElementsCount(); ++i) lines.push_back(out->Get(i));
    // The collection is handed to the test's entity before the tool goes at the end of this
    // function, so the returned pointers do not depend on the tool.
    if (out) result->AddElement(out);
    return lines;
  }
  TPolyLineElement* Poly(const Pts& p, const std::string& name) {
    auto* line = MakePoly<TPolyLineElement>(p);
    line->SetName(name);
    return line;
  }
  static std::vector<std::string> NamesOf(const std::vector<TElement*>& v) {
    std::vector<std::string> names;
    for (TElement* e : v) names.push_back(e->GetName());
    return names;
  }
  void TearDown() override {
    // The collection may share lines with the layer, so it is released before the base class takes
    // its own objects down.
    result.reset();
    LayerTest::TearDown();
  }

  ElementPtr<TOwnerEntity> result;
};

// Two elements carry the same polyline object. The walk meets it twice and lists it twice, unless
// NoDuplicates is set.
TEST_F(Extraction, ASharedPolylineOnceWithNoDuplicates) {
  TPropertyGeometryElement* a = LineElement({{0, 0}, {1, 1}}, nullptr, "a");
  auto* second = New<TPropertyGeometryElement>();
  second->SetGeometry(a->GetGeometry());
  layer->AddElement(second);
  EXPECT_EQ(Extract(layer.get(), 0).size(), 2u);
  const std::vector<TElement*> once = Extract(layer.get(), 0, true);
  ASSERT_EQ(once.size(), 1u);
  EXPECT_EQ(once[0], a->GetGeometry()) << "the line itself";
}

// The input itself is level 1. Below the layer, "direct" and the element are level 2 and the
// element's geometry is level 3, so each higher limit reaches one line more. A limit of 0 means no
// limit.
TEST_F(Extraction, MaxLevel) {
  layer->AddElement(Poly({{0, 0}, {1, 1}}, "direct"));
  LineElement({{0, 0}, {2, 2}}, nullptr, "in element");
  layer->Get(1)->SetName("element");
  dynamic_cast<TGeometryElement*>(layer->Get(1))->GetGeometry()->SetName("deep");
  ElementPtr<TOwnerEntity> holder(New<TOwnerEntity>());
  TPolyLineElement* alone = Poly({{0, 0}, {3, 3}}, "alone");
  // Gives the line an owner, since it is not part of the layer.
  holder->AddElement(alone);
  EXPECT_EQ(NamesOf(Extract(alone, 1)), (std::vector<std::string>{"alone"}));
  EXPECT_TRUE(Extract(layer.get(), 1).empty());
  EXPECT_EQ(NamesOf(Extract(layer.get(), 2)), (std::vector<std::string>{"direct"}));
  EXPECT_EQ(NamesOf(Extract(layer.get(), 3)), (std::vector<std::string>{"direct", "deep"}));
  EXPECT_EQ(NamesOf(Extract(layer.get(), 0)), (std::vector<std::string>{"direct", "deep"}));
}

// Holes are walked without the depth limit, also after a hole that has holes of its own.
TEST_F(Extraction, HolesInsideHolesKeepTheLimitOff) {
  // The element is level 1, the area level 2 and "outer" level 3, so a limit of 2 leaves "outer"
  // out, while the holes are found although they lie deeper. Holes come before the outline of
  // their area, so "hole 1" is taken after the walk returns from "hole in hole". If that return
  // switched the limit on again, "hole 1" and "hole 3" would be missing.
  auto* area = New<TPolyLineAreaElement>();
  area->AddPolyLine(Poly({{0, 0}, {10, 10}}, "outer"), true);
  auto* h1 = New<TPolyLineAreaElement>();
  h1->AddPolyLine(Poly({{1, 1}, {2, 2}}, "hole 1"), true);
  auto* h2 = New<TPolyLineAreaElement>();
  h2->AddPolyLine(Poly({{1.2, 1.2}, {1.5, 1.5}}, "hole in hole"), true);
  h1->AddHole(h2);
  auto* h3 = New<TPolyLineAreaElement>();
  h3->AddPolyLine(Poly({{5, 5}, {6, 6}}, "hole 3"), true);
  area->AddHole(h1);
  area->AddHole(h3);
  TPropertyGeometryElement* element = Carry(area, nullptr, "element");
  EXPECT_EQ(NamesOf(Extract(element, 2)),
            (std::vector<std::string>{"hole in hole", "hole 1", "hole 3"}));
  EXPECT_EQ(NamesOf(Extract(element, 0)),
            (std::vector<std::string>{"hole in hole", "hole 1", "hole 3", "outer"}));
}

TEST_F(Extraction, CopiesAreNewLinesWithTheSameVertices) {
  TPropertyGeometryElement* a = LineElement({{0, 0}, {1, 1}, {2, 0}}, nullptr, "a");
  auto* source = dynamic_cast<TPolyLineElement*>(a->GetGeometry());
  source->SetName("src");
  const std::vector<TElement*> copies = Extract(layer.get(), 0, false, true);
  ASSERT_EQ(copies.size(), 1u);
  auto* copy = dynamic_cast<TPolyLineElement*>(copies[0]);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, source);
  EXPECT_EQ(copy->GetName(), "src");
  ASSERT_EQ(copy->GetCoordsCount(), 3);
  EXPECT_EQ(copy->GetX(1), 1);
  // Changing a vertex of the copy and reading the source shows that the two do not share their
  // coordinates.
  copy->SetX(1, 50);
  EXPECT_EQ(source->GetX(1), 1) << "the source is untouched";
}

TEST_F(Extraction, AnOutputThatIsNoEntityIsReported) {
  // Recording has to start before the run, or the message would be missed.
  std::vector<std::string>& log = RecordProgress();
  ElementPtr<TLineExtractor> tool(New<TLineExtractor>());
  // A plain TElement cannot hold the lines. The tool reports this as a progress text, and DoIt
  // still returns normally.
  tool->SetOutput(New<TElement>());
  tool->SetInput(layer.get());
  tool->DoIt();
  app->ProcessMessages();
  EXPECT_NE(
      std::find(log.begin(), log.end(), "text ERROR: LineExtractor expected TEntity at output!"),
      log.end());
}

}  // namespace
}  // namespace ulmar::test
