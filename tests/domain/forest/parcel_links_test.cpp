// Stands and stand groups linked to the parcel groups of their land.
#include "domain/cadastre/parcel_model.h"
#include "domain/forest/forest_model.h"
#include "domain_test_support.h"

namespace ulmar::test {
namespace {

// Checks the links that tie stands and stand groups to the parcel groups of their land. SetUp
// builds a forest, a cadastre and a list of owners as three separate trees, and a link joins units
// of two trees without owning either. A stand group with no link of its own reads through the link
// of its stand. Only groupB holds a parcel with a title deed and an owner, and only groupA has a
// KATPAR_KOD, so the values read show which link was followed.
class ParcelLinks : public DomainTest {
protected:
  void SetUp() override {
    DomainTest::SetUp();
    forest.reset(New<Tgis_ForestModel>());
    cadastre.reset(New<Tgis_ParcelModel>());
    owners.reset(New<Tgis_Majitele>());
    Tgis_Katastr* k = cadastre->CreateKatastrCislo(600001);
    k->Nazev = "Horní Les";
    k->ORP = 3201;
    groupA = k->CreateSkupinaParcelCislo(1);
    groupB = k->CreateSkupinaParcelCislo(2);
    groupA->KATPAR_KOD = 3;
    // Passing groupB puts the new parcel into that group as well as into the territory; groupA
    // stays without parcels.
    Tgis_Parcela* p = k->CreateParcelaCislo(100, 0, groupB);
    Tgis_ParcelaCast* part = p->CreateParCast();
    part->LVC = 77;
    p->LV = 401;
    part->SetMajitel(owners->CreateMajitelCislo(31234));
    g1 = forest->CreateSkupina(1, 1, 1, "A", "1", "1");
    // This group is made under the stand that the line above left current, so g1 and g2 share one
    // stand.
    g2 = forest->CreateSkupinaName("2");
    stand = g1->Get_Porost();
  }
  void TearDown() override {
    // The cadastre is freed first, while the forest units and owners it is linked with still
    // exist.
    cadastre.reset();
    forest.reset();
    owners.reset();
    DomainTest::TearDown();
  }

  ElementPtr<Tgis_ForestModel> forest;
  ElementPtr<Tgis_ParcelModel> cadastre;
  ElementPtr<Tgis_Majitele> owners;
  Tgis_SkupinaParcel* groupA = nullptr;
  Tgis_SkupinaParcel* groupB = nullptr;
  Tgis_PorostniSkupina* g1 = nullptr;
  Tgis_PorostniSkupina* g2 = nullptr;
  Tgis_Porost* stand = nullptr;
};

TEST_F(ParcelLinks, TheThreeStepScenario) {
  struct Step {
    Tgis_PorostniSkupina* group;
    Tgis_SkupinaParcel* target;
    Tgis_SkupinaParcel* stand;
    bool multi;
    Tgis_SkupinaParcel* of1;
    Tgis_SkupinaParcel* of2;
  };
  // Both groups to A; then one of them to B; then that one to A again (its own link stays).
  const Step steps[] = {
      {g1, groupA, groupA, false, groupA, groupA},
      {g2, groupA, groupA, false, groupA, groupA},
      {g2, groupB, groupA, true, groupA, groupB},
      {g2, groupA, groupA, true, groupA, groupB},
  };
  // The rows run on the same links. The first write lands on the stand, so g2 reads group A before
  // it is ever set. In the third row B differs from the stand's group, so g2 gets its own link and
  // MultiKatastr turns true. In the last row A is already the stand's group: nothing is written,
  // and g2 still reads B through its own link.
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    const Step& s = steps[i];
    s.group->SetSkupinaParcel(s.target);
    EXPECT_EQ(stand->GetSkupinaParcel(), s.stand);
    EXPECT_EQ(stand->MultiKatastr, s.multi);
    EXPECT_EQ(g1->GetSkupinaParcel(), s.of1);
    EXPECT_EQ(g2->GetSkupinaParcel(), s.of2);
    EXPECT_EQ(g1->GetSK_PARC(), s.of1->GetCislo());
    EXPECT_EQ(g2->GetSK_PARC(), s.of2->GetCislo());
  }
  EXPECT_EQ(g1->GetSkupinaParcelDetail(), nullptr) << "no link of its own";
  // Group A lists the stand once and neither stand group, though three of the writes named it.
  EXPECT_EQ(groupA->GetPorosty()->ElementsCount(), 1);
}

TEST_F(ParcelLinks, LookThroughValues) {
  stand->SetSkupinaParcel(groupA);
  stand->SetSkupinaParcel(groupA);
  EXPECT_EQ(groupA->GetPorosty()->ElementsCount(), 1) << "linked once";
  EXPECT_EQ(stand->GetPropertyLongIntByName("SK_PARC"), 1);
  EXPECT_EQ(stand->GetPropertyLongIntByName("KU_KOD"), 600001);
  EXPECT_EQ(stand->GetPropertyLongIntByName("KATPAR_KOD"), 3);
  EXPECT_EQ(stand->GetPropertyLongIntByName("VLASTNIK"), 0) << "a stand shows no owner";
  g2->SetSkupinaParcel(groupB);
  struct Case {
    const char* property;
    const char* g1;
    const char* g2;
  };
  // g1 reads group A through the stand and finds no parcel there, hence the zeros. g2 reads group
  // B through its own link: LV 401 comes from the parcel and LVc 77 from its part. Owner 31234
  // splits into the kind 3 and the code 1234. The owner has no names set, so MAJ_Name is just the
  // space between the first name and the surname.
  const Case cases[] = {{"SK_PARC", "1", "2"},   {"KU_Nazev", "Horní Les", "Horní Les"},
                        {"ORP", "3201", "3201"}, {"VLASTNIK", "0", "31234"},
                        {"MAJ_DRUH", "0", "3"},  {"MAJ_KOD", "0", "1234"},
                        {"LV", "0", "401"},      {"LVc", "0", "77"},
                        {"KU_KOD_", "0", "0"},   {"MAJ_Name", "", " "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.property);
    EXPECT_EQ(g1->GetPropertyStringByName(c.property), c.g1);
    EXPECT_EQ(g2->GetPropertyStringByName(c.property), c.g2);
  }
  // Writes of the identification change nothing for a group in the tree.
  g2->SetPropertyLongIntByName("SK_PARC", 9);
  EXPECT_EQ(g2->GetSK_PARC(), 2);
}

TEST_F(ParcelLinks, WithoutAParcelGroupOrItsTerritory) {
  EXPECT_EQ(stand->GetPropertyLongIntByName("KU_KOD"), 0);
  EXPECT_EQ(g1->GetPropertyLongIntByName("KU_KOD_"), 0);
  EXPECT_EQ(g1->GetPropertyStringByName("KU_Nazev"), "");
  ElementPtr<Tgis_SkupinaParcel> loose(New<Tgis_SkupinaParcel>());
  // A parcel group outside a territory gives -1, which differs from the 0 of a stand with no
  // parcel group at all.
  stand->SetSkupinaParcel(loose.get());
  EXPECT_EQ(stand->GetPropertyLongIntByName("KU_KOD"), -1);
  EXPECT_EQ(g1->GetPropertyLongIntByName("KU_KOD_"), -1);
  // The link is taken off before the loose group is freed at the end of the test, and the group no
  // longer counts a stand.
  stand->SetSkupinaParcel(nullptr);
  EXPECT_TRUE(loose->GetNoPorosty());
}

TEST_F(ParcelLinks, DisconnectFreesTheLinksAndNoForestUnit) {
  stand->SetSkupinaParcel(groupA);
  g2->SetSkupinaParcel(groupB);
  EXPECT_TRUE(groupA->GetForestConnected());
  EXPECT_TRUE(groupB->GetForestConnected());
  // Written at the root, this reaches every parcel group: it ends the stand's link to A and the
  // one g2 has to B.
  cadastre->SetPropertyBooleanByName("Disconnect", true);
  EXPECT_FALSE(groupA->GetForestConnected());
  EXPECT_FALSE(groupB->GetForestConnected());
  EXPECT_EQ(stand->GetSkupinaParcel(), nullptr);
  EXPECT_EQ(g2->GetSkupinaParcel(), nullptr);
  EXPECT_EQ(stand->GetItems()->ElementsCount(), 2) << "the forest keeps its units";
  EXPECT_EQ(forest->GetPorostName("1"), stand);
  // Freeing a whole parcel group leaves the stand in its forest collection.
  stand->SetSkupinaParcel(groupA);
  groupA->SetPropertyBooleanByName("Disconnect", false);
  EXPECT_TRUE(groupA->GetForestConnected()) << "false does nothing";
  // Freeing the group also clears the stand's side of the link. groupA is a dangling pointer from
  // here on.
  cadastre->GetActualKatastr()->GetSkupinyParcel()->FreeElement(groupA);
  EXPECT_EQ(stand->GetSkupinaParcel(), nullptr);
  EXPECT_EQ(forest->GetPorostName("1"), stand);
}

}  // namespace
}  // namespace ulmar::test
