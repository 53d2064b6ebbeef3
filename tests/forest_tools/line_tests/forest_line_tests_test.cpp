/*
 * Judges a line by what borders or owns it, with one tool for stand borders, one for hatched and
 * harvest areas, and two for elements of the sister format. The tests build areas on a shared line
 * object, hand them to groups or layers, and read the tool's Result through Judge. Result is false
 * where the line counts as a border or its owner matches, and true where there is nothing to
 * judge.
 */
#include "forest_tools/line_tests/forest_line_tests.h"

#include "domain/forest/extra_elements.h"
#include "domain/forest/forest_model.h"
#include "exchange/sister/fenra_elements.h"
#include "forest_tools_test.h"
#include "geometry/shapes/line_chain.h"

namespace ulmar::test {
namespace {

class LineTestsTest : public ForestToolsTest {
protected:
  void SetUp() override {
    ForestToolsTest::SetUp();
    model = New<Tgis_ForestModel>();
    keep = New<TEntity>();
    line = Line();
  }
  void TearDown() override {
    keep->Free();
    model->Free();
    ForestToolsTest::TearDown();
  }
  // Lines made here have the same coordinates but are separate objects, each with its own
  // bordering areas. A test that needs a line without neighbours takes another one.
  TPolyLineElement* Line() {
    auto* l = New<TPolyLineElement>();
    l->AddXY(0, 0);
    l->AddXY(0, 10);
    l->RecalculateRect();
    keep->AddElement(l);
    return l;
  }
  // An area bordered by the line (one of the lines of its boundary).
  TPolyLineAreaElement* Area(TPolyLineElement* border) {
    auto* a = New<TPolyLineAreaElement>();
    a->AddPolyLine(border, true);
    keep->AddElement(a);
    return a;
  }
  Tgis_PorostniSkupina* Group(const char* porost, const char* skupina) {
    return model->CreateSkupina(1, 1, 1, "A", porost, skupina);
  }
  // The tool comes from the caller, so one tool can judge several times with its fields changed in
  // between; Result must be worked out anew by each DoIt.
  template <class Tool>
  bool Judge(Tool& tool, TElement* input) {
    tool.SetInput(input);
    tool.DoIt();
    return tool.Result;
  }
  Tgis_ForestModel* model = nullptr;
  TEntity* keep = nullptr;  // holds the lines and areas of a test
  TPolyLineElement* line = nullptr;
};

TEST_F(LineTestsTest, ABorderOfTwoStandsIsOneOfGroupsOfOneStandIsNot) {
  ElementPtr<TForestBorderTestTool> tool(New<TForestBorderTestTool>());
  EXPECT_TRUE(Judge(*tool, line)) << "no bordering area";
  EXPECT_TRUE(Judge(*tool, keep)) << "no line";
  Group("a", "1")->AddGeometry(Area(line));
  EXPECT_FALSE(Judge(*tool, line)) << "an outer line";
  // Both neighbours now belong to stand a, so the line only parts groups 1 and 2 inside it.
  Group("a", "2")->AddGeometry(Area(line));
  EXPECT_TRUE(Judge(*tool, line)) << "two groups of one stand";

  TPolyLineElement* other = Line();
  Group("a", "1")->AddGeometry(Area(other));
  Group("b", "1")->AddGeometry(Area(other));
  EXPECT_FALSE(Judge(*tool, other)) << "groups of two stands";
}

TEST_F(LineTestsTest, TheBorderOfAHoleIsJudgedThroughTheAreaHoldingIt) {
  // The outer ring gets a line of its own, leaving the shared line to border just the hole and the
  // enclave.
  TPolyLineAreaElement* outer = Area(Line());
  auto* hole = New<TPolyLineAreaElement>();
  hole->AddPolyLine(line, true);
  outer->AddHole(hole);
  // Only the outer area is given to a group. The hole has none, so its side of the line is known
  // only by going from the hole to the area around it.
  Group("a", "1")->AddGeometry(outer);
  Tgis_PorostniSkupina* enclave_group = Group("a", "2");
  TPolyLineAreaElement* enclave = Area(line);
  enclave_group->AddGeometry(enclave);
  ElementPtr<TForestBorderTestTool> tool(New<TForestBorderTestTool>());
  EXPECT_TRUE(Judge(*tool, line));
  // The enclave moves to another stand.
  enclave_group->Get_Porost()->GetItems()->RemoveElement(enclave_group);
  Group("b", "1")->AddGeometry(enclave);
  // Once off its stand's list the group is no longer freed with the model, so the test frees it.
  enclave_group->Free();
  EXPECT_FALSE(Judge(*tool, line));
}

TEST_F(LineTestsTest, AnUnknownClassNameIsSaidOnceAndTheDefaultServes) {
  Group("a", "1")->AddGeometry(Area(line));
  Group("a", "2")->AddGeometry(Area(line));
  ElementPtr<TForestBorderTestTool> tool(New<TForestBorderTestTool>());
  // The groups on both sides share stand a, so the true results below are those of the default
  // class, which judges by stand. The second call shows that the message is not repeated.
  tool->FrameClassName = "TNoSuchUnit";
  EXPECT_TRUE(Judge(*tool, line));
  EXPECT_TRUE(Judge(*tool, line));
  ASSERT_EQ(user->Texts().size(), 1u);
  EXPECT_EQ(user->Texts()[0], "ForestBorderTestTool: UnknownClass - TNoSuchUnit");
}

TEST_F(LineTestsTest, HatchedAndHarvestAreasAgreeOnlyInAllTheirKeys) {
  ElementPtr<TSRFBorderTestTool> tool(New<TSRFBorderTestTool>());
  EXPECT_TRUE(Judge(*tool, line)) << "no hatched area";
  auto* a = New<TSRFPlocha>();
  auto* b = New<TSRFPlocha>();
  keep->AddElement(a);
  keep->AddElement(b);
  a->SetGeometry(Area(line));
  EXPECT_FALSE(Judge(*tool, line)) << "one side only";
  b->SetGeometry(Area(line));
  EXPECT_TRUE(Judge(*tool, line));
  // The two areas agreed until now; one differing key is enough to make the line a border.
  b->Znacka = 3;
  EXPECT_FALSE(Judge(*tool, line));

  TPolyLineElement* other = Line();
  auto* h1 = New<TTEZPlocha>();
  auto* h2 = New<TTEZPlocha>();
  keep->AddElement(h1);
  keep->AddElement(h2);
  h1->SetGeometry(Area(other));
  h2->SetGeometry(Area(other));
  // The same tool now looks at harvest areas instead of hatched ones.
  tool->TEZ = true;
  h1->Set_Skupina(Group("a", "1"));
  h2->Set_Skupina(Group("a", "1"));
  EXPECT_TRUE(Judge(*tool, other));
  h2->Set_Skupina(Group("a", "2"));
  EXPECT_FALSE(Judge(*tool, other)) << "only the stand group differs";
}

TEST_F(LineTestsTest, SisterFormatOwnersDecideByLayerAndAccuracy) {
  auto* zak = New<TRectEntity>();
  zak->SetName("LIN_ZAK");
  keep->AddElement(zak);
  auto* hranice = New<TRectEntity>();
  hranice->SetName("HRANICE");
  keep->AddElement(hranice);
  auto* fenra = New<TFenraLineElement>();
  fenra->SetGeometry(line);
  fenra->Presnost = 3;
  hranice->AddElement(fenra);

  ElementPtr<TPolyLineISFromZAKTool> zak_tool(New<TPolyLineISFromZAKTool>());
  EXPECT_TRUE(Judge(*zak_tool, line));
  // The element stays in HRANICE as well, where the accuracy checks below still find it.
  zak->AddElement(fenra);
  EXPECT_FALSE(Judge(*zak_tool, line));

  ElementPtr<TPresnostTestTool> accuracy(New<TPresnostTestTool>());
  accuracy->LayerName = "HRANICE";
  EXPECT_TRUE(Judge(*accuracy, line)) << "an empty list";
  // The list now includes 3, the accuracy of the line's owner, so the result turns false.
  accuracy->SetPropertyStringByName("Values", "1, 3");
  EXPECT_EQ(accuracy->GetPropertyStringByName("Values"), "1, 3");
  EXPECT_FALSE(Judge(*accuracy, line));
  // The accuracy still matches, but the owner is in no layer of this name.
  accuracy->LayerName = "JINA";
  EXPECT_TRUE(Judge(*accuracy, line));
}

}  // namespace
}  // namespace ulmar::test
