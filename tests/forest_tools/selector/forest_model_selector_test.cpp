#include "forest_tools/selector/forest_model_selector.h"

#include <functional>
#include <random>

#include "domain/forest/extra_elements.h"
#include "domain/forest/forest_unit_selector.h"
#include "forest_layers.h"
#include "forest_tools_test.h"
#include "script/tools/element_tools.h"

namespace ulmar::test {
namespace {

class SelectorTest : public ForestToolsTest {
protected:
  void SetUp() override {
    ForestToolsTest::SetUp();
    model = New<Tgis_ForestModel>();
    selector = New<TForestModelSelector>();
    selector->SetForestModel(model);
    selector->SetFrameClassName("Tgis_PorostniSkupina");
    selector->SetReferenceFrameClassName("Tgis_Porost");
  }
  void TearDown() override {
    selector->Free();
    model->Free();
    ForestToolsTest::TearDown();
  }
  Tgis_ForestUnit* At(double x, double y) {
    selector->X = x;
    selector->Y = y;
    selector->DoIt();
    return selector->GetActualFrame();
  }
  Tgis_ForestModel* model = nullptr;
  TForestModelSelector* selector = nullptr;
};

// The group whose square holds the point and whose hole does not, by the records alone.
int BruteForce(const std::vector<AreaRecord>& records, double x, double y) {
  for (size_t i = 0; i < records.size(); ++i) {
    const AreaRecord& r = records[i];
    const bool in = x > r.x && x < r.x + r.side && y > r.y && y < r.y + r.side;
    const bool in_hole = r.hole_side > 0 && x > r.hole_x && x < r.hole_x + r.hole_side &&
                         y > r.hole_y && y < r.hole_y + r.hole_side;
    if (in && !in_hole) return static_cast<int>(i);
  }
  return -1;
}

TEST_F(SelectorTest, FindsTheGroupUnderRandomPointsAsABruteForceSearch) {
  const std::vector<AreaRecord> records = GridPlan(20, 100);
  BuildForest(model, records);
  std::mt19937 random(67);
  std::uniform_real_distribution<double> coordinate(-50, 2050);
  int found = 0;
  for (int i = 0; i < 10000; ++i) {
    const double x = coordinate(random), y = coordinate(random);
    const int expected = BruteForce(records, x, y);
    Tgis_ForestUnit* unit = At(x, y);
    if (expected < 0) {
      ASSERT_EQ(unit, nullptr) << x << " " << y;
      continue;
    }
    ASSERT_NE(unit, nullptr) << x << " " << y;
    const AreaRecord& r = records[expected];
    auto* group = dynamic_cast<Tgis_PorostniSkupina*>(unit);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Get_Oddeleni()->Cislo, r.oddeleni) << x << " " << y;
    EXPECT_EQ(group->Get_LHC()->Cislo, r.lhc);
    EXPECT_EQ(group->Get_Porost()->GetName(), r.porost);
    EXPECT_EQ(selector->GetActualReferenceFrame(), group->Get_Porost());
    ++found;
  }
  EXPECT_GT(found, 9000);
}

TEST_F(SelectorTest, AnEnclaveInAHoleIsFoundAndTheHoleIsNotTheOuterGroup) {
  BuildForest(model, GridPlan(2, 100));
  Tgis_ForestUnit* enclave = At(50, 50);
  ASSERT_NE(enclave, nullptr);
  EXPECT_EQ(enclave->Get_Oddeleni()->Cislo, 99);
  Tgis_ForestUnit* outer = At(10, 10);
  ASSERT_NE(outer, nullptr);
  EXPECT_EQ(outer->Get_Oddeleni()->Cislo, 1);
}

TEST_F(SelectorTest, APointOutsideEveryUnitClearsBothAnswersAndLeavesTheLevels) {
  BuildForest(model, GridPlan(2, 100));
  Tgis_LHC* lhc = static_cast<Tgis_LHC*>(model->Get(0));
  selector->SetActualLHC(lhc);
  ASSERT_NE(At(150, 150), nullptr);
  EXPECT_EQ(At(500, 500), nullptr);
  EXPECT_EQ(selector->GetActualReferenceFrame(), nullptr);
  EXPECT_EQ(selector->GetActualLHC(), lhc);
}

TEST_F(SelectorTest, TheClassNamesReadBackEmptyAndUnknownNamesLeaveTheToolIdle) {
  EXPECT_EQ(selector->GetPropertyStringByName("FrameClassName"), "");
  EXPECT_EQ(selector->GetFrameClass(), Tgis_PorostniSkupina::StaticClass());
  BuildForest(model, GridPlan(2, 100));
  selector->SetPropertyStringByName("FrameClassName", "TNoSuchClass");
  EXPECT_EQ(selector->GetFrameClass(), nullptr);
  EXPECT_EQ(At(150, 150), nullptr);
}

TEST_F(SelectorTest, WritingALevelClearsTheLevelsBelow) {
  BuildForest(model, GridPlan(2, 100));
  auto* group = dynamic_cast<Tgis_PorostniSkupina*>(At(150, 150));
  ASSERT_NE(group, nullptr);
  selector->SetActualPorost(group->Get_Porost());
  selector->SetActualSkupina(group);
  selector->SetActualDilec(group->Get_Dilec());
  EXPECT_EQ(selector->GetActualPorost(), nullptr);
  EXPECT_EQ(selector->GetActualSkupina(), nullptr);
  EXPECT_EQ(selector->GetActualDilec(), group->Get_Dilec());
}

TEST_F(SelectorTest, AFreedAnswerIsNoAnswerAndANewSearchRuns) {
  BuildForest(model, GridPlan(2, 100));
  Tgis_ForestUnit* group = At(150, 150);
  ASSERT_NE(group, nullptr);
  model->FreeAll();
  EXPECT_EQ(selector->GetActualFrame(), nullptr);
  EXPECT_EQ(At(150, 150), nullptr);
}

// A stand-group level whose first sibling is a unit without items: the later siblings are
// still searched.
TEST_F(SelectorTest, AChildWithoutItemsDoesNotEndTheSearchOfItsLevel) {
  BuildForest(model, GridPlan(2, 100));
  // A compartment holding first a hatched area (no items unit), then its sub-compartments.
  auto* odd = static_cast<Tgis_Oddeleni*>(
      static_cast<Tgis_LS*>(static_cast<Tgis_LHC*>(model->Get(0))->GetItems()->Get(0))
          ->GetItems()
          ->Get(0));
  auto* plain = New<TSRFPlocha>();
  plain->SetGeometry(SquareRing(0, 0, 2000));
  odd->GetItems()->InsertElement(0, plain);
  Tgis_ForestUnit* group = At(150, 50);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->Get_Porost()->GetName(), "b");
}

// Many queries make the selector index the model; an edit of the model afterwards is seen
// all the same.
TEST_F(SelectorTest, AnEditedModelIsSearchedAsItIsNow) {
  BuildForest(model, GridPlan(4, 100));
  for (int i = 0; i < 100; ++i) ASSERT_NE(At(10 + i * 3.5, 50), nullptr);
  Tgis_ForestUnit* group = At(150, 150);
  ASSERT_NE(group, nullptr);
  group->Free();
  EXPECT_EQ(At(150, 150), nullptr) << "a freed group";
  Tgis_PorostniSkupina* added = model->CreateSkupina(1, 1, 7, "B", "c", "5");
  added->AddGeometry(SquareRing(100, 100, 100));
  model->SetUpdateAll(true);
  EXPECT_EQ(At(150, 150), added) << "a group added since";
  EXPECT_EQ(At(150, 160), added);
  // A group moved to another stand is found there, with that stand as its reference.
  Tgis_ForestUnit* moved = At(350, 350);
  ASSERT_NE(moved, nullptr);
  Tgis_Porost* stand = model->CreatePorost(1, 1, 8, "C", "d");
  moved->Set_Porost(stand);
  model->SetUpdateAll(true);
  ASSERT_NE(At(50, 50), moved);  // elsewhere first: a query inside the last answer keeps it
  EXPECT_EQ(At(350, 351), moved);
  EXPECT_EQ(selector->GetActualReferenceFrame(), stand);
}

// A shape's points and rectangle change without any list changing: an indexed selector
// still reads them as they are now, for the unit found last too.
TEST_F(SelectorTest, AShapeEditedInPlaceIsSearchedAsItIsNow) {
  BuildForest(model, GridPlan(4, 100));
  for (int i = 0; i < 100; ++i) ASSERT_NE(At(10 + i * 3.5, 50), nullptr);
  Tgis_ForestUnit* group = At(250, 250);
  ASSERT_NE(group, nullptr);
  auto* shape = dynamic_cast<TAreaElement*>(group->GetGeometry());
  ASSERT_NE(shape, nullptr);
  // The square 200..300 shrunk to its lower left quarter.
  auto shrink = [&](double side) {
    for (int i = 0; i < shape->GetCoordsCount(); ++i) {
      TCoordinate* c = shape->GetCoordElement(i);
      c->SetX(c->GetX() > 200 ? 200 + side : 200);
      c->SetY(c->GetY() > 200 ? 200 + side : 200);
    }
    shape->RecalculateRect();
  };
  shrink(50);
  EXPECT_EQ(At(275, 275), nullptr) << "outside the shrunk square";
  EXPECT_EQ(At(225, 225), group);
  shrink(10);
  EXPECT_EQ(At(226, 226), nullptr) << "the unit found last no longer holds the point";
  EXPECT_EQ(At(205, 205), group);
}

// The index reads its copy of the shapes only while no point was written: an edit through
// each way a vertex or a rectangle is written in place is searched as it is now, before the
// index is made again and after.
TEST_F(SelectorTest, AnInPlaceEditThroughEachSetterIsSeen) {
  using Edit = std::function<void(TAreaElement*, TCoordinate*)>;
  // Vertices right of x = 200 pulled to 250, or above y = 200 to 250 (the rectangle stays).
  const Edit pull_x = [](TAreaElement*, TCoordinate* c) {
    if (c->GetX() > 200) c->SetX(250);
  };
  const struct {
    const char* name;
    Edit edit;
    TDoubleCoord gone, kept;
  } cases[] = {
      {"SetX", pull_x, {275, 250}, {225, 250}},
      {"SetY",
       [](TAreaElement*, TCoordinate* c) {
         if (c->GetY() > 200) c->SetY(250);
       },
       {250, 275},
       {250, 225}},
      {"the field",
       [](TAreaElement*, TCoordinate* c) {
         auto* p = static_cast<T2DCoordinate*>(c);
         if (p->X > 200) p->X -= 50;
       },
       {275, 250},
       {225, 250}},
      {"a script by name",
       [](TAreaElement*, TCoordinate* c) {
         if (c->GetX() <= 200) return;
         ElementPtr<TSetPropertyStringByName> set(New<TSetPropertyStringByName>());
         set->SetInput(c);
         set->PropertyName = "X";
         set->PropertyValue = "250";
         set->DoIt();
       },
       {275, 250},
       {225, 250}},
      // The rectangle moved off the ring: nothing of the square is hit.
      {"a move",
       [](TAreaElement* shape, TCoordinate* c) {
         if (c == shape->GetCoordElement(0)) shape->Move(1000, 0);
       },
       {250, 250},
       {250, 250}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    model->FreeAll();
    BuildForest(model, GridPlan(4, 100));
    // A search in another group each time: enough to have the index made. The edited group
    // is passed over.
    auto round_the_groups = [&] {
      for (int i = 0; i < 64; ++i)
        if (i % 16 != 10) {
          ASSERT_NE(At(50 + i % 4 * 100, 50 + i / 4 % 4 * 100), nullptr);
        }
    };
    round_the_groups();
    Tgis_ForestUnit* group = At(250, 250);
    ASSERT_NE(group, nullptr);
    auto* shape = dynamic_cast<TAreaElement*>(group->GetGeometry());
    ASSERT_NE(shape, nullptr);
    for (int i = 0; i < shape->GetCoordsCount(); ++i) c.edit(shape, shape->GetCoordElement(i));
    const bool moved = c.gone.X == c.kept.X && c.gone.Y == c.kept.Y;
    for (int round = 0; round < 2; ++round) {
      EXPECT_EQ(At(c.gone.X, c.gone.Y), nullptr) << "round " << round;
      EXPECT_NE(At(50, 50), nullptr);
      EXPECT_EQ(At(c.kept.X, c.kept.Y), moved ? nullptr : group) << "round " << round;
      round_the_groups();
    }
  }
}

TEST_F(SelectorTest, TheLoadersFindStandGroupsThroughTheSelector) {
  BuildForest(model, GridPlan(2, 100));
  Tgis_ForestUnit* unit =
      CurrentForestUnitSelector().Select(model, Tgis_PorostniSkupina::StaticClass(), 50, 50);
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->Get_Oddeleni()->Cislo, 99);
}

}  // namespace
}  // namespace ulmar::test
