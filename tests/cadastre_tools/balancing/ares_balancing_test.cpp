/*
 * Runs the balancing tool over the groups of the fixture's model and a separate layer of areas,
 * then reads the result in two places: the values written on the rings and the named lists in the
 * tool's output. A test builds its groups and areas and sets any option on the tool before Run. An
 * area belongs to a group by its reference point, even where its ring reaches outside.
 */
#include "cadastre_tools/balancing/ares_balancing.h"

#include <gtest/gtest.h>

#include "balancing_fixture.h"

namespace ulmar::test {
namespace {

class AresBalancingTest : public BalancingTest {
protected:
  void SetUp() override {
    BalancingTest::SetUp();
    layer = New<TRectEntity>();
    tool.reset(New<TVyrovnani_SKP_ARES>());
  }
  // The tool was handed the layer, so it is let go first; the layer is a raw pointer and has to be
  // freed by hand.
  void TearDown() override {
    tool.reset();
    layer->Free();
    BalancingTest::TearDown();
  }
  // An area of the layer with its reference point in its middle.
  TAreaElement* Ares(double x1, double y1, double x2, double y2) {
    TAreaElement* ring = RectangleRing(x1, y1, x2, y2);
    auto* holder = New<TPropertyGeometryElement>();
    holder->AddGeometry(ring);
    ring->SetAbsRefX((x1 + x2) / 2);
    ring->SetAbsRefY((y1 + y2) / 2);
    layer->AddAndUpdateRect(holder);
    // The ring is returned, not its holder, because FixedArea is read from the ring and the lists
    // are searched for it.
    return ring;
  }
  void Run() {
    tool->SetInput(model);
    tool->SetAres(layer);
    tool->DoIt();
  }
  TRectEntity* layer = nullptr;
  ElementPtr<TVyrovnani_SKP_ARES> tool;
};

TEST_F(AresBalancingTest, BalancesTheAreasWhosePointLiesInTheGroup) {
  Tgis_SkupinaParcel* g = Group(1, 1.0, SquareRing(0, 0, 100));
  TAreaElement* south = Ares(0, 0, 100, 50);
  TAreaElement* north = Ares(0, 50, 100, 100);
  TAreaElement* outside = Ares(500, 0, 600, 100);
  // Its point lies in the group, and it reaches out of it: the group gets only the share of
  // what it covers.
  Tgis_SkupinaParcel* wider = Group(2, 0.3, SquareRing(0, 200, 100));
  TAreaElement* half_in = Ares(0, 210, 100, 320);
  Tgis_SkupinaParcel* empty = Group(3, 1.0, SquareRing(1000, 0, 100));
  Tgis_SkupinaParcel* unnumbered = Group(0, 1.0, SquareRing(2000, 0, 100));
  Run();
  EXPECT_DOUBLE_EQ(south->FixedArea, 0.5);
  EXPECT_DOUBLE_EQ(north->FixedArea, 0.5);
  EXPECT_EQ(south->FixedAreaIndex, g->KVAL_P);
  // The whole ring is 1.1 ha and the group has 0.3 ha for its 1 ha drawn: 1.1 x 0.3 = 0.33. Only y
  // 210 to 300 lies inside, 0.9 ha, so the group is listed as partly covered.
  EXPECT_DOUBLE_EQ(half_in->FixedArea, 0.33);
  EXPECT_TRUE(Listed(tool.get(), "Část SKP", wider));
  EXPECT_FALSE(Listed(tool.get(), "Část SKP", g));
  EXPECT_TRUE(Listed(tool.get(), "Neošetřené plochy", outside));
  EXPECT_FALSE(Listed(tool.get(), "Neošetřené plochy", south));
  EXPECT_TRUE(Listed(tool.get(), "CHybí AREs", empty));
  // This group has no area either, but its number is 0 and it is not reported.
  EXPECT_FALSE(Listed(tool.get(), "CHybí AREs", unnumbered));
  EXPECT_FALSE(Listed(tool.get(), "Post Error", g));
  EXPECT_NE(tool->FindNamedChild<TRectEntityQTree>("ARES QT"), nullptr);
  EXPECT_EQ(Listed(tool.get(), "Solved", south), false) << "the working list is gone";
}

TEST_F(AresBalancingTest, AnAreaInTwoGroupsIsBalancedInBoth) {
  Tgis_SkupinaParcel* west = Group(1, 2.0, SquareRing(0, 0, 100));
  Tgis_SkupinaParcel* east = Group(2, 1.0, RectangleRing(50, 0, 150, 100));
  // The point (55, 50) lies in the overlap, x 50 to 100. At the west group's 2 ha per hectare
  // drawn the ring would get 0.08, at the east group's 1 ha it gets 0.04.
  TAreaElement* shared = Ares(45, 40, 65, 60);
  Run();
  EXPECT_TRUE(Listed(tool.get(), "Část SKP", west));
  EXPECT_TRUE(Listed(tool.get(), "Část SKP", east));
  EXPECT_DOUBLE_EQ(shared->FixedArea, 0.04) << "the last group's share of 400 m2";
  EXPECT_FALSE(Listed(tool.get(), "Neošetřené plochy", shared));
}

TEST_F(AresBalancingTest, AGroupWhoseShareCannotBeCountedInStepsIsAPostError) {
  // 10000 ha in steps of 1e-12 ha are more steps than are counted: nothing is given out.
  tool->aDigit = -12;
  Tgis_SkupinaParcel* big = Group(1, 10000, SquareRing(0, 0, 100));
  TAreaElement* south = Ares(0, 0, 100, 50);
  TAreaElement* north = Ares(0, 50, 100, 100);
  // The same areas in steps of 0.01 ha add up: no error.
  Tgis_SkupinaParcel* fine = Group(2, 1, SquareRing(200, 0, 100));
  Ares(200, 0, 300, 100);
  // One run takes both groups at the same aDigit: 10000 ha make 1e16 steps, 1 ha makes 1e12. The
  // first group's failure must not put the second on the list.
  Run();
  EXPECT_DOUBLE_EQ(south->FixedArea + north->FixedArea, 0);
  auto* root = dynamic_cast<TEntity*>(tool->GetOutput());
  auto* errors = root ? root->FindNamedChild<TEntity>("Post Error") : nullptr;
  ASSERT_NE(errors, nullptr);
  ASSERT_EQ(errors->ElementsCount(), 1);
  // An entry carries the area in its name, the group as child 0 and the group's areas together as
  // child 1.
  auto* entry = dynamic_cast<TEntity*>(errors->Get(0));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->GetName(), "10000") << "the area not given out";
  EXPECT_EQ(entry->IndexOf(big), 0);
  auto* all = ElementAs<TMultiAreaElement>(entry->Get(1));
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(all->ElementsCount(), 2);
  EXPECT_EQ(all->IndexOf(south), 0);
  EXPECT_FALSE(Listed(tool.get(), "Post Error", fine));
}

TEST_F(AresBalancingTest, WithoutAnAreaLayerOnlyNamesTheMissingLayer) {
  Group(1, 1.0, SquareRing(0, 0, 100));
  tool->SetInput(model);
  // Run would set the layer, so DoIt is called directly. The tool then holds an empty element
  // whose name is the message, and no quadtree is built.
  tool->DoIt();
  ASSERT_NE(tool->GetAres(), nullptr);
  EXPECT_EQ(tool->GetAres()->GetName(), "CHybí AREs");
  EXPECT_EQ(tool->GetAres()->ElementsCount(), 0);
  EXPECT_EQ(tool->FindNamedChild<TRectEntityQTree>("ARES QT"), nullptr);
}

}  // namespace
}  // namespace ulmar::test
