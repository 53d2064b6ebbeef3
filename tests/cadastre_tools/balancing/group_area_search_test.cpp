/*
 * Builds small parcel models in memory, runs the group search over them and checks two results:
 * which groups land in which named list, and what official area and KVAL_P each group is left
 * with. The options are set on a fresh tool before Run, which hands over the model and executes
 * it. The lists hold the very groups of the model, so membership is tested by element.
 */
#include "cadastre_tools/balancing/group_area_search.h"

#include <gtest/gtest.h>

#include "balancing_fixture.h"

namespace ulmar::test {
namespace {

class GroupSearchTest : public BalancingTest {
protected:
  void Run() {
    tool->SetInput(model);
    tool->DoIt();
  }
  // A parcel of `group` with the official area given and one part per area of `parts`.
  Tgis_Parcela* Parcel(Tgis_SkupinaParcel* group, int n, double vymera,
                       std::vector<double> parts = {}) {
    Tgis_Parcela* p = territory->CreateParcelaCislo(n, 0, group);
    p->SetVymera(vymera);
    for (double v : parts) p->CreateParCast()->SetVymera(v);
    return p;
  }
  void SetUp() override {
    BalancingTest::SetUp();
    tool.reset(New<TFindSKPInParcelModel>());
  }
  // Before the model: the result lists share its groups.
  void TearDown() override {
    tool.reset();
    BalancingTest::TearDown();
  }
  ElementPtr<TFindSKPInParcelModel> tool;
};

// `zero` qualifies under both rules, `multi` and `loose` under one each and `clean` under neither,
// so a mix-up of the two rules shows in at least one group.
TEST_F(GroupSearchTest, ListsZeroAndMultiParcels) {
  Tgis_SkupinaParcel* zero = Group(1, 1, nullptr);
  Parcel(zero, 1, 0);
  Tgis_SkupinaParcel* multi = Group(2, 1, nullptr);
  Parcel(multi, 2, 0.5, {0.2, 0.3});
  Tgis_SkupinaParcel* loose = Group(3, 1, nullptr);
  Parcel(loose, 3, 0.5);
  // This part hangs on the group itself and belongs to no parcel, which is what sets `loose` apart
  // from `clean`.
  auto* own = New<Tgis_ParcelaCast>();
  own->SetVymera(0.1);
  loose->SetNextParCast(own);
  Tgis_SkupinaParcel* clean = Group(4, 1, nullptr);
  Parcel(clean, 4, 0.5);
  struct Case {
    bool by_zero, by_multi;
    const char* list;
    std::vector<Tgis_SkupinaParcel*> listed;
  };
  const Case cases[] = {
      {true, false, "Zero Parcela", {zero, multi}},
      {false, true, "Multi Parcela", {zero, loose}},
      {true, true, "Multi Parcela", {zero, loose}},  // only the multi rule applies
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    tool.reset(New<TFindSKPInParcelModel>());
    tool->ByZeroParcela = c.by_zero;
    tool->ByMultiParcela = c.by_multi;
    Run();
    for (Tgis_SkupinaParcel* g : {zero, multi, loose, clean}) {
      const bool expected = std::find(c.listed.begin(), c.listed.end(), g) != c.listed.end();
      EXPECT_EQ(Listed(tool.get(), c.list, g), expected) << g->GetCislo();
      EXPECT_EQ(g->KVAL_P, 1) << "nothing marked without Reset_KVALP_Vymera";
    }
    // `zero` meets both rules, so its absence from the other list shows that the other rule did
    // not run; in the third case this is what proves the multi rule takes precedence.
    EXPECT_FALSE(Listed(tool.get(), c.by_multi ? "Zero Parcela" : "Multi Parcela", zero));
  }
}

TEST_F(GroupSearchTest, ListsDeviationsBeyondTheTolerance) {
  // 1 ha against its drawing: tolerance 0.005 * 10000 + 2.5 * 100 = 300 m2.
  struct Case {
    double height;  // of a 100 m wide outline
    uint8_t kval_p;
    bool listed;
  };
  // A height of 103 draws 10300 m2, exactly 300 off, and still passes; 103.01 draws 10301 and is
  // listed. The lower bound mirrors this with 97 and 96.99. The last case is 1000 m2 off but has
  // KVAL_P 4, so it is not examined.
  const Case cases[] = {
      {103, 1, false}, {103.01, 1, true}, {97, 1, false}, {96.99, 1, true}, {110, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    Tgis_SkupinaParcel* g = Group(1, 1, RectangleRing(0, 0, 100, c.height));
    g->KVAL_P = c.kval_p;
    tool.reset(New<TFindSKPInParcelModel>());
    tool->ByDeviation = true;
    tool->Reset_KVALP_Vymera = false;
    Run();
    EXPECT_EQ(Listed(tool.get(), "Deviation", g), c.listed);
    g->Free();
  }
}

TEST_F(GroupSearchTest, RecomputesAndMarksTheGroups) {
  // The stale area 9 must be replaced. The outline is 6000 m2, equal to the recomputed 0.6 ha, so
  // this group shows no deviation and keeps KVAL_P 1.
  Tgis_SkupinaParcel* sum = Group(1, 9, RectangleRing(0, 0, 100, 60));
  Parcel(sum, 1, 0.3, {0.1, 0.15});
  Parcel(sum, 2, 0.2);
  auto* own = New<Tgis_ParcelaCast>();
  sum->SetNextParCast(own);
  own->SetVymera(0.1);
  own->ParZar = true;
  // Drawn as 2 ha against a parcel of 1 ha: 10000 m2 off, far beyond the tolerance of 300 m2.
  Tgis_SkupinaParcel* far = Group(2, 9, RectangleRing(0, 0, 100, 200));
  Parcel(far, 3, 1.0);
  auto* split = New<TMultiAreaElement>();
  split->AddElement(SquareRing(500, 0, 10));
  split->AddElement(SquareRing(600, 0, 10));
  Tgis_SkupinaParcel* parts = Group(3, 9, nullptr);
  parts->AddGeometry(split);
  Parcel(parts, 4, 0.02);
  tool->Reset_KVALP_Vymera = true;
  tool->ByDeviation = true;
  tool->ByMultiArea = true;
  Run();
  EXPECT_DOUBLE_EQ(sum->GetVymera(), 0.6);  // 0.3 + 0.2 + the own part 0.1
  EXPECT_EQ(sum->KVAL_P, 1);
  EXPECT_TRUE(Listed(tool.get(), "Deviation", far));
  EXPECT_EQ(far->KVAL_P, 4);
  EXPECT_DOUBLE_EQ(far->GetVymera(), 1.0) << "a deviation keeps the area";
  EXPECT_TRUE(Listed(tool.get(), "Multi", parts));
  EXPECT_EQ(parts->KVAL_P, 4);
  // Unlike a deviation, an outline of several areas resets the official area to 0.
  EXPECT_DOUBLE_EQ(parts->GetVymera(), 0);
  EXPECT_FALSE(Listed(tool.get(), "Deviation", parts)) << "only groups of KVAL_P 1";

  // A new tool drops the search options of the first run, leaving only the recomputation from
  // parts. Parcel 2 has no parts, so its 0.2 no longer counts.
  tool.reset(New<TFindSKPInParcelModel>());
  tool->Reset_KVALP_Vymera = true;
  tool->DontUsePARVYM = true;
  Run();
  EXPECT_DOUBLE_EQ(sum->GetVymera(), 0.35);  // the parts 0.1 + 0.15 and the own part 0.1
}

// A territory is an element too, but not the model the tool works on: the run must end quietly,
// with no output entity.
TEST_F(GroupSearchTest, DoesNothingWithoutAParcelModel) {
  tool->SetInput(territory);
  tool->DoIt();
  EXPECT_EQ(tool->GetOutput(), nullptr);
  EXPECT_EQ(tool->aSKPDigit, 0);
}

}  // namespace
}  // namespace ulmar::test
