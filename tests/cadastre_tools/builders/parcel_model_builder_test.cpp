/*
 * Feeds the parcel model builder small hand-made layer data and checks the resulting territories,
 * groups, parcels, parts and owners, along with the target layers and the error code. The fixture
 * tells the tool which area group stands for which kind of element and which property carries
 * which number. A test sets its further options first and then calls Build, because Build both
 * assembles the data and creates the model.
 */
#include "cadastre_tools/builders/parcel_model_builder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "cadastre_tools_test.h"
#include "exchange/sister/fenra_elements.h"
#include "geometry/shapes/poly_elements.h"
#include "model/values/property_elements.h"
#include "support/square_areas.h"

namespace ulmar::test {
namespace {

// The values only have to differ from each other: an area carries one of them in Druh, and SetUp
// gives the tool the same numbers to recognise its kind.
constexpr int kTerritory = 1, kGroup = 2, kParcel = 3;

// An area of a layer: its group (Druh) and attributes.
struct Area {
  int group;
  std::map<std::string, std::string> values;
  double x = 0;  // a 10 m square from (x, 0)
};

// Owns the model, the areas layer and the owners, while the tool only gets pointers to them. That
// is why a test can take the model away from the tool and give it back.
class ParcelBuilderTest : public CadastreToolsTest {
protected:
  void SetUp() override {
    CadastreToolsTest::SetUp();
    model = New<Tgis_ParcelModel>();
    layer = New<TAreaCollection>();
    owners = New<Tgis_Majitele>();
    tool.reset(New<TCreateParcelModel>());
    tool->SetNoProgress(true);
    tool->SetParcelModel(model);
    tool->SetAreasLayer(layer);
    tool->KatastrGroup = kTerritory;
    tool->SkupinaParcelGroup = kGroup;
    tool->ParcelaGroup = kParcel;
    tool->KatastrPropertyName = "KU";
    tool->SkupinaParcelPropertyName = "SKP";
    tool->ParcisPropertyName = "CIS";
    tool->ParpodPropertyName = "POD";
  }
  void TearDown() override {
    // The tool goes first, as it was given the three elements freed below.
    tool.reset();
    for (TElement* e : {static_cast<TElement*>(model), static_cast<TElement*>(layer),
                        static_cast<TElement*>(owners)})
      e->Free();
    CadastreToolsTest::TearDown();
  }
  // The data entity of a layer script with the areas and, unless `no_lines`, one line.
  void Build(const std::vector<Area>& records, bool no_lines = false) {
    // The tree is data, then the entities ARE and LIN, each with one collection inside. Nothing
    // here frees it after the hand-over to the tool, unlike the model, the layer and the owners.
    auto* data = New<TRectEntity>();
    auto* are = New<TRectEntity>();
    are->SetName("ARE");
    auto* collection = New<TAreaCollection>();
    for (const Area& r : records) {
      auto* area = New<TFenraAreaElement>();
      area->Druh = static_cast<int16_t>(r.group);
      // The area needs a property set of its own before the values are written by name below.
      area->SetProperties(New<TDynamicProperties>());
      area->SetGeometry(SquareRing(r.x, 0, 10));
      for (const auto& [name, value] : r.values) area->SetPropertyStringByName(name, value);
      collection->AddElement(area);
    }
    are->AddElement(collection);
    data->AddElement(are);
    // Leaving out LIN altogether, not just its line, is how a test provokes the error for missing
    // lines.
    if (!no_lines) {
      auto* lin = New<TRectEntity>();
      lin->SetName("LIN");
      auto* lines = New<TPolyLineCollection>();
      auto* line = New<TPropertyGeometryElement>();
      auto* poly = New<TPolyLineElement>();
      poly->AddXY(0, 0);
      poly->AddXY(5, 5);
      poly->RecalculateRect();
      line->SetGeometry(poly);
      lines->AddElement(line);
      lin->AddElement(lines);
      data->AddElement(lin);
    }
    tool->SetData(data);
    tool->CreateModel();
  }
  Tgis_Parcela* Parcel(int territory, int stem, int subdivision) {
    return ParcelOf(model, territory, stem, subdivision);
  }

  Tgis_ParcelModel* model = nullptr;
  TAreaCollection* layer = nullptr;
  Tgis_Majitele* owners = nullptr;
  ElementPtr<TCreateParcelModel> tool;
};

TEST(ParcelText, StemAndSubdivision) {
  struct Case {
    const char* text;
    int stem, subdivision;
  };
  // A leading star makes the stem negative, a letter after the digits is dropped, blanks around
  // the numbers do not matter, and a missing subdivision or a text without digits gives 0.
  for (const Case& c : {Case{"123/4", 123, 4}, Case{"123", 123, 0}, Case{"*123/2a", -123, 2},
                        Case{"123/", 123, 0}, Case{" 7 / 3 ", 7, 3}, Case{"abc", 0, 0}}) {
    // No case expects -1, so an output the function failed to write would show up.
    int32_t stem = -1, subdivision = -1;
    SplitParcelText(c.text, stem, subdivision);
    EXPECT_EQ(stem, c.stem) << c.text;
    EXPECT_EQ(subdivision, c.subdivision) << c.text;
  }
}

TEST_F(ParcelBuilderTest, TheKindCodeSignsTheStemAndSetsPkAndGp) {
  tool->PARSKUKNPropertyName = "KOD";
  // With this option the one property CIS carries both numbers, so "59/1" yields stem 59 and
  // subdivision 1 without a POD value.
  tool->ParcisPodInOne = true;
  Build({{kParcel, {{"KU", "9"}, {"CIS", "57"}, {"KOD", "4"}}, 0},
         {kParcel, {{"KU", "9"}, {"CIS", "58"}, {"KOD", "7"}}, 20},
         {kParcel, {{"KU", "9"}, {"CIS", "59/1"}, {"KOD", "2"}}, 40}});
  ASSERT_EQ(tool->Error, 0);
  struct Case {
    int stem, subdivision;
    bool pk, gp;
  };
  // Code 4 negates the stem and sets PK, code 7 keeps the stem positive and sets both PK and GP,
  // and code 2 sets neither. The lookup uses the signed stem, so parcel 57 is found as -57.
  for (const Case& c :
       {Case{-57, 0, true, false}, Case{58, 0, true, true}, Case{59, 1, false, false}}) {
    Tgis_Parcela* parcel = Parcel(9, c.stem, c.subdivision);
    ASSERT_NE(parcel, nullptr) << c.stem;
    EXPECT_EQ(parcel->PK, c.pk) << c.stem;
    EXPECT_EQ(parcel->GetPart(0)->GP, c.gp) << c.stem;
    EXPECT_TRUE(parcel->GetPart(0)->ParZar);
  }
}

TEST_F(ParcelBuilderTest, PartAreasAddUpUnlessEqualToTheSum) {
  // Maps the layer's property VYM to the field Vymera; the areas of the parts reach the parcel
  // through this entry.
  tool->GetTransferModel()->AddNameString("VYM", "Vymera");
  Build({{kParcel, {{"KU", "1"}, {"CIS", "5"}, {"VYM", "300"}}, 0},
         {kParcel, {{"KU", "1"}, {"CIS", "5"}, {"VYM", "200"}}, 20},
         {kParcel, {{"KU", "1"}, {"CIS", "5"}, {"VYM", "500"}}, 40}});
  Tgis_Parcela* parcel = Parcel(1, 5, 0);
  ASSERT_NE(parcel, nullptr);
  EXPECT_EQ(parcel->PartCount(), 3);
  // 300 + 200 gives 500. The third value equals that sum, so it is taken as the total and not
  // added, which would give 1000. The part itself is still created, hence three parts above.
  EXPECT_DOUBLE_EQ(parcel->Vymera, 500);
  EXPECT_EQ(layer->ElementsCount(), 3);
}

TEST_F(ParcelBuilderTest, ATerritoryOfFiveAreasIsAddedOnceAndHoldsThemAll) {
  tool->GetTransferModel()->AddNameString("NAZ", "Nazev");
  std::vector<Area> records;
  records.reserve(5);
  for (int i = 0; i < 5; ++i)
    records.push_back({kTerritory, {{"KU", "4"}, {"NAZ", "Les"}}, 20.0 * i});
  Build(records);
  Tgis_Katastr* territory = model->GetKatastrCislo(4);
  ASSERT_NE(territory, nullptr);
  // Five records make one territory, so the layer gets one element, whereas the three parts of a
  // parcel in the test before gave three.
  EXPECT_EQ(layer->ElementsCount(), 1);
  EXPECT_EQ(territory->Nazev, "Les");
  for (int i = 0; i < 5; ++i) {
    // The squares start every 20 m and are 10 m wide: x = 5 lies in the first, x = 15 in the gap
    // after it. The misses show that the areas are kept apart and not replaced by one enclosing
    // outline.
    EXPECT_TRUE(territory->IsHitByXY(20.0 * i + 5, 5, 0)) << i;
    EXPECT_FALSE(territory->IsHitByXY(20.0 * i + 15, 5, 0)) << i;
  }
}

TEST_F(ParcelBuilderTest, AFirstTerritoryBelowOneSwapsToTheSecondName) {
  tool->KatastrPropertyName1 = "KU2";
  // The record with territory 0 has to come first, since it triggers the change to KU2. The next
  // one has a valid 8 in KU but still lands in territory 7, and territory 8 is never created.
  Build({{kParcel, {{"KU", "0"}, {"KU2", "7"}, {"CIS", "1"}}, 0},
         {kParcel, {{"KU", "8"}, {"KU2", "7"}, {"CIS", "2"}}, 20}});
  EXPECT_NE(Parcel(7, 1, 0), nullptr);
  EXPECT_NE(Parcel(7, 2, 0), nullptr) << "the second name holds for the rest of the run";
  EXPECT_EQ(model->GetKatastrCislo(8), nullptr);
}

TEST_F(ParcelBuilderTest, GroupsByNumberOrCommentAndOwnersByNumber) {
  tool->SKPByComment = true;
  tool->VlastnikPropertyName = "VL";
  tool->SetMajitele(owners);
  // The group's own area comes first and gives it an outline; both parcels then join it by the
  // same text. Owner 12 creates one owner, while 0 means no owner and adds nothing to the list.
  Build({{kGroup, {{"KU", "1"}, {"SKP", "Dvůr"}}, 0},
         {kParcel, {{"KU", "1"}, {"SKP", "Dvůr"}, {"CIS", "3"}, {"VL", "12"}}, 0},
         {kParcel, {{"KU", "1"}, {"SKP", "Dvůr"}, {"CIS", "4"}, {"VL", "0"}}, 20}});
  Tgis_Katastr* territory = model->GetKatastrCislo(1);
  ASSERT_NE(territory, nullptr);
  Tgis_SkupinaParcel* group = territory->GetSkupinaParcelComment("Dvůr");
  ASSERT_NE(group, nullptr);
  // The text is kept as the comment, so the group needs a number from elsewhere and, as the first
  // in its territory, gets 1.
  EXPECT_EQ(group->GetCislo(), 1);
  EXPECT_FALSE(group->GetNoGeometry());
  Tgis_ParcelaCast* part = Parcel(1, 3, 0)->GetPart(0);
  EXPECT_EQ(part->GetSkupinaParcel(), group);
  ASSERT_EQ(owners->ElementsCount(), 1);
  // The qualified call runs the base class version without virtual dispatch, so it does not depend
  // on what the part class may define under that name.
  EXPECT_EQ(part->Tgis_KatastralElement::GetMajitel(), owners->Get(0));
  EXPECT_EQ(Parcel(1, 4, 0)->GetPart(0)->Tgis_KatastralElement::GetMajitel(), nullptr);
}

TEST_F(ParcelBuilderTest, LinesAreCopiedOnceAsSisterFormatLines) {
  auto* lines = New<TPolyLineCollection>();
  tool->SetLinesLayer(lines);
  tool->ChangeLinesToFenra = true;
  Build({{kParcel, {{"KU", "1"}, {"CIS", "1"}}, 0}});
  ASSERT_EQ(lines->ElementsCount(), 1);
  // Build supplies a plain property geometry element, so the type found here comes from the
  // conversion.
  EXPECT_NE(dynamic_cast<TFenraLineElement*>(lines->Get(0)), nullptr);
  // The tool lives on until TearDown, so it has to let go of this local layer before the layer is
  // freed.
  tool->SetLinesLayer(nullptr);
  lines->Free();
}

TEST_F(ParcelBuilderTest, NothingIsBuiltWithoutLinesOrModel) {
  Build({{kParcel, {{"KU", "1"}, {"CIS", "1"}}, 0}}, true);
  EXPECT_EQ(tool->Error, 1);
  EXPECT_EQ(model->ElementsCount(), 0);
  // Lifts the need for a LIN entity, so that the missing model is the only possible cause of the
  // next error.
  tool->FindLinesInAreas = true;
  tool->SetParcelModel(nullptr);
  Build({{kParcel, {{"KU", "1"}, {"CIS", "1"}}, 0}}, true);
  EXPECT_EQ(tool->Error, 1);
  // Stops the test here when no message was given, since back() on an empty vector is undefined.
  ASSERT_FALSE(user->Texts().empty());
  EXPECT_NE(user->Texts().back().find("Model parcel chybí"), std::string::npos);
  // The same tool succeeds once it has a model again, so Error must be set anew by each run and
  // not carried over.
  tool->SetParcelModel(model);
  Build({{kParcel, {{"KU", "1"}, {"CIS", "1"}}, 0}}, true);
  EXPECT_EQ(tool->Error, 0) << "the lines are not needed when they are found in the areas";
}

}  // namespace
}  // namespace ulmar::test
