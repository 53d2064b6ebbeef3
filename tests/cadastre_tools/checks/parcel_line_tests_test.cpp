/*
 * Checks two tools that judge a single line and report through Result. The first is false when the
 * line is a group border: the parts on its sides belong to different groups, or only one side has
 * a part. The second is false for a line carried by the parcel layer. The strip fixture supplies
 * neighbouring parts and the lines between them.
 */
#include "cadastre_tools/checks/parcel_line_tests.h"

#include <gtest/gtest.h>

#include "exchange/sister/fenra_elements.h"
#include "strip_fixture.h"

namespace ulmar::test {
namespace {

class ParcelLineTest : public StripTest {
protected:
  // The tests call this repeatedly on one tool, so each verdict has to come from the current input
  // and not from the run before.
  template <class Tool>
  static bool Judge(Tool& tool, TElement* input) {
    tool.SetInput(input);
    tool.DoIt();
    return tool.Result;
  }
};

TEST_F(ParcelLineTest, AGroupBorderSeparatesPartsOfTwoGroups) {
  Strip({10, 10, 10}, {1, 1, 2}, 10);
  ElementPtr<THraniceSKPTestTool> tool(New<THraniceSKPTestTool>());
  EXPECT_FALSE(Judge(*tool, verticals[0])) << "a part on one side only";
  EXPECT_TRUE(Judge(*tool, verticals[1])) << "two parts of one group";
  EXPECT_FALSE(Judge(*tool, verticals[2])) << "parts of two groups";
  EXPECT_TRUE(Judge(*tool, Line(50, 0, 50, 10))) << "no part";
  EXPECT_TRUE(Judge(*tool, keep)) << "no line";
  // With UseParZar set, unmarked parts are ignored. While only one neighbour is marked, the inner
  // line looks like an outer edge; marking the other restores the earlier verdict.
  parts[1]->ParZar = true;
  tool->UseParZar = true;
  EXPECT_FALSE(Judge(*tool, verticals[1])) << "only one part counts";
  parts[0]->ParZar = true;
  EXPECT_TRUE(Judge(*tool, verticals[1]));
}

TEST_F(ParcelLineTest, TheSameGroupNumberInAnotherTerritoryIsAnotherGroup) {
  Strip({10, 10}, {1, 1}, 10);
  ElementPtr<THraniceSKPTestTool> tool(New<THraniceSKPTestTool>());
  // Confirms that the line is no border before the move, so the later change can only come from
  // the other territory.
  ASSERT_TRUE(Judge(*tool, verticals[1]));
  Tgis_Katastr* other = model->CreateKatastrCislo(2);
  Tgis_Parcela* moved = parts[1]->GetParcela();
  moved->SetKatastr(other);
  moved->SetSkupinaParcel(other->CreateSkupinaParcelCislo(1));
  // The numbers still agree after the move, so a comparison by number alone would wrongly see one
  // group.
  ASSERT_EQ(parts[1]->GetSKUPAR_CIS(), parts[0]->GetSKUPAR_CIS());
  EXPECT_FALSE(Judge(*tool, verticals[1]));
}

TEST_F(ParcelLineTest, TheRingOfAHoleCountsForTheAreaWithTheHole) {
  Strip({10}, {1}, 10);
  // The ring runs from (2, 2) round a 2 m square and back to its start; RecalculateRect follows
  // once the last point is in.
  TPolyLineElement* ring = Line(2, 2, 2, 4);
  ring->AddXY(4, 4);
  ring->AddXY(4, 2);
  ring->AddXY(2, 2);
  ring->RecalculateRect();
  auto* hole = New<TPolyLineAreaElement>();
  hole->AddPolyLine(ring, true);
  ElementAs<TAreaElement>(parts[0]->GetGeometry())->AddHole(hole);
  ElementPtr<THraniceSKPTestTool> tool(New<THraniceSKPTestTool>());
  // No part lies inside the hole, so just one side counts. If the ring were not seen as a border
  // of the part, the line would have no part at all and the verdict would be true.
  EXPECT_FALSE(Judge(*tool, ring)) << "the part with the hole only";
}

TEST_F(ParcelLineTest, ALineOfTheParcelLayerIsNoOtherLine) {
  TPolyLineElement* line = Line(0, 0, 0, 10);
  ElementPtr<TPolyLineISFromPARTool> tool(New<TPolyLineISFromPARTool>());
  EXPECT_TRUE(Judge(*tool, line)) << "no sister-format line";
  auto* layer = New<TRectEntity>();
  keep->AddElement(layer);
  layer->SetName("LIN_ZAK");
  auto* carrier = New<TFenraLineElement>();
  carrier->AddGeometry(line);
  layer->AddElement(carrier);
  EXPECT_TRUE(Judge(*tool, line)) << "another layer";
  // Only the layer's name changes between the two calls, so it is the name that decides.
  layer->SetName("LIN_PAR");
  EXPECT_FALSE(Judge(*tool, line));
}

}  // namespace
}  // namespace ulmar::test
