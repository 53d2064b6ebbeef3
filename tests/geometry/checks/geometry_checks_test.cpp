// Degenerate lines removed, pseudo-borders found, a layer found by a text.
#include <gtest/gtest.h>

#include "geometry/checks/geometry_checks.h"
#include "geometry/shapes/line_chain.h"
#include "layer_fixtures.h"
#include "platform/numbers/float_text.h"

namespace ulmar::test {
namespace {

// Fills a layer with degenerate and sound elements, runs the checking tools on it and compares the
// survivors, the error count and the texts shown to the user. The derived fixture adds a second
// tree of reference elements whose areas use the line objects of `layer`, so that a border can be
// judged by who uses it. The layer lookup is driven through a tool's LayerName, with the result
// read from its layer and Error.
class Checks : public LayerTest {};

// How the vertex rules were read: fewer than two vertices is invalid; two are invalid when
// they coincide within 1e-8 on both axes (the 0.01 bound on x is implied, the sign of the
// differences plays no part); more than two only when the length is exactly 0.
TEST_F(Checks, InvalidLineTable) {
  struct Case {
    const char* name;
    Pts vertices;
    bool removed;
  };
  // With two vertices, one axis beyond 1e-8 is enough to keep the line: 1e-7 apart in x with equal
  // y stays. With three, going out by 1e-9 and back gives a length of about 2e-9, which is not 0,
  // so that line stays although two vertices equally close are removed.
  const std::vector<Case> cases{
      {"no vertex", {}, true},
      {"one vertex", {{1, 1}}, true},
      {"two equal", {{1, 1}, {1, 1}}, true},
      {"two 1e-9 apart", {{1, 1}, {1 + 1e-9, 1 + 1e-9}}, true},
      {"two -1e-9 apart", {{1, 1}, {1 - 1e-9, 1 - 1e-9}}, true},
      {"two 1e-7 apart in x", {{1, 1}, {1 + 1e-7, 1}}, false},
      {"two 0.001 apart in y", {{1, 1}, {1, 1.001}}, false},
      {"two 0.005 apart in x", {{1, 1}, {1.005, 1}}, false},
      {"three equal", {{2, 2}, {2, 2}, {2, 2}}, true},
      // The length rule is exact: a tiny line of three vertices stays.
      {"three 1e-9 apart", {{2, 2}, {2 + 1e-9, 2}, {2, 2}}, false},
      {"closed three, no area", {{0, 0}, {1, 0}, {0, 0}}, false},
      {"ordinary", {{0, 0}, {5, 5}}, false},
  };
  int expected_count = 0;
  for (const Case& c : cases) {
    LineElement(c.vertices, nullptr, c.name);
    // A true row adds 1, so the table gives 6; the element without geometry and the bare
    // one-vertex line below bring the expected count to 8.
    expected_count += c.removed;
  }
  auto* shapeless = New<TPropertyGeometryElement>();
  shapeless->SetName("no geometry");
  layer->AddElement(shapeless);
  ++expected_count;
  // All vertices of this area coincide, yet it must stay and not be counted: the vertex rules
  // apply to lines only.
  AreaElement({{0, 0}, {0, 0}, {0, 0}}, nullptr, "degenerate area");
  // A polyline put straight into the layer, with no property element around it, falls under the
  // same vertex rules.
  auto* bare = MakePoly<TPolyLineElement>({{3, 3}});
  bare->SetName("bare one vertex");
  layer->AddElement(bare);
  ++expected_count;
  auto* bare_ok = MakePoly<TPolyLineElement>({{3, 3}, {4, 4}});
  bare_ok->SetName("bare ordinary");
  layer->AddElement(bare_ok);
  auto* other = New<TOwnerEntity>();
  other->SetName("other child");
  layer->AddElement(other);

  ElementPtr<TClearNoValidLines> tool(New<TClearNoValidLines>());
  tool->SetInput(layer.get());
  tool->DoIt();
  EXPECT_EQ(tool->ErrorCount, expected_count);
  std::vector<std::string> kept;
  // The names are gathered in the order of insertion, so the comparison also checks that removal
  // keeps the order of the survivors.
  for (const Case& c : cases)
    if (!c.removed) kept.push_back(c.name);
  kept.insert(kept.end(), {"degenerate area", "bare ordinary", "other child"});
  EXPECT_EQ(Names(layer.get()), kept);
  EXPECT_EQ(user->Texts(), (std::vector<std::string>{"Bylo odstraněno " + IntToStr(expected_count) +
                                                     " chybných liní!"}));
}

TEST_F(Checks, ThreeOneVertexLinesAndTheProgressThreshold) {
  // Three bad lines in a row: a forward walk that removed the current element and then stepped on
  // would miss the next one.
  for (int i = 0; i < 3; ++i) LineElement({{1.0 * i, 0}});
  ElementPtr<TClearNoValidLines> tool(New<TClearNoValidLines>());
  tool->SetInput(layer.get());
  tool->DoIt();
  EXPECT_EQ(layer->ElementsCount(), 0);
  EXPECT_EQ(user->Texts(), (std::vector<std::string>{"Bylo odstraněno 3 chybných liní!"}));
  std::vector<std::string>& log = RecordProgress();
  tool->WithoutPrompt = true;
  // Progress is reported only above 100 elements, so 100 and 101 test both sides of the limit. The
  // lines are valid, so nothing is removed during the run.
  for (int n : {100, 101}) {
    layer->FreeAll();
    // `log` is a reference to the running record; without clearing it, a start entry from one
    // round could be taken for one of the next.
    log.clear();
    for (int i = 0; i < n; ++i) LineElement({{1.0 * i, 0}, {i + 1.0, 1}});
    tool->DoIt();
    app->ProcessMessages();
    const bool started = !log.empty() && log[0].rfind("start", 0) == 0;
    EXPECT_EQ(started, n == 101) << n;
  }
  EXPECT_EQ(user->Texts().size(), 1u) << "WithoutPrompt shows nothing";
}

TEST_F(Checks, ADegenerateLineSharedWithAnAreaGoesFromBoth) {
  TPropertyGeometryElement* e = LineElement({{1, 1}});
  auto* line = dynamic_cast<TPolyLineElement*>(e->GetGeometry());
  ElementPtr<TPolyLineAreaElement> area(New<TPolyLineAreaElement>());
  // The area gets the same line object as the layer's element, so removing the line must also take
  // it out of the area, whose count falls from 1 to 0.
  area->AddPolyLine(line, true);
  ElementPtr<TClearNoValidLines> tool(New<TClearNoValidLines>());
  tool->WithoutPrompt = true;
  tool->SetInput(layer.get());
  tool->DoIt();
  EXPECT_EQ(tool->ErrorCount, 1);
  EXPECT_EQ(area->ElementsCount(), 0);
}

// Reference elements ("stands") own geometry elements whose polyline areas share the lines.
class PseudoBorders : public Checks {
protected:
  void SetUp() override {
    Checks::SetUp();
    refs.reset(New<TOwnerEntity>());
  }
  // The areas under `refs` use lines that belong to elements of `layer`, so they are released
  // before the layer is.
  void TearDown() override {
    refs.reset();
    Checks::TearDown();
  }
  TAreaCollection* Stand(const std::string& name) {
    auto* stand = New<TAreaCollection>();
    stand->SetName(name);
    refs->AddElement(stand);
    return stand;
  }
  TPolyLineAreaElement* Area(TEntity* stand, const std::vector<TPolyLineElement*>& lines) {
    auto* area = New<TPolyLineAreaElement>();
    for (TPolyLineElement* l : lines) area->AddPolyLine(l, true);
    Carry(area, stand, "");
    return area;
  }
  // All borders have the same two vertices, so the result can depend only on which line object an
  // area uses, not on where the line lies.
  TPolyLineElement* Border(const std::string& name) {
    TPropertyGeometryElement* e = LineElement({{0, 0}, {1, 1}}, nullptr, name);
    return dynamic_cast<TPolyLineElement*>(e->GetGeometry());
  }
  std::vector<std::string> Find(const std::string& class_name) {
    ElementPtr<TFindAreaPseudoBorders> tool(New<TFindAreaPseudoBorders>());
    tool->SetInput(layer.get());
    tool->SetRefAreasLayer(refs.get());
    tool->SetRefAreaClassName(class_name);
    tool->DoIt();
    // The test takes over the output element here; only names leave the method, so a result stays
    // valid after the output is released.
    ElementPtr<TElement> out(tool->GetOutput());
    return Names(dynamic_cast<TEntity*>(out.get()));
  }

  ElementPtr<TOwnerEntity> refs;
};

TEST_F(PseudoBorders, Cases) {
  TAreaCollection* s1 = Stand("1a");
  TAreaCollection* s2 = Stand("2b");
  TAreaCollection* s3 = Stand("3c");
  TPolyLineElement* same = Border("same stand");
  TPolyLineElement* different = Border("different stands");
  TPolyLineElement* single = Border("one area only");
  TPolyLineElement* hole = Border("through a hole");
  TPolyLineElement* twice = Border("one area twice");
  // The line `same` is used by two areas of stand 1a and is therefore a pseudo-border. The line
  // `different` separates 1a from 2b, and `single` has an area on one side only, so neither is
  // reported.
  Area(s1, {same, single});
  Area(s1, {same, different});
  Area(s2, {different});
  // An enclave: the line bounds a hole of one area and the island area in it.
  TPolyLineAreaElement* outer = Area(s3, {Border("outer ring")});
  auto* hole_area = New<TPolyLineAreaElement>();
  hole_area->AddPolyLine(hole, true);
  // The line `hole` reaches `outer` through this hole and the island directly; both belong to
  // stand 3c, so it is reported like a border between two ordinary areas of one stand.
  outer->AddHole(hole_area);
  Area(s3, {hole});
  // One area that lists a line twice is still one area, so `twice` must not be reported.
  Area(s2, {twice, twice});
  EXPECT_EQ(Find("TAreaCollection"), (std::vector<std::string>{"same stand", "through a hole"}));
  EXPECT_TRUE(Find("TNoSuchClass").empty()) << "no class, no reference elements";
  ElementPtr<TFindAreaPseudoBorders> tool(New<TFindAreaPseudoBorders>());
  tool->DoIt();
  ElementPtr<TElement> out(tool->GetOutput());
  ASSERT_NE(out, nullptr) << "an empty output also without input";
  EXPECT_EQ(Names(dynamic_cast<TEntity*>(out.get())).size(), 0u);
}

TEST_F(Checks, FindLayerByPathOrReferenceNeverByAddress) {
  CreateWorld();
  layer->SetName("L");
  World->GetObjectModel()->AddElement(layer.get());
  ElementPtr<TGeometryCheckTool> tool(New<TGeometryCheckTool>());
  struct Case {
    std::string text;
    TEntity* layer;
  };
  ElementPtr<TElement> plain(New<TElement>());
  // A layer is found by its path, with or without the leading WORLD, or by its handle written as a
  // decimal number, with spaces around it allowed. A number made from the pointer must find
  // nothing, and neither must the handle of an element that is no entity.
  const std::vector<Case> cases{
      {"ObjectModel.L", layer.get()},
      {"WORLD.ObjectModel.L", layer.get()},
      {"ObjectModel.FINDELEMENTBYNAME(L)", layer.get()},
      {IntToStr(layer->Handle()), layer.get()},
      {" " + IntToStr(layer->Handle()) + " ", layer.get()},
      {IntToStr(plain->Handle()), nullptr},  // a live element, but no entity
      {IntToStr(reinterpret_cast<intptr_t>(layer.get()) & 0x7fffffff), nullptr},
      {"0", nullptr},
      {"-5", nullptr},
      {"ObjectModel.NoSuchLayer", nullptr},
      {"ObjectModel.L.(", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    // Clearing the layer first keeps a failed lookup from passing, or a good one from seeming to
    // work, on the layer left by the row before.
    tool->SetLayer(nullptr);
    tool->SetLayerName(c.text);
    EXPECT_EQ(tool->GetLayer(), c.layer) << "'" << c.text << "'";
    EXPECT_EQ(tool->Error, c.layer ? 0 : 1) << "'" << c.text << "'";
  }
  // The handle has to be read while the element is alive; the lookup after the reset then uses a
  // number that once was valid.
  const THandle gone = plain->Handle();
  plain.reset();
  EXPECT_EQ(tool->FindLayer(IntToStr(gone)), nullptr) << "a freed element's reference";
  // The fixture holds `layer`, so it is taken out of the world's model again before teardown.
  World->GetObjectModel()->RemoveElement(layer.get());
}

TEST_F(Checks, ClearNoValidLinesFromALineScript) {
  LineElement({{1, 1}}, nullptr, "bad");
  LineElement({{1, 1}, {2, 2}}, nullptr, "good");
  // The script sets no input, so the tool works on the active element, which here is `layer`.
  const std::vector<std::string> result = RunScript({"ACTIVEELEMENT.TClearNoValidLines('TRUE')"});
  EXPECT_EQ(Names(layer.get()), (std::vector<std::string>{"good"}));
  EXPECT_TRUE(user->Texts().empty()) << "WithoutPrompt by position";
  EXPECT_EQ(result, (std::vector<std::string>{""}));
}

}  // namespace
}  // namespace ulmar::test
