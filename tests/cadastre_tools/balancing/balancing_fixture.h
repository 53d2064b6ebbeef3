#pragma once
// A parcel model of one territory for the search and balancing tools, with stands whose
// stand groups lie on its parcel groups.
#include "cadastre_tools_test.h"
#include "domain/forest/forest_units.h"
#include "support/square_areas.h"

namespace ulmar::test {

class BalancingTest : public CadastreToolsTest {
protected:
  void SetUp() override {
    CadastreToolsTest::SetUp();
    model = New<Tgis_ParcelModel>();
    territory = model->CreateKatastrCislo(1);
    forest = New<TOwnerEntity>();
  }
  void TearDown() override {
    model->Free();
    forest->Free();
    CadastreToolsTest::TearDown();
  }
  // Group n with official area `vymera` (ha) and the outline given, when there is one.
  Tgis_SkupinaParcel* Group(int n, double vymera, TAreaElement* outline) {
    Tgis_SkupinaParcel* g = territory->CreateSkupinaParcelCislo(n);
    g->SetVymera(vymera);
    g->KVAL_P = 1;
    if (outline) g->AddGeometry(outline);
    return g;
  }
  // A new stand on `group`: its stand groups, one per area given, lie on the group too.
  Tgis_Porost* Stand(Tgis_SkupinaParcel* group, std::vector<TAreaElement*> areas) {
    // The holder keeps the stand as its forest collection would: links only share it.
    auto* stand = New<Tgis_Porost>();
    forest->AddElement(stand);
    for (size_t i = 0; i < areas.size(); ++i)
      stand->CreateItemName(std::to_string(i + 1))->AddGeometry(areas[i]);
    if (group) group->SetNextPorost(stand);
    return stand;
  }
  // Whether `list` under the tool's result root holds `element`.
  static bool Listed(TTool* tool, const char* list, TElement* element) {
    auto* root = dynamic_cast<TEntity*>(tool->GetOutput());
    auto* entity = root ? root->FindNamedChild<TEntity>(list) : nullptr;
    return entity && entity->IndexOf(element) >= 0;
  }
  static TAreaElement* AreaOf(Tgis_Porost* stand, int i) {
    return dynamic_cast<TAreaElement*>(
        static_cast<Tgis_ForestUnit*>(stand->GetItems()->Get(i))->GetGeometry());
  }

public:
  Tgis_ParcelModel* model = nullptr;
  Tgis_Katastr* territory = nullptr;
  TOwnerEntity* forest = nullptr;
};

}  // namespace ulmar::test
