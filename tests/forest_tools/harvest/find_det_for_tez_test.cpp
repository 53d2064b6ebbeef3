/*
 * Puts small harvest areas over a grid of stand groups and checks which group each one is given.
 * SetUp builds the model and fills det with its groups, Harvest places areas in tez, and Run works
 * over both layers. The answer is read from the area itself, so an area must be in tez before Run.
 */
#include "forest_tools/harvest/find_det_for_tez.h"

#include "domain/forest/extra_elements.h"
#include "forest_layers.h"
#include "forest_tools_test.h"

namespace ulmar::test {
namespace {

class FindDetTest : public ForestToolsTest {
protected:
  void SetUp() override {
    ForestToolsTest::SetUp();
    model = New<Tgis_ForestModel>();
    det = New<TRectEntity>();
    tez = New<TRectEntity>();
    BuildForest(model, GridPlan(2, 100), det);
  }
  void TearDown() override {
    tez->Free();
    det->Free();
    model->Free();
    ForestToolsTest::TearDown();
  }
  // The point is the middle of a 2 x 2 square: Harvest(50, 50) covers 49 to 51 both ways.
  TTEZPlocha* Harvest(double x, double y) {
    auto* area = New<TTEZPlocha>();
    area->SetGeometry(SquareRing(x - 1, y - 1, 2));
    tez->AddElement(area);
    return area;
  }
  // Each run makes a new tool, so a rerun can know earlier assignments only from the areas.
  void Run() {
    ElementPtr<TFindDETforTEZ> tool(New<TFindDETforTEZ>());
    tool->SetNoProgress(true);
    tool->SetDET(det);
    tool->SetTEZ(tez);
    tool->DoIt();
  }
  Tgis_ForestModel* model = nullptr;
  TRectEntity* det = nullptr;
  TRectEntity* tez = nullptr;
};

TEST_F(FindDetTest, AnAreaGoesToTheGroupWhoseGeometryHoldsItNotToAnOverlappingRectangle) {
  ASSERT_EQ(det->ElementsCount(), 5);
  TTEZPlocha* in_enclave = Harvest(50, 50);  // also inside the outer group's rectangle
  // 9 to 11 lies in cell 0 but clear of its hole at 30 to 70, hence compartment 1.
  TTEZPlocha* in_outer = Harvest(10, 10);
  TTEZPlocha* outside = Harvest(500, 500);
  tez->AddElement(New<TSRFPlocha>());  // counted, never assigned
  Run();
  ASSERT_NE(in_enclave->Get_Skupina(), nullptr);
  EXPECT_EQ(in_enclave->Get_Skupina()->Get_Oddeleni()->Cislo, 99);
  ASSERT_NE(in_outer->Get_Skupina(), nullptr);
  EXPECT_EQ(in_outer->Get_Skupina()->Get_Oddeleni()->Cislo, 1);
  EXPECT_EQ(outside->Get_Skupina(), nullptr);
}

TEST_F(FindDetTest, AnAreaOutsideEveryGroupKeepsItsGroupAndARerunKeepsTheAssignment) {
  TTEZPlocha* area = Harvest(150, 150);
  Run();
  Tgis_PorostniSkupina* group = area->Get_Skupina();
  ASSERT_NE(group, nullptr);
  Run();
  EXPECT_EQ(area->Get_Skupina(), group);
  // The grid ends at 200, so no group holds the new square.
  area->SetGeometry(SquareRing(900, 900, 2));
  Run();
  EXPECT_EQ(area->Get_Skupina(), group);
}

TEST_F(FindDetTest, AMissingLayerIsSaidAndNothingIsAssigned) {
  ElementPtr<TFindDETforTEZ> tool(New<TFindDETforTEZ>());
  tool->SetTEZ(tez);
  tool->DoIt();
  ASSERT_FALSE(user->Texts().empty());
  EXPECT_EQ(user->Texts().back(), "Chybí jedna z vrstev DET nebo TEZ");
}

}  // namespace
}  // namespace ulmar::test
