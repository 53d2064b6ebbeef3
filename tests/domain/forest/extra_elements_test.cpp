// User and harvest areas on stand groups, and forest-type units.
#include "domain/forest/extra_elements.h"
#include "domain/forest/forest_model.h"
#include "domain_test_support.h"

namespace ulmar::test {
namespace {

// Checks the user and harvest areas that hang on stand groups, the search for a free user number,
// and the area figures of a forest-type unit. SetUp builds one plan with two stand groups under
// different divisions, and the tests attach areas to them and move them. An attached area sits in
// a collection below its group and reads the rest of the tree through it. The model owns g1 and
// g2, so both pointers end with the reset in TearDown.
class ExtraElements : public DomainTest {
protected:
  void SetUp() override {
    DomainTest::SetUp();
    model.reset(New<Tgis_ForestModel>());
    g1 = model->CreateSkupina(7, 1, 12, "A", "3", "1");
    g2 = model->CreateSkupina(7, 1, 12, "B", "1", "2");
  }
  void TearDown() override {
    // As a member, the model would otherwise live on until the fixture object is destroyed, which
    // is after the base class has ended the test.
    model.reset();
    DomainTest::TearDown();
  }
  ElementPtr<Tgis_ForestModel> model;
  Tgis_PorostniSkupina* g1 = nullptr;
  Tgis_PorostniSkupina* g2 = nullptr;
};

TEST_F(ExtraElements, FreeUserNumbers) {
  struct Case {
    std::vector<const char*> names;
    int32_t next;
  };
  // The result is the lowest number from 1 up that no name uses: 1, 2 and 4 leave 3. The name "x"
  // is no number and takes none.
  const Case cases[] = {{{}, 1}, {{"1", "2", "4"}, 3}, {{"2", "3"}, 1}, {{"1", "x", "2"}, 3}};
  for (const Case& c : cases) {
    ElementPtr<Tgis_UserCollection> users(New<Tgis_UserCollection>());
    for (const char* name : c.names) {
      auto* e = New<TOwnerEntity>();
      e->SetName(name);
      users->AddElement(e);
    }
    EXPECT_EQ(users->FindUserID(), c.next);
  }
}

TEST_F(ExtraElements, AUserAreaSeesTheTreeThroughItsStandGroup) {
  auto* area = New<Tgis_UserAreaElement>();
  area->SetUserID(4);
  area->Set_Skupina(g1);
  EXPECT_EQ(area->GetName(), "4");
  EXPECT_EQ(area->Get_Skupina(), g1);
  EXPECT_EQ(area->GetSkupina(), "1");
  EXPECT_EQ(area->GetPropertyLongIntByName("LHC"), 7);
  EXPECT_EQ(area->GetPropertyLongIntByName("Oddeleni"), 12);
  // The area stores none of these values. They come from the units above its group, so the same
  // property reads "1" after the move to g2.
  EXPECT_EQ(area->GetPropertyStringByName("Porost"), "3");
  EXPECT_FALSE(area->GetMultiElement());
  EXPECT_EQ(area->GetGroup(), 110);
  area->SetPropertyStringByName("Skupina", "9");
  EXPECT_EQ(g1->GetName(), "1") << "its name is read, not written";
  // Moved: the new group's collection is made; the old one stays, empty.
  area->Set_Skupina(g2);
  EXPECT_EQ(area->GetPropertyStringByName("Porost"), "1");
  auto* old =
      static_cast<Tgis_UserCollection*>(g1->FindElementClass(Tgis_UserCollection::StaticClass()));
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(old->ElementsCount(), 0);
  EXPECT_EQ(old->GetName(), "USER");
  area->Set_Skupina(g2);
  EXPECT_EQ(g2->FindElementClass(Tgis_UserCollection::StaticClass())->GetName(), "USER");
  area->Set_Skupina(nullptr);
  EXPECT_EQ(area->Get_Skupina(), nullptr);
  ElementPtr<Tgis_UserAreaElement> unheld(area);  // out of every collection: ours to free
}

TEST_F(ExtraElements, HarvestAreasAndOthers) {
  auto* harvest = New<TTEZPlocha>();
  harvest->Zpusob = 3;
  harvest->Nalehavost = 2;
  harvest->Set_Skupina(g1);
  // The name is put together from the two fields, 3 and 2.
  EXPECT_EQ(harvest->GetName(), "TEZ 3:2");
  EXPECT_EQ(harvest->GetGroup(), 135);
  EXPECT_EQ(harvest->Get_Skupina(), g1);
  EXPECT_EQ(g1->FindElementClass(Tgis_TezbaCollection::StaticClass())->GetName(), "TEZ");
  // Harvest areas have a collection class of their own, so attaching one makes no user collection.
  EXPECT_EQ(g1->FindElementClass(Tgis_UserCollection::StaticClass()), nullptr);
  // The side of 100 m gives 10 000 m2, which is 1 hectare; the fixed area 0.8 is returned as it
  // stands.
  harvest->SetGeometry(Square(0, 0, 100, 0.8));
  EXPECT_DOUBLE_EQ(harvest->GetPlocha(), 1) << "as a stand group: hectares";
  EXPECT_DOUBLE_EQ(harvest->GetVymera(), 0.8);
  ElementPtr<TSRFPlocha> hatched(New<TSRFPlocha>());
  EXPECT_EQ(hatched->GetGroup(), 144);
  ElementPtr<Tgis_LT> type(New<Tgis_LT>());
  // The text is read with a decimal comma. The square set next has no fixed area, and the written
  // 1.25 stays.
  type->SetPropertyStringByName("Vymera", "1,25");
  type->SetGeometry(Square(0, 0, 30));
  EXPECT_DOUBLE_EQ(type->GetVymera(), 1.25);
  EXPECT_DOUBLE_EQ(type->GetPlocha(), 900) << "m2";
}

}  // namespace
}  // namespace ulmar::test
