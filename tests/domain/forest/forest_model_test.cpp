// Walking down and building a forest plan through its root.
#include "domain/forest/forest_model.h"
#include "domain_test_support.h"

namespace ulmar::test {
namespace {

// Builds and walks a forest plan through its root, which remembers one current unit on each of six
// levels. Writing a number or a name to the root finds or creates a unit below the current ones
// and makes it current, so the order of calls decides where a unit lands: CreateSkupinaName, for
// one, works under the stand that the call before it left current. The tests then read parents,
// counts, areas, category lists and rectangles from the units. The root owns the whole tree, and
// the raw unit pointers last only until their unit or the root is freed.
class ForestModel : public DomainTest {
protected:
  void SetUp() override {
    DomainTest::SetUp();
    model.reset(New<Tgis_ForestModel>());
  }
  void TearDown() override {
    model.reset();
    DomainTest::TearDown();
  }
  // The six current units as their names, "-" for none.
  std::string Current() {
    std::string text;
    // The units are listed from the top level down, so "5 1 12 A - -" is a path whose two lowest
    // levels are unset.
    for (TElement* u : std::initializer_list<TElement*>{
             model->GetActualLHC(), model->GetActualLS(), model->GetActualOddeleni(),
             model->GetActualDilec(), model->GetActualPorost(), model->GetActualSkupina()})
      text += (text.empty() ? "" : " ") + (u ? u->GetName() : std::string("-"));
    return text;
  }
  ElementPtr<Tgis_ForestModel> model;
};

TEST_F(ForestModel, FindAndCreateSequences) {
  struct Step {
    const char* property;
    const char* value;
    bool autoCreate;
    const char* current;  // after the write
  };
  // The rows form one sequence, each starting from the units the row before left current. Moving
  // to another unit clears the levels below it: going to stand "2" drops group 1a, and coming back
  // to "1" does not restore it. Writing "0" to ActualLS leaves no LS current, which lets the next
  // row look for compartment 12 in the whole LHC.
  const Step steps[] = {
      {"LHC_Cislo", "5", false, "- - - - - -"},
      {"LS_Cislo", "1", true, "- - - - - -"},  // no current LHC: nothing, even with AutoCreate
      {"LHC_Cislo", "5", true, "5 - - - - -"},
      {"LS_Cislo", "1", true, "5 1 - - - -"},
      {"Oddeleni_Cislo", "12", true, "5 1 12 - - -"},
      {"Dilec_Name", "A", true, "5 1 12 A - -"},
      {"Porost_Name", "1", true, "5 1 12 A 1 -"},
      {"Skupina_Name", "1a", true, "5 1 12 A 1 1a"},
      {"Dilec_Name", "a", false, "5 1 12 A 1 1a"},  // the current one, ignoring case: unchanged
      {"Porost_Name", "2", false, "5 1 12 A - -"},
      {"Porost_Name", "1", false, "5 1 12 A 1 -"},
      {"LS_Cislo", "2", true, "5 2 - - - -"},
      {"Oddeleni_Cislo", "12", false, "5 2 - - - -"},  // LS 2 lacks it: not left for LS 1
      {"ActualLS", "0", false, "5 - - - - -"},
      {"Oddeleni_Cislo", "12", false, "5 1 12 - - -"},  // the first LS that holds it
      {"LHC_Cislo", "6", false, "- - - - - -"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.property) + " = " + s.value);
    // This has to be set before the write, as it decides whether a missing unit is made or the
    // level is left without a current one.
    model->AutoCreate = s.autoCreate;
    model->SetPropertyStringByName(s.property, s.value);
    EXPECT_EQ(Current(), s.current);
  }
  // With no current LHC the number reads -1. The search for 6 added nothing, so LHC 5 is still the
  // only child.
  EXPECT_EQ(model->GetPropertyLongIntByName("LHC_Cislo"), -1);
  EXPECT_EQ(model->ElementsCount(), 1);
}

TEST_F(ForestModel, CreateSkupinaBuildsThePathAndUnitsReachTheirParents) {
  Tgis_PorostniSkupina* g = model->CreateSkupina(5, 1, 12, "A", "1", "1a.2");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->Get_LHC()->Cislo, 5);
  EXPECT_EQ(g->GetLS_Kod(), 1);
  EXPECT_EQ(g->GetOddeleni(), 12);
  EXPECT_EQ(g->GetDilec(), 'A');
  EXPECT_EQ(g->GetPorost(), '1');
  // The pure name is the text before the dot, "1a" out of "1a.2", while PSK gives the full name.
  EXPECT_EQ(g->GetPureSkupina(), "1a");
  EXPECT_EQ(g->GetPropertyStringByName("PSK"), "1a.2");
  // Division and group names are matched ignoring case, so the same path in other letters leads to
  // the same element.
  EXPECT_EQ(model->CreateSkupina(5, 1, 12, "a", "1", "1A.2"), g) << "found, not made again";
  EXPECT_EQ(g->Get_Porost()->GetItems()->GetName(), "Skupiny");
  // A numbered unit's name is its number; a name that is no number leaves it.
  Tgis_Oddeleni* odd = g->Get_Oddeleni();
  odd->SetName("abc");
  EXPECT_EQ(odd->Cislo, 12);
  odd->SetName("42");
  EXPECT_EQ(odd->Cislo, 42);
  EXPECT_EQ(odd->GetPropertyLongIntByName("ODD"), 42);
}

TEST_F(ForestModel, CountingAndListingCompartments) {
  Tgis_LHC* lhc = model->CreateLHCCislo(1);
  for (int ls = 1; ls <= 2; ++ls) {
    model->CreateLSCislo(ls);
    // The compartments go to the LS made current just above: 11 to 13 to the first and 21 to 24 to
    // the second, 3 + 4 = 7 in all.
    for (int odd = 1; odd <= 2 + ls; ++odd) model->CreateOddeleniCislo(ls * 10 + odd);
  }
  model->SetActualLHC(nullptr);
  EXPECT_EQ(model->GetOddCount(), 7);
  // Counting without a current LHC picked the plan's LHC and left it current.
  EXPECT_EQ(model->GetActualLHC(), lhc);
  ElementPtr<TOwnerEntity> odds(model->FindOdds());
  EXPECT_EQ(odds->GetName(), "ODDS");
  ASSERT_EQ(odds->ElementsCount(), 7);
  // Index 3 is the first compartment of the second LS, after the three of the first.
  EXPECT_EQ(odds->Get(3)->GetName(), "21");
  // The caller owns the list returned by FindOdds but not the compartments in it, so freeing the
  // list must leave them in the plan.
  odds.reset();
  EXPECT_EQ(lhc->GetItems()->ElementsCount(), 2) << "the compartments keep their owners";
  model->SetActualLHC(nullptr);
  model->FreeElement(lhc);
  EXPECT_EQ(model->GetOddCount(), 0);
}

TEST_F(ForestModel, AreasInTheUnitsTheForestToolsExpect) {
  Tgis_PorostniSkupina* g = model->CreateSkupina(1, 1, 1, "A", "1", "1");
  Tgis_Porost* stand = g->Get_Porost();
  // The last two arguments are the official area and its index, which come back through GetVymera
  // and GetKVAL_P; the drawn area of 50 x 50 m is kept apart from them.
  g->SetGeometry(Square(-700000, -1100000, 50, 2.4, 3));
  EXPECT_DOUBLE_EQ(g->GetPlocha(), 0.25) << "2 500 m2 in hectares";
  EXPECT_DOUBLE_EQ(g->GetVymera(), 2.4);
  EXPECT_EQ(g->GetKVAL_P(), 3);
  EXPECT_DOUBLE_EQ(stand->GetPlocha(), 0.25) << "without its own geometry: its groups' sum";
  Tgis_PorostniSkupina* h = model->CreateSkupinaName("2");
  // This group adds 100 x 100 m, 1 hectare, so the stand's sum is 0.25 + 1 = 1.25.
  h->SetGeometry(Square(0, 0, 100, 0.5));
  EXPECT_DOUBLE_EQ(stand->GetPlocha(), 1.25);
  EXPECT_DOUBLE_EQ(stand->GetVymera(), 0) << "a stand without geometry has no official area";
  EXPECT_DOUBLE_EQ(g->Get_Oddeleni()->GetPlocha(), 1.25);
  // From here the stand's own geometry replaces the sum of its groups. Its 200 x 200 m are given
  // unconverted, and the LHC above passes the same figure on.
  stand->SetGeometry(Square(0, 0, 200, 3));
  EXPECT_DOUBLE_EQ(stand->GetPlocha(), 40000) << "with a geometry: m2";
  EXPECT_DOUBLE_EQ(stand->GetVymera(), 3);
  EXPECT_DOUBLE_EQ(g->Get_LHC()->GetPlocha(), 40000);
  EXPECT_DOUBLE_EQ(g->Get_LHC()->GetVymera(), 3);
}

TEST_F(ForestModel, AStandGroupKeepsWhatWasWrittenWhileItHasNoGeometry) {
  Tgis_PorostniSkupina* g = model->CreateSkupina(1, 1, 1, "A", "1", "1");
  g->SetPropertyStringByName("Vymera", "1,75");
  g->SetPropertyLongIntByName("KVAL_P", 2);
  EXPECT_DOUBLE_EQ(g->GetVymera(), 1.75);
  EXPECT_EQ(g->GetKVAL_P(), 2);
  // The geometry's fixed area 0.5 and index 1 take the place of the written 1.75 and 2.
  g->SetGeometry(Square(0, 0, 10, 0.5, 1));
  EXPECT_DOUBLE_EQ(g->GetVymera(), 0.5) << "the geometry's official area now";
  EXPECT_EQ(g->GetKVAL_P(), 1);
}

TEST_F(ForestModel, CategoryLists) {
  struct Step {
    const char* property;
    const char* value;
    const char* kats;
  };
  // The rows build on each other. KAT puts its value first and moves an entry that is already
  // there, so 21a turns "10,21a,32" into "21a,10,32". Entries are compared whole and by case: 21
  // is not found in 21a, and NextKAT adds 21A beside 21a. NextKAT appends at the end and leaves
  // the list alone when the entry exists, as with 10.
  const Step steps[] = {
      {"KAT", "5", "5"},
      {"KATS", "10,21a,32", "10,21a,32"},
      {"KAT", "21a", "21a,10,32"},
      {"KAT", "32", "32,21a,10"},
      {"KATS", "10,21a", "10,21a"},
      {"KAT", "10", "10,21a"},
      {"KAT", "21", "21,10,21a"},
      {"NextKAT", "10", "21,10,21a"},
      {"NextKAT", "21A", "21,10,21a,21A"},
  };
  Tgis_Porost* stand = model->CreatePorost(1, 1, 1, "A", "1");
  Tgis_PorostniSkupina* g = model->CreateSkupinaName("1");
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.property) + " = " + s.value);
    stand->SetPropertyStringByName(s.property, s.value);
    EXPECT_EQ(stand->KATS, s.kats);
    EXPECT_EQ(g->GetPropertyStringByName("KATS"), s.kats) << "a group shows its stand's";
  }
  // The first entry of the list is the stand's category.
  EXPECT_EQ(stand->GetKAT(), "21");
  // The write goes through the group to its stand, and the repeated "P" is not added twice.
  g->SetPropertyStringByName("NextZVL_STATUT", "P");
  g->SetPropertyStringByName("NextZVL_STATUT", "P");
  EXPECT_EQ(stand->ZVL_STATUT, "P");
  // A published text that a group lacks comes from its stand.
  stand->KAT_Poznamka = "ochranný";
  EXPECT_EQ(g->GetPropertyStringByName("KAT_Poznamka"), "ochranný");
  // A stand's name is a single character, so only the "7" of "7x" is kept.
  stand->SetPropertyStringByName("POR", "7x");
  EXPECT_EQ(stand->GetName(), "7");
}

TEST_F(ForestModel, SortingTheTree) {
  model->CreateSkupina(2, 1, 1, "b", "1", "x");
  model->CreateSkupina(1, 3, 1, "B", "1", "x");
  model->CreateSkupina(1, 2, 1, "c", "1", "x");
  model->CreateSkupina(1, 2, 1, "a", "1", "x");
  // The stand exists already. The call finds it and makes it current, so the three groups below
  // join "x" in it.
  Tgis_Porost* stand = model->CreatePorost(1, 2, 1, "a", "1");
  for (const char* name : {"old", "young", "middle"}) {
    Tgis_PorostniSkupina* g = model->CreateSkupinaName(name);
    // The values 9, 1 and 5 give an order that differs both from the order of creation and from
    // the alphabet, so the checks below can tell that groups are sorted by VEK_ST.
    g->VEK_ST = name[0] == 'o' ? 9 : name[0] == 'y' ? 1 : 5;
  }
  model->Sort();
  EXPECT_EQ(model->Get(0)->GetName(), "1");
  auto* lhc = static_cast<Tgis_LHC*>(model->Get(0));
  // LS 2 was made after LS 3 and has to come first now.
  EXPECT_EQ(lhc->GetItems()->Get(0)->GetName(), "2");
  auto* ls2 = static_cast<Tgis_LS*>(lhc->GetItems()->Get(0));
  auto* odd = static_cast<Tgis_Oddeleni*>(ls2->GetItems()->Get(0));
  EXPECT_EQ(odd->GetItems()->Get(0)->GetName(), "a");
  EXPECT_EQ(odd->GetItems()->Get(1)->GetName(), "c");
  Tgis_ForestModelCollection* groups = stand->GetItems();
  ASSERT_EQ(groups->ElementsCount(), 4);
  EXPECT_EQ(groups->Get(0)->GetName(), "x");  // VEK_ST 0
  EXPECT_EQ(groups->Get(1)->GetName(), "young");
  EXPECT_EQ(groups->Get(3)->GetName(), "old");
}

TEST_F(ForestModel, UpdatingRectanglesFromTheStandGroups) {
  model->CreateSkupina(1, 1, 1, "A", "1", "1")->SetGeometry(Square(10, 20, 5));
  model->CreateSkupinaName("2")->SetGeometry(Square(100, 200, 5));
  Tgis_LHC* lhc = model->GetActualLHC();
  model->SetUpdateAll(true);
  // The squares span (10, 20) to (15, 25) and (100, 200) to (105, 205). Their union starts at x 10
  // and ends at x 105 and y 205, and it reaches both the LHC and the root.
  EXPECT_DOUBLE_EQ(lhc->GetMinX(), 10);
  EXPECT_DOUBLE_EQ(lhc->GetMaxY(), 205);
  EXPECT_DOUBLE_EQ(model->GetMaxX(), 105);
}

TEST_F(ForestModel, FreedCurrentUnitsAreNoLongerCurrent) {
  Tgis_PorostniSkupina* g = model->CreateSkupina(1, 1, 1, "A", "1", "1");
  // The group is freed through the collection that owns it, and g must not be used after this. The
  // root has to forget the group as well, or its current unit would point to a freed element.
  g->Get_Porost()->GetItems()->FreeElement(g);
  EXPECT_EQ(model->GetActualSkupina(), nullptr);
  EXPECT_EQ(model->GetSkupinaName("1"), nullptr);
  model->FreeAll();
  EXPECT_EQ(Current(), "- - - - - -");
}

}  // namespace
}  // namespace ulmar::test
