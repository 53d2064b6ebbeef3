/*
 * Checks three tools: one colours parcel groups by territory, one drops empty groups and renumbers
 * the rest, and one collects elements whose geometry is made of several areas. The first two work
 * on the fixture's parcel model, which they get through SetParcelModel; the third searches a layer
 * built inside its own test.
 */
#include "cadastre_tools/checks/group_numbering.h"

#include <gtest/gtest.h>

#include "cadastre_tools/checks/multi_areas.h"
#include "cadastre_tools_test.h"
#include "support/square_areas.h"

namespace ulmar::test {
namespace {

class GroupNumberingTest : public CadastreToolsTest {
protected:
  void SetUp() override {
    CadastreToolsTest::SetUp();
    model = New<Tgis_ParcelModel>();
  }
  void TearDown() override {
    model->Free();
    CadastreToolsTest::TearDown();
  }
  // Lists the numbers in the order of the collection, so a comparison checks both numbering and
  // order.
  static std::vector<int32_t> Numbers(Tgis_Katastr* k) {
    std::vector<int32_t> out;
    for (int i = 0; i < k->GetSkupinyParcel()->ElementsCount(); ++i)
      out.push_back(static_cast<Tgis_SkupinaParcel*>(k->GetSkupinyParcel()->Get(i))->GetCislo());
    return out;
  }
  Tgis_ParcelModel* model = nullptr;
};

TEST_F(GroupNumberingTest, ColoursRunByTerritoryAndSkipThirteen) {
  std::vector<Tgis_SkupinaParcel*> first;
  for (int k = 1; k <= 16; ++k) {
    Tgis_Katastr* t = model->CreateKatastrCislo(k);
    if (k == 2) continue;  // without groups: its colour is used up all the same
    first.push_back(t->CreateSkupinaParcelCislo(1));
    t->CreateSkupinaParcelCislo(2);
  }
  ElementPtr<TSetPSKColorByKatastr> tool(New<TSetPSKColorByKatastr>());
  tool->DoIt();
  EXPECT_EQ(first[0]->Barva, 0) << "nothing without a model";
  tool->SetParcelModel(model);
  tool->DoIt();
  // Territories 1 to 12 take colours 1 to 12, with 2 spent on the territory without groups and so
  // absent here. Territory 13 gets 14, and territory 14 starts again at 1, which leaves 3 for
  // territory 16.
  const std::vector<int32_t> expected{1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 1, 2, 3};
  std::vector<int32_t> got;
  for (Tgis_SkupinaParcel* g : first) got.push_back(g->Barva);
  EXPECT_EQ(got, expected);
  Tgis_Katastr* last = model->GetKatastrCislo(16);
  // The second group has the colour of the first: the colour advances per territory, not per
  // group.
  EXPECT_EQ(static_cast<Tgis_SkupinaParcel*>(last->GetSkupinyParcel()->Get(1))->Barva, 3);
}

TEST_F(GroupNumberingTest, RenumbersAfterFreeingEmptyGroups) {
  Tgis_Katastr* k = model->CreateKatastrCislo(1);
  // Each surviving group has a different reason to stay: a parcel, an outline or a part linked
  // directly to it. Only group 9 has none of them.
  k->CreateParcelaCislo(1, 0, k->CreateSkupinaParcelCislo(5));
  k->CreateSkupinaParcelCislo(9);  // empty: freed
  k->CreateParcelaCislo(2, 0, k->CreateSkupinaParcelCislo(0));
  k->CreateSkupinaParcelCislo(7)->AddGeometry(SquareRing(0, 0, 10));
  Tgis_SkupinaParcel* loose = k->CreateSkupinaParcelCislo(8);
  loose->SetNextParCast(New<Tgis_ParcelaCast>());
  Tgis_Katastr* none = model->CreateKatastrCislo(2);  // no groups: untouched
  ElementPtr<TRenumberSkupinyParcel> tool(New<TRenumberSkupinyParcel>());
  tool->SetParcelModel(model);
  tool->DoIt();
  // Five groups were created and four remain, numbered without a gap; the former group 8 is the
  // last and becomes 3.
  EXPECT_EQ(Numbers(k), (std::vector<int32_t>{0, 1, 2, 3}));
  EXPECT_EQ(k->GetSkupinyParcel()->Get(3), loose);
  EXPECT_TRUE(none->GetNoSkupinaparcel());
}

TEST_F(GroupNumberingTest, FindsMultiAreasOfMoreThanOnePart) {
  auto* layer = New<TRectEntity>();
  // Makes a holder with no geometry, a single area or a multi-area, depending on `parts`. The
  // squares are 10 m wide and start 20 m apart, so they never touch.
  auto add = [&](int parts) {
    auto* holder = New<TPropertyGeometryElement>();
    if (parts == 1) holder->AddGeometry(SquareRing(0, 0, 10));
    if (parts > 1) {
      auto* multi = New<TMultiAreaElement>();
      for (int i = 0; i < parts; ++i) multi->AddElement(SquareRing(20 * i, 0, 10));
      holder->AddGeometry(multi);
    }
    layer->AddElement(holder);
    return holder;
  };
  TElement* two = add(2);
  TElement* single = add(1);
  TElement* empty = add(0);
  ElementPtr<TFindMultiAreas> tool(New<TFindMultiAreas>());
  tool->SetInput(layer);
  tool->DoIt();
  auto* found = dynamic_cast<TEntity*>(tool->GetOutput());
  ASSERT_NE(found, nullptr);
  // The trailing space is part of the name the tool gives its result.
  EXPECT_EQ(found->GetName(), "Multi-Areas ");
  EXPECT_GE(found->IndexOf(two), 0);
  EXPECT_LT(found->IndexOf(single), 0);
  EXPECT_LT(found->IndexOf(empty), 0);
  // The result refers to holders of the layer, so the tool goes before them.
  tool.reset();
  layer->Free();
}

}  // namespace
}  // namespace ulmar::test
