/*
 * Checks which territory, parcel group, parcel and part the selector answers for a point. The
 * fixture builds a small model of squares and hands it to the selector; Select() sets the point,
 * runs the tool, and the cases read the four answers back. The selector keeps its answers between
 * runs, so an earlier point can influence a later one, which some cases rely on and the table of
 * points has to cancel. The last two cases cover how a selector finds its model in the world and
 * how the forest builder supplies one.
 */
#include "cadastre_tools/selector/parcel_model_selector.h"

#include <gtest/gtest.h>

#include "cadastre_tools_test.h"
#include "forest_tools/builders/forest_builders.h"
#include "support/square_areas.h"

namespace ulmar::test {
namespace {

// Territory 1 (0..100 square, its own outline) holds group 1 with an outline over the west
// half and one parcel 1 whose part covers only (0..25)^2, and group 2 without an outline,
// whose parcel 2 has a part at (50..100, 0..50) and whose own part list holds a part of no
// parcel at (50..100, 50..75). Territory 2 (200..300) has no groups: parcel 7 with a part.
class ParcelSelectorTest : public CadastreToolsTest {
protected:
  void SetUp() override {
    CadastreToolsTest::SetUp();
    model = New<Tgis_ParcelModel>();
    Tgis_Katastr* one = model->CreateKatastrCislo(1);
    one->AddGeometry(SquareRing(0, 0, 100));
    west = one->CreateSkupinaParcelCislo(1);
    west->AddGeometry(WestHalf());
    west_part = one->CreateParcelaCislo(1, 0, west)->CreateParCast();
    west_part->AddGeometry(SquareRing(0, 0, 25));
    east = one->CreateSkupinaParcelCislo(2);
    east_parcel = one->CreateParcelaCislo(2, 0, east);
    east_part = east_parcel->CreateParCast();
    east_part->AddGeometry(SquareRing(50, 0, 50));
    loose_part = New<Tgis_ParcelaCast>();
    // RectangleRing takes two opposite corners, SquareRing a corner and a side: this ring spans
    // 50..100 by 50..75, while SquareRing(50, 0, 50) above spans 50..100 by 0..50, so the two
    // parts of the group only touch.
    loose_part->AddGeometry(RectangleRing(50, 50, 100, 75));
    east->SetNextParCast(loose_part);
    Tgis_Katastr* two = model->CreateKatastrCislo(2);
    no_group_part = two->CreateParcelaCislo(7, 0, nullptr)->CreateParCast();
    no_group_part->AddGeometry(SquareRing(200, 0, 100));
    model->UpdateAll();
    selector.reset(New<TParcelModelSelector>());
    // The model is handed over directly, so most cases need no world; only the search for a model
    // creates one.
    selector->SetParcelModel(model);
  }
  void TearDown() override {
    // The selector goes first because it was given the model, which is freed by hand on the next
    // line.
    selector.reset();
    model->Free();
    CadastreToolsTest::TearDown();
  }
  static TAreaElement* WestHalf() { return RectangleRing(0, 0, 50, 100); }
  void Select(double x, double y) {
    selector->X = x;
    selector->Y = y;
    selector->DoIt();
  }

public:  // the cases name them as members
  // A TEST_F body belongs to a class derived from this one, where the address of a protected
  // member may not be taken through the base name; &ParcelSelectorTest::west in the table compiles
  // only because these are public.
  Tgis_ParcelModel* model = nullptr;
  Tgis_SkupinaParcel* west = nullptr;
  Tgis_SkupinaParcel* east = nullptr;
  Tgis_Parcela* east_parcel = nullptr;
  Tgis_ParcelaCast* west_part = nullptr;
  Tgis_ParcelaCast* east_part = nullptr;
  Tgis_ParcelaCast* loose_part = nullptr;
  Tgis_ParcelaCast* no_group_part = nullptr;
  ElementPtr<TParcelModelSelector> selector;
};

TEST_F(ParcelSelectorTest, AnswersTheFourLevelsUnderAPoint) {
  struct Case {
    const char* what;
    double x, y;
    bool by_parcels;
    int territory;  // 0 for none
    // A pointer to a fixture field, read through this->* when the case is checked; nullptr means
    // that no group is expected.
    Tgis_SkupinaParcel* ParcelSelectorTest::*group;
    Tgis_ParcelaCast* ParcelSelectorTest::*part;
    // May be true only together with a part, because the check then calls part->GetParcela(). The
    // point in territory 2 hits a part of parcel 7 and still expects no parcel.
    bool with_parcel;
  };
  const Case cases[] = {
      {"group by its outline alone", 40, 40, false, 1, &ParcelSelectorTest::west, nullptr, false},
      {"group by its parcels: outline not enough", 40, 40, true, 1, nullptr, nullptr, false},
      {"group by its parcels: part under point", 10, 10, true, 1, &ParcelSelectorTest::west,
       &ParcelSelectorTest::west_part, true},
      {"group without outline through its parcel", 75, 25, false, 1, &ParcelSelectorTest::east,
       &ParcelSelectorTest::east_part, true},
      {"part of the group's own list has no parcel", 75, 60, false, 1, &ParcelSelectorTest::east,
       &ParcelSelectorTest::loose_part, false},
      {"in the territory but in no group", 75, 90, false, 1, nullptr, nullptr, false},
      {"territory without groups gives the part only", 250, 50, false, 2, nullptr,
       &ParcelSelectorTest::no_group_part, false},
      {"outside everything", 500, 500, false, 0, nullptr, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    selector->SelectByParcely = c.by_parcels;
    // A run inside the last group keeps that group, so it is cleared to make each case
    // independent. The first two cases share the point (40, 40): west left over from the first
    // could hide that the second should find no group.
    selector->SetActualSkupinaParcel(nullptr);
    Select(c.x, c.y);
    ASSERT_EQ(selector->GetActualKatastr() ? selector->GetActualKatastr()->GetCislo() : 0,
              c.territory);
    EXPECT_EQ(selector->GetActualSkupinaParcel(), c.group ? this->*c.group : nullptr);
    Tgis_ParcelaCast* part = c.part ? this->*c.part : nullptr;
    EXPECT_EQ(selector->GetActualParCast(), part);
    EXPECT_EQ(selector->GetActualParcela(), c.with_parcel ? part->GetParcela() : nullptr);
  }
}

TEST_F(ParcelSelectorTest, ARunInsideTheLastGroupKeepsItAndRecomputesTheParcel) {
  Select(75, 25);
  ASSERT_EQ(selector->GetActualParCast(), east_part);
  // The territory answer is no longer searched: a stale one stays.
  selector->SetActualKatastr(nullptr);
  // The point has left east_part but is still inside east through loose_part at y 50..75. The
  // group is therefore kept, while the part is searched again and the parcel becomes null.
  Select(75, 60);
  EXPECT_EQ(selector->GetActualSkupinaParcel(), east);
  EXPECT_EQ(selector->GetActualKatastr(), nullptr);
  EXPECT_EQ(selector->GetActualParCast(), loose_part);
  EXPECT_EQ(selector->GetActualParcela(), nullptr);
}

TEST_F(ParcelSelectorTest, ABusyRunOnlyClearsParcelAndPart) {
  Select(75, 25);
  selector->SetBusy(true);
  // An idle selector would answer territory 2 and no_group_part here. While busy it keeps east
  // from the run before and leaves part and parcel empty, so no stale pair remains.
  Select(250, 50);
  EXPECT_EQ(selector->GetActualSkupinaParcel(), east);
  EXPECT_EQ(selector->GetActualParCast(), nullptr);
  EXPECT_EQ(selector->GetActualParcela(), nullptr);
  selector->SetBusy(false);
}

TEST_F(ParcelSelectorTest, FindsTheModelOfTheWorldsData) {
  CreateWorld();
  TObjectModel* objects = World->GetObjectModel();
  auto* data = New<TOwnerEntity>();
  data->SetName("Data");
  objects->AddElement(data);
  data->AddElement(model);
  ElementPtr<TParcelModelSelector> found(New<TParcelModelSelector>());
  EXPECT_EQ(found->GetParcelModel(), model);
  // The model is taken out before its owner is freed, because TearDown() still frees it through
  // the fixture's pointer.
  data->RemoveElement(model);
  objects->FreeElement(data);
  // A new search that finds nothing must replace the earlier answer with null, not keep the old
  // pointer.
  found->FindInput();
  EXPECT_EQ(found->GetParcelModel(), nullptr);
  found.reset();
  FreeWorld();
}

TEST_F(ParcelSelectorTest, TheForestBuilderMakesItByItsClassName) {
  ElementPtr<TCreateForestModel> builder(New<TCreateForestModel>());
  TTool* made = builder->GetPMSelector();
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->InheritsFrom(TParcelModelSelector::StaticClass()));
  EXPECT_EQ(builder->GetPMSelector(), made);
  // The builder is the selector's first owner, which is why the test does not hold it in an
  // ElementPtr of its own.
  EXPECT_EQ(made->GetOwnerEntity(0), builder.get());
}

}  // namespace
}  // namespace ulmar::test
