#include "cadastre_tools/balancing/det_balancing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <random>

#include "balancing_fixture.h"
#include "cadastre_tools/balancing/area_shares.h"

namespace ulmar::test {
namespace {

class DetBalancingTest : public BalancingTest {
protected:
  void Run() {
    tool->SetInput(model);
    tool->DoIt();
  }
  // The stand's fixed areas in hundredths of a hectare.
  static std::vector<int64_t> Hundredths(Tgis_Porost* stand) {
    std::vector<int64_t> out;
    for (int i = 0; i < stand->GetItems()->ElementsCount(); ++i)
      out.push_back(ToAreaUnits(AreaOf(stand, i)->FixedArea, -2));
    return out;
  }
  void SetUp() override {
    BalancingTest::SetUp();
    tool.reset(New<TVyrovnani_SKP_DET>());
  }
  // Before the model: the result lists share its groups.
  void TearDown() override {
    tool.reset();
    BalancingTest::TearDown();
  }
  ElementPtr<TVyrovnani_SKP_DET> tool;
};

TEST_F(DetBalancingTest, DistributesTheOfficialAreaOntoTheStandGroups) {
  struct Case {
    const char* what;
    double vymera;                // ha
    double group_height;          // of the 100 m wide outline, 0 for none
    std::vector<double> heights;  // of the 100 m wide stand-group areas
    bool fill_by_plocha;
    std::vector<int64_t> hundredths;
    const char* list;  // where the group is listed, if anywhere
  };
  const Case cases[] = {
      {"whole group", 1.0, 100, {50, 30, 20}, false, {50, 30, 20}, nullptr},
      {"rounding rest to the first of equals", 1.0, 99, {33, 33, 33}, false, {34, 33, 33}, nullptr},
      {"covered within 10 m2", 2.0, 100, {50, 49.95}, false, {100, 100}, nullptr},
      {"only a part covered", 2.0, 100, {50}, false, {100}, "Část SKP"},
      {"official area 0 keeps the preset", 0, 100, {50, 50}, true, {50, 50}, nullptr},
      {"official area 0, preset 0", 0, 100, {50, 50}, false, {0, 0}, nullptr},
      {"no outline", 1.0, 0, {50}, false, {0}, "Plocha 0"},
      {"stand groups of no area", 1.0, 100, {0, 0}, false, {0, 0}, "Plocha 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tgis_SkupinaParcel* g =
        Group(1, c.vymera, c.group_height > 0 ? RectangleRing(0, 0, 100, c.group_height) : nullptr);
    std::vector<TAreaElement*> areas;
    double y = 0;
    for (double h : c.heights) {
      areas.push_back(RectangleRing(0, y, 100, y + h));
      y += h;
    }
    Tgis_Porost* stand = Stand(g, areas);
    tool.reset(New<TVyrovnani_SKP_DET>());
    tool->FillVymeraByPlocha = c.fill_by_plocha;
    Run();
    EXPECT_EQ(Hundredths(stand), c.hundredths);
    for (int i = 0; i < static_cast<int>(c.heights.size()); ++i)
      EXPECT_TRUE(std::isfinite(AreaOf(stand, i)->FixedArea));
    for (const char* list : {"Část SKP", "Plocha 0", "CHybí DET"})
      EXPECT_EQ(Listed(tool.get(), list, g), c.list && std::string(c.list) == list) << list;
    tool.reset();
    g->Free();
  }
}

TEST_F(DetBalancingTest, TakesOnlyTheStandGroupsLyingOnTheGroup) {
  Tgis_SkupinaParcel* lonely = Group(1, 1.0, SquareRing(0, 0, 100));
  Tgis_SkupinaParcel* forest = Group(2, 1.0, SquareRing(100, 0, 100));
  forest->KVAL_P = 3;
  // A stand group linked on its own, and one of a stand that lies on another group.
  Tgis_Porost* stand = Stand(nullptr, {SquareRing(100, 0, 100), SquareRing(0, 0, 10)});
  forest->SetNextSkupina(stand->GetItems()->Get(0));
  lonely->SetNextPorost(stand);
  Run();
  EXPECT_FALSE(Listed(tool.get(), "Část SKP", forest));
  EXPECT_DOUBLE_EQ(AreaOf(stand, 0)->FixedArea, 1.0);
  EXPECT_EQ(AreaOf(stand, 0)->FixedAreaIndex, 3);
  // The stand lies on `lonely`, but its first group lies on `forest` by its own link.
  EXPECT_TRUE(Listed(tool.get(), "Část SKP", lonely));
  EXPECT_DOUBLE_EQ(AreaOf(stand, 1)->FixedArea, 0.01);
  Tgis_SkupinaParcel* none = Group(3, 1.0, SquareRing(300, 0, 100));
  Run();
  EXPECT_TRUE(Listed(tool.get(), "CHybí DET", none));
  EXPECT_DOUBLE_EQ(none->GetVymera(), 1.0);
}

// Random groups: the balanced fixed areas add up exactly to the official area in the units
// of the rounding step.
TEST_F(DetBalancingTest, BalancedAreasAddUpToTheOfficialArea) {
  std::mt19937 random(71);
  for (int run = 0; run < 60; ++run) {
    const int n = 1 + static_cast<int>(random() % 9);
    std::vector<TAreaElement*> areas;
    double y = 0;
    for (int i = 0; i < n; ++i) {
      const double h = 1 + static_cast<double>(random() % 4000) / 100;
      areas.push_back(RectangleRing(0, y, 100, y + h));
      y += h;
    }
    const double vymera = static_cast<double>(random() % 100000) / 10000 + 0.0001;
    Tgis_SkupinaParcel* g = Group(1, vymera, RectangleRing(0, 0, 100, y));
    Tgis_Porost* stand = Stand(g, areas);
    tool.reset(New<TVyrovnani_SKP_DET>());
    Run();
    const std::vector<int64_t> got = Hundredths(stand);
    EXPECT_EQ(std::accumulate(got.begin(), got.end(), int64_t{0}), ToAreaUnits(vymera, -2))
        << "run " << run;
    tool.reset();
    g->Free();
  }
}

}  // namespace
}  // namespace ulmar::test
