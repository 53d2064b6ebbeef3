// Territories, groups, parcels and parts: look-ups, moves and owners.
#include "domain/cadastre/parcel_model.h"
#include "domain_test_support.h"
#include "platform/numbers/float_text.h"

namespace ulmar::test {
namespace {

// Gives every test an empty model that lives strictly inside the set-up of the base fixture: made
// after it and freed before it is torn down.
class CadastreTree : public DomainTest {
protected:
  void SetUp() override {
    DomainTest::SetUp();
    model.reset(New<Tgis_ParcelModel>());
  }
  void TearDown() override {
    model.reset();
    DomainTest::TearDown();
  }
  ElementPtr<Tgis_ParcelModel> model;
};

TEST_F(CadastreTree, TerritoryLookUpsAndUpwardLinks) {
  Tgis_Katastr* k = model->CreateKatastrCislo(600001);
  Tgis_SkupinaParcel* g = k->CreateSkupinaParcelCislo(3);
  // The territory creates the parcel and links it to the group as well, so the same object can be
  // reached from both sides.
  Tgis_Parcela* p = k->CreateParcelaCislo(12, 3, g);
  EXPECT_EQ(p->GetKatastr(), k);
  EXPECT_EQ(p->GetSkupinaParcel(), g);
  EXPECT_EQ(g->GetKatastr(), k);
  EXPECT_EQ(p->GetSKUPAR_CIS(), 3);
  EXPECT_EQ(k->GetParcelaCislo(12, 3), p);
  // The number after the slash is part of the key: 12/0 is a different parcel from 12/3, not a
  // fallback for it.
  EXPECT_EQ(k->GetParcelaCislo(12, 0), nullptr);
  EXPECT_EQ(g->GetParcelaCislo(12, 3), p) << "the group holds the same parcel";
  // Found again: returned untouched, its group kept.
  Tgis_SkupinaParcel* other = k->CreateSkupinaParcelCislo(4);
  EXPECT_EQ(k->CreateParcelaCislo(12, 3, other), p);
  EXPECT_EQ(p->GetSkupinaParcel(), g);
  // A group of another territory is ignored.
  Tgis_Katastr* k2 = model->CreateKatastrCislo(600002);
  Tgis_Parcela* q = k2->CreateParcelaCislo(1, 0, g);
  EXPECT_EQ(q->GetSkupinaParcel(), nullptr);
  EXPECT_EQ(q->GetKatastr(), k2);
  EXPECT_EQ(p->GetPropertyLongIntByName("KU_KOD"), 600001);
  ElementPtr<Tgis_Parcela> loose(New<Tgis_Parcela>());
  // Without a territory or a group the numbers read as -1, which cannot be confused with the valid
  // group number 0.
  EXPECT_EQ(loose->GetPropertyLongIntByName("KU_KOD"), -1);
  EXPECT_EQ(loose->GetSKUPAR_CIS(), -1);
}

TEST_F(CadastreTree, GroupsByCommentAreNumberedWithoutClashes) {
  Tgis_Katastr* k = model->CreateKatastrCislo(1);
  k->CreateSkupinaParcelComment("LV 10");
  k->CreateSkupinaParcelComment("LV 11");
  k->CreateSkupinaParcelComment("LV 12");
  Tgis_SkupinaParcel* fourth = k->CreateSkupinaParcelComment("LV 13");
  // The number tried first is the count of groups plus one: three exist, so the fourth gets 4.
  EXPECT_EQ(fourth->GetCislo(), 4);
  EXPECT_EQ(k->GetSkupinaParcelComment("lv 13"), fourth) << "ASCII letter case ignored";
  // The comment "0" leads to group number 0, not to the next number in turn, and an empty comment
  // finds that same group.
  EXPECT_EQ(k->CreateSkupinaParcelComment("0")->GetCislo(), 0);
  EXPECT_EQ(k->CreateSkupinaParcelComment(""), k->GetSkupinaParcelCislo(0));
  // Five groups numbered 0, 1, 2, 4 and 6: the sixth is not a second group 6.
  k->GetSkupinaParcelCislo(3)->SetSKUPAR_CIS(6);
  // Five groups make 6 the first number to try. It is taken by the renumbered group, so the new
  // one gets 7.
  Tgis_SkupinaParcel* next = k->CreateSkupinaParcelComment("LV 14");
  EXPECT_EQ(next->GetCislo(), 7);
  EXPECT_EQ(k->CreateSkupinaParcelComment("LV 15")->GetCislo(), 8) << "position 7 is taken";
  EXPECT_EQ(k->CreateSkupinaParcelComment("LV 16")->GetCislo(), 9);
  k->GetSkupinaParcelCislo(9)->SetSKUPAR_CIS(100);
  // The eight groups are now 0, 1, 2, 4, 6, 7, 8 and 100, so 9 is tried and is free. A rule of
  // highest number plus one would have given 101.
  EXPECT_EQ(k->CreateSkupinaParcelComment("LV 17")->GetCislo(), 9) << "position 9 is free";
  EXPECT_EQ(k->GetSkupinaParcelCislo(4), fourth);
}

TEST_F(CadastreTree, MovingPartsBetweenGroups) {
  Tgis_Katastr* k = model->CreateKatastrCislo(1);
  Tgis_SkupinaParcel* a = k->CreateSkupinaParcelCislo(1);
  Tgis_SkupinaParcel* b = k->CreateSkupinaParcelCislo(2);
  Tgis_Parcela* p = k->CreateParcelaCislo(5, 0, a);
  Tgis_ParcelaCast* first = p->CreateParCast();
  Tgis_ParcelaCast* second = p->CreateParCast();
  // The parcel has two parts, so moving one splits it between groups. The parcel's own link is
  // cleared, and each part must then carry a link of its own.
  first->SetSkupinaParcel(b);
  EXPECT_EQ(p->GetSkupinaParcel(), nullptr) << "a parcel in two groups is in none";
  EXPECT_EQ(first->GetSkupinaParcel(), b);
  EXPECT_EQ(second->GetSkupinaParcel(), a) << "through its own link";
  // Both parts are now in the same group, so the link goes back to the parcel and the links of the
  // parts are cleared. The old group is left with neither parts nor parcels.
  second->SetSkupinaParcel(b);
  EXPECT_EQ(p->GetSkupinaParcel(), b);
  EXPECT_EQ(first->GetPCSkupinaParcel(), nullptr);
  EXPECT_EQ(second->GetPCSkupinaParcel(), nullptr);
  EXPECT_TRUE(a->GetNoParCast());
  EXPECT_TRUE(a->GetNoParcela());
  // A parcel with one part moves whole.
  Tgis_Parcela* single = k->CreateParcelaCislo(6, 0, a);
  // With only one part there is nothing to split, so the parcel itself changes group and the
  // target group still lists no separate parts.
  single->CreateParCast()->SetSkupinaParcel(b);
  EXPECT_EQ(single->GetSkupinaParcel(), b);
  EXPECT_TRUE(b->GetNoParCast());
}

TEST_F(CadastreTree, PartLookUpsByOlderRegisterNumbers) {
  Tgis_Katastr* k = model->CreateKatastrCislo(1);
  Tgis_Parcela* p = k->CreateParcelaCislo(5, 0, nullptr);
  Tgis_ParcelaCast* a = p->CreateParcastPKCisloDil(10, 1, 1);
  Tgis_ParcelaCast* b = p->CreateParcastPKCisloDil(10, 1, 2);
  // The flag separates two parts that share the number 10/1, so the searches below can be told to
  // tell them apart.
  b->GP = true;
  EXPECT_EQ(p->CreateParcastPKCisloDil(10, 1, 2), b);
  // With false, false the flag does not filter, so the first part in order answers. With true,
  // true only the flagged part does.
  EXPECT_EQ(p->GetParcastPKCislo(10, 1, false, false), a);
  EXPECT_EQ(p->GetParcastPKCislo(10, 1, true, true), b);
  // The search goes on after the part given and finds the flagged one as well, which shows again
  // that false, false lets both kinds through. It does not wrap round at the end.
  EXPECT_EQ(p->GetNextParcastPKCislo(a, 10, 1, false, false), b);
  EXPECT_EQ(p->GetNextParcastPKCislo(b, 10, 1, false, false), nullptr);
  // Null as the starting part means from the beginning, so one call serves both for the first
  // match and for the next.
  EXPECT_EQ(p->GetNextParcastDil(nullptr, 2, false, false), b);
  EXPECT_EQ(p->GetNextParcastDil(b, 2, false, false), nullptr) << "after the last child";
  // A part with number 1 exists but is not flagged, so the filtered search finds nothing.
  EXPECT_EQ(p->GetParcastDil(1, true, true), nullptr);
  EXPECT_EQ(p->CreateParcastDil(3)->PK_Dil, 3);
  // Two parts made at the start and one just now. The repeated request for 10/1 part 2 added none.
  EXPECT_EQ(p->PartCount(), 3);
}

TEST_F(CadastreTree, OwnersOfTerritoriesGroupsParcelsAndParts) {
  ElementPtr<Tgis_Majitele> owners(New<Tgis_Majitele>());
  // The owner number is split by its leading digit: 31234 gives 3 and 1234, while the single digit
  // 7 gives 7 and 0.
  Tgis_Majitel* m1 = owners->CreateMajitelCislo(31234);
  Tgis_Majitel* m2 = owners->CreateMajitelCislo(7);
  EXPECT_EQ(m1->GetMAJ_DRUH(), 3);
  EXPECT_EQ(m1->GetMAJ_KOD(), 1234);
  EXPECT_EQ(m2->GetMAJ_DRUH(), 7);
  EXPECT_EQ(m2->GetMAJ_KOD(), 0);
  Tgis_Katastr* k = model->CreateKatastrCislo(1);
  Tgis_SkupinaParcel* g = k->CreateSkupinaParcelCislo(1);
  Tgis_Parcela* p = k->CreateParcelaCislo(5, 0, g);
  Tgis_ParcelaCast* a = p->CreateParCast();
  Tgis_ParcelaCast* b = p->CreateParCast();
  // Setting an owner on the group reaches both parts of its parcel. The parcel and the group then
  // report that owner through them.
  g->SetMajitel(m1);
  EXPECT_EQ(a->GetMajitel(), m1);
  EXPECT_EQ(b->GetMajitel(), m1);
  EXPECT_EQ(p->GetMajitel(), m1);
  EXPECT_EQ(g->GetMajitel(), m1) << "through its first part";
  EXPECT_TRUE(g->GetSameMajitel());
  // One differing part is enough to end the common owner for the parcel and also for the group
  // above it.
  b->SetMajitel(m2);
  EXPECT_FALSE(p->GetSameMajitel());
  EXPECT_FALSE(g->GetSameMajitel());
  EXPECT_EQ(b->GetPropertyLongIntByName("Vlastnik"), 7);
  // A territory's owner is everyone's.
  Tgis_Majitel* state = owners->CreateMajitelCislo(1);
  // The territory's owner takes precedence: b had its own owner 7 and now answers with this one.
  k->SetMajitel(state);
  EXPECT_EQ(b->GetMajitel(), state);
  EXPECT_EQ(g->GetMajitel(), state);
  EXPECT_TRUE(b->GetPropertyBooleanByName("IsKUMajitel"));
  // Freeing the owner collection lets the elements go, it does not free them.
  owners.reset();
  // Neither the owner from the territory nor the part's own one may remain as a dangling link once
  // the collection is gone.
  EXPECT_EQ(b->GetMajitel(), nullptr);
  EXPECT_EQ(p->PartCount(), 2);
}

TEST_F(CadastreTree, OwnerNamesAndCopies) {
  ElementPtr<Tgis_Majitele> owners(New<Tgis_Majitele>());
  ElementPtr<Tgis_Majitel> outside(New<Tgis_Majitel>());
  outside->Cislo = -5;
  outside->Jmeno = "Jan";
  outside->Prijmeni = "Novák";
  outside->Adresa = "Lesní 1";
  // With no flag set, the name is just the number as text. The flags then add the full name and
  // the address, and the swap puts the surname first.
  EXPECT_EQ(outside->GetName(), "-5");
  EXPECT_EQ(outside->GetMAJ_DRUH(), 0);
  outside->FullNameToName = true;
  EXPECT_EQ(outside->GetName(), "Jan Novák");
  outside->AdresaToName = true;
  outside->SwapJmeno = true;
  EXPECT_EQ(outside->GetName(), "Novák Jan Lesní 1");
  // An owner from outside the collection is copied into it, with the name settings, and the copy
  // becomes the current owner. The original stays with its ElementPtr.
  Tgis_Majitel* copy = owners->CreateMajitelByMajitel(outside.get());
  ASSERT_NE(copy, outside.get());
  EXPECT_EQ(copy->GetFullName(), "Novák Jan");
  EXPECT_EQ(owners->GetActualMajitel(), copy);
  EXPECT_EQ(owners->CreateMajitelByMajitel(outside.get()), copy) << "found by its number";
  // An owner already in the collection is returned as it is, without another copy.
  EXPECT_EQ(owners->CreateMajitelByMajitel(copy), copy);
  EXPECT_EQ(owners->CreateMajitelByMajitel(nullptr), nullptr);
  owners->CreateMajitelCislo(3);
  owners->SortByCislo(true);
  EXPECT_EQ(owners->Get(0), copy);
}

TEST_F(CadastreTree, TheRootFindsOnlyWhereItsPropertiesAreWritten) {
  Tgis_Katastr* k = model->CreateKatastrCislo(1);
  // The root works on its current elements: the new territory is current, so the group goes into
  // it and becomes current in turn.
  Tgis_SkupinaParcel* g = model->CreateSkupinaParcelCislo(2);
  Tgis_Parcela* p = model->CreateParcelaCislo(12, 0);
  EXPECT_EQ(p->GetSkupinaParcel(), g) << "joined to the current group";
  EXPECT_EQ(model->GetActualSkupinaParcel(), g);
  Tgis_ParcelaCast* c = model->CreateParCastPKCislo(40, 2);
  EXPECT_EQ(model->GetParCastPK_CisloPodlomeni(), "40/2");
  EXPECT_EQ(model->GetParcela_CisloPodlomeni(), "12/0");
  // Writes find, they never create.
  model->SetPropertyStringByName("Parcela_CisloPodlomeni", "13");
  // No parcel 13 exists, so the current parcel is cleared instead of staying on 12, and the group
  // goes with it. Parcel 12 itself remains in the territory.
  EXPECT_EQ(model->GetActualParcela(), nullptr);
  EXPECT_EQ(model->GetActualSkupinaParcel(), nullptr) << "the parcel's group: none";
  EXPECT_EQ(k->GetNoParcela(), false);
  // A number without a slash means sub-number 0, so "12" finds parcel 12/0, and its group becomes
  // current again.
  model->SetPropertyStringByName("Parcela_CisloPodlomeni", "12");
  EXPECT_EQ(model->GetActualParcela(), p);
  EXPECT_EQ(model->GetActualSkupinaParcel(), g);
  model->SetPropertyStringByName("ParCastPK_CisloPodlomeni", "40/2");
  EXPECT_EQ(model->GetActualParCast(), c);
  // There is no territory 9. The failed search clears the current territory and everything below
  // it, and the property then reads -1.
  model->SetPropertyLongIntByName("Katastr_Cislo", 9);
  EXPECT_EQ(model->GetActualKatastr(), nullptr);
  EXPECT_EQ(model->GetActualParcela(), nullptr);
  EXPECT_EQ(model->GetPropertyLongIntByName("Katastr_Cislo"), -1);
  EXPECT_EQ(model->CreateParcelaCislo(1, 0), nullptr) << "no current territory";
  EXPECT_EQ(model->CreateSkupinaParcelCislo(1), nullptr);
  // Still only territory 1: writing 9 did not create a territory.
  EXPECT_EQ(model->ElementsCount(), 1);
  model->SetPropertyLongIntByName("Katastr_Cislo", 1);
  EXPECT_EQ(model->GetActualKatastr(), k);
  // Writing the current territory clears the lower levels.
  model->GetParcelaCislo(12, 0);
  model->SetActualKatastr(k);
  EXPECT_EQ(model->GetActualParcela(), nullptr);
}

TEST_F(CadastreTree, FreedCurrentElementsAreNoLongerCurrent) {
  Tgis_Katastr* k = model->CreateKatastrCislo(1);
  Tgis_Parcela* p = model->CreateParcelaCislo(12, 0);
  // A part is made first so that a current part exists. Freeing its parcel must clear both levels,
  // or the root would keep pointers to freed objects.
  model->CreateParCast();
  ASSERT_EQ(model->GetActualParcela(), p);
  k->GetParcely()->FreeElement(p);
  EXPECT_EQ(model->GetActualParcela(), nullptr);
  EXPECT_EQ(model->GetActualParCast(), nullptr);
  EXPECT_EQ(model->GetParcelaCislo(12, 0), nullptr);
  // The same rule holds one level up: a freed territory is no longer current and can no longer be
  // found by number.
  model->FreeElement(k);
  EXPECT_EQ(model->GetActualKatastr(), nullptr);
  EXPECT_EQ(model->GetKatastrCislo(1), nullptr);
}

TEST_F(CadastreTree, TheParcelIndexFollowsRenumberingRemovalAndSorting) {
  Tgis_Katastr* k = model->CreateKatastrCislo(1);
  // The sub-number is the remainder after dividing by 3, so the parcels used below are 10/1 and
  // 20/2.
  for (int i = 1; i <= 50; ++i) k->CreateParcelaCislo(i, i % 3, nullptr);
  Tgis_Parcela* p = k->GetParcelaCislo(10, 1);
  ASSERT_NE(p, nullptr);
  // The name is parsed into both numbers. The index must drop the old key 10/1 and take the new
  // key 500/2, or look-ups would answer with stale data.
  p->SetName("500/2");
  EXPECT_EQ(k->GetParcelaCislo(10, 1), nullptr);
  EXPECT_EQ(k->GetParcelaCislo(500, 2), p);
  // This property turns the number negative, so the parcel has to be looked up as -500 from now
  // on.
  p->SetPropertyLongIntByName("PAR_SKU_KN", 1);
  EXPECT_EQ(k->GetParcelaCislo(-500, 2), p);
  // Two parcels of one number: the first in list order answers, also after a sort.
  Tgis_Parcela* twin = New<Tgis_Parcela>();
  twin->SetCislo(20);
  twin->SetPARPOD(2);
  // Inserting at position 0 places the twin before the existing 20/2, so it must answer although
  // it was added later.
  k->GetParcely()->InsertElement(0, twin);
  EXPECT_EQ(k->GetParcelaCislo(20, 2), twin);
  model->Sort();
  Tgis_Parcela* first = nullptr;
  // The sort may leave either twin in front, so the expected answer is read from the list itself.
  for (int i = 0; i < k->GetParcely()->ElementsCount() && !first; ++i)
    if (auto* q = static_cast<Tgis_Parcela*>(k->GetParcely()->Get(i));
        q->GetCislo() == 20 && q->GetPARPOD() == 2)
      first = q;
  EXPECT_EQ(k->GetParcelaCislo(20, 2), first);
  EXPECT_EQ(static_cast<Tgis_Parcela*>(k->GetParcely()->Get(0)), p) << "-500 sorts first";
  // Freeing the parcel that answers must not remove the key altogether, since the other parcel
  // with the same number still needs it.
  k->GetParcely()->FreeElement(first);
  EXPECT_NE(k->GetParcelaCislo(20, 2), nullptr) << "the other one";
  EXPECT_NE(k->GetParcelaCislo(20, 2), first);
  // A parcel moved to another territory leaves this one's index.
  Tgis_Katastr* k2 = model->CreateKatastrCislo(2);
  p->SetKatastr(k2);
  EXPECT_EQ(k->GetParcelaCislo(-500, 2), nullptr);
  EXPECT_EQ(k2->GetParcelaCislo(-500, 2), p);
}

TEST_F(CadastreTree, AreasAndTheRootsRectangles) {
  Tgis_Katastr* k = model->CreateKatastrCislo(1);
  Tgis_SkupinaParcel* g = model->CreateSkupinaParcelCislo(1);
  Tgis_Parcela* p = model->CreateParcelaCislo(1, 0);
  Tgis_ParcelaCast* a = p->CreateParCast();
  Tgis_ParcelaCast* b = p->CreateParCast();
  // Squares with sides 100 and 50 give 10000 + 2500 = 12500, which is 1.25 in hectares.
  a->SetGeometry(Square(0, 0, 100));
  b->SetGeometry(Square(100, 0, 50));
  a->SetVymera(1.0);
  // AddVymera adds to what is there: 0.25 twice makes 0.5, and with the 1.0 of the first part the
  // parcel has 1.5.
  b->AddVymera(0.25);
  b->AddVymera(0.25);
  EXPECT_DOUBLE_EQ(p->GetPlocha(), 12500);
  EXPECT_DOUBLE_EQ(StrToFloat(p->GetPropertyStringByName("Plocha_ha")), 1.25);
  EXPECT_DOUBLE_EQ(p->GetMultiVymera(), 1.5);
  // Asked through one part, the sum still covers the whole parcel and not just that part's own
  // 1.0.
  EXPECT_DOUBLE_EQ(a->GetMultiVymera(), 1.5);
  EXPECT_TRUE(a->GetMultiparcela());
  EXPECT_FALSE(g->GetMultiparcela());
  model->UpdateAll();
  // The second square starts at 100 and is 50 wide, so the right edge is 150 for the territory and
  // for the group.
  EXPECT_DOUBLE_EQ(k->GetMaxX(), 150);
  EXPECT_DOUBLE_EQ(g->GetMaxX(), 150);
  EXPECT_DOUBLE_EQ(p->GetMinY(), 0);
}

}  // namespace
}  // namespace ulmar::test
