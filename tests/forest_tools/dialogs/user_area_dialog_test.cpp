// The user-area dialog tool: what the host's handler is offered for a new and an existing
// area, the user number free in the group, and that only an accepting answer writes.
#include "forest_tools/dialogs/user_area_dialog.h"

#include "dialog_test.h"
#include "domain/forest/extra_elements.h"
#include "support/square_areas.h"

namespace ulmar::test {
namespace {

// Holds the handler's arguments as they arrive, before the answer overwrites them, so a test can
// tell what was offered from what was answered.
struct Offer {
  bool isNew = false;
  double area = 0;
  TElement* group = nullptr;
  int32_t userId = 0, barva = 0, znacka = 0;
};

class UserAreaDialogTest : public ForestDialogTest {
protected:
  void SetUp() override {
    ForestDialogTest::SetUp();
    group.reset(New<Tgis_PorostniSkupina>());
    dialog.reset(New<TUserLHCAreaDialog>());
  }
  // Both pointers are let go before the base teardown; left to the fixture's destructor they would
  // release their elements only after it.
  void TearDown() override {
    dialog.reset();
    group.reset();
    ForestDialogTest::TearDown();
  }
  // The handler records what it is offered and answers with its own values.
  void Handle(int32_t result, int32_t userId = 7, int32_t barva = 8, int32_t znacka = 9) {
    // The answers are captured by value because Handle returns before DoIt calls the handler. They
    // travel back through the reference parameters, and the result already stands at 2, the
    // declining answer, when the handler is entered.
    dialog->SetOnUserLHCAreaDialog([=, this](bool isNew, double area, TElement* g, int32_t& u,
                                             int32_t& b, int32_t& z, int32_t& r) {
      offer = {isNew, area, g, u, b, z};
      EXPECT_EQ(r, 2);
      u = userId, b = barva, z = znacka, r = result;
    });
  }
  // Uses the group the fixture holds at the time of the call, so a test that replaces the group
  // must do so before adding areas.
  Tgis_UserAreaElement* UserArea(int32_t id) {
    auto* area = New<Tgis_UserAreaElement>();
    area->UserID = id;
    area->Set_Skupina(group.get());
    return area;
  }
  ElementPtr<Tgis_PorostniSkupina> group;
  ElementPtr<TUserLHCAreaDialog> dialog;
  Offer offer;
};

TEST_F(UserAreaDialogTest, WithoutAHandlerNothingIsMadeAndTheAnswerIsStorno) {
  ElementPtr<TAreaElement> shape(SquareRing(0, 0, 10));
  // An output set beforehand shows that a run without a handler leaves it as it was, which an
  // empty output could not show.
  ElementPtr<TEntity> before(New<TEntity>());
  dialog->SetOutput(before.get());
  dialog->SetInput(shape.get());
  dialog->DoIt();
  EXPECT_EQ(dialog->Result, 2);
  EXPECT_EQ(dialog->GetOutput(), before.get());
}

TEST_F(UserAreaDialogTest, ANewAreaIsOfferedTheFirstFreeNumberOfItsGroup) {
  struct Case {
    std::vector<int32_t> existing;
    bool withGroup;
    int32_t offered;
  };
  // The number is the lowest one unused: 1 and 2 taken give 3, while 1 and 3 taken give the gap,
  // 2. In the last case the areas exist but the dialog gets no group, so counting starts at 1
  // again.
  for (const Case& c :
       std::vector<Case>{{{}, true, 1}, {{1, 2}, true, 3}, {{1, 3}, true, 2}, {{1, 2}, false, 1}}) {
    SCOPED_TRACE(c.offered);
    group.reset(New<Tgis_PorostniSkupina>());
    for (int32_t id : c.existing) UserArea(id);
    dialog->SetBigFrame(c.withGroup ? group.get() : nullptr);
    ElementPtr<TAreaElement> shape(SquareRing(0, 0, 10));
    dialog->SetInput(shape.get());
    // Declining makes no area, so the shape stays with its ElementPtr and is released at the end
    // of the round.
    Handle(2);
    dialog->DoIt();
    EXPECT_TRUE(offer.isNew);
    EXPECT_DOUBLE_EQ(offer.area, 100);
    EXPECT_EQ(offer.group, c.withGroup ? group.get() : nullptr);
    EXPECT_EQ(offer.userId, c.offered);
    EXPECT_EQ(offer.barva, 14);
    EXPECT_EQ(offer.znacka, 1);
  }
}

TEST_F(UserAreaDialogTest, AnAcceptedNewAreaBecomesAUserAreaOfTheGroupWithTheAnswersValues) {
  // With number 1 taken the dialog would offer 2; the answer 5 proves that the stored number comes
  // from the handler.
  UserArea(1);
  auto* shape = SquareRing(0, 0, 10);  // the new area's from now on
  dialog->SetBigFrame(group.get());
  dialog->SetInput(shape);
  Handle(1, 5, 6, 3);
  dialog->DoIt();
  EXPECT_EQ(dialog->Result, 1);
  auto* made = ElementAs<Tgis_UserAreaElement>(dialog->GetOutput());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetGeometry(), shape);
  EXPECT_EQ(made->Get_Skupina(), group.get());
  EXPECT_EQ(made->UserID, 5);
  EXPECT_EQ(made->Barva, 6);
  EXPECT_EQ(made->Znacka, 3);
}

TEST_F(UserAreaDialogTest, AnExistingAreaIsOfferedItsValuesAndOnlyAnAcceptingAnswerWritesThem) {
  // Only 1 accepts. The other results are still passed on in Result, but the area keeps 4, 2 and 3
  // instead of taking Handle's default answers 7, 8 and 9.
  for (int32_t result : {1, 2, 0, 3}) {
    SCOPED_TRACE(result);
    group.reset(New<Tgis_PorostniSkupina>());
    Tgis_UserAreaElement* area = UserArea(4);
    area->SetGeometry(SquareRing(0, 0, 20));
    area->Barva = 2;
    area->Znacka = 3;
    dialog->SetInput(area);
    dialog->SetBigFrame(nullptr);  // the area stays in its group
    Handle(result);
    dialog->DoIt();
    EXPECT_FALSE(offer.isNew);
    EXPECT_DOUBLE_EQ(offer.area, 400);
    EXPECT_EQ(offer.userId, 4);
    EXPECT_EQ(offer.barva, 2);
    EXPECT_EQ(offer.znacka, 3);
    EXPECT_EQ(dialog->Result, result);
    EXPECT_EQ(area->Get_Skupina(), group.get());
    EXPECT_EQ(area->UserID, result == 1 ? 7 : 4);
    EXPECT_EQ(area->Barva, result == 1 ? 8 : 2);
    EXPECT_EQ(area->Znacka, result == 1 ? 9 : 3);
    if (result == 1) {
      EXPECT_EQ(dialog->GetOutput(), area);
    }
  }
}

TEST_F(UserAreaDialogTest, AGroupGivenMovesAnExistingAreaIntoIt) {
  Tgis_UserAreaElement* area = UserArea(1);
  ElementPtr<Tgis_PorostniSkupina> other(New<Tgis_PorostniSkupina>());
  dialog->SetInput(area);
  // A group set here replaces the area's own on acceptance, whereas a null one leaves the area
  // where it is.
  dialog->SetBigFrame(other.get());
  Handle(1);
  dialog->DoIt();
  EXPECT_EQ(area->Get_Skupina(), other.get());
}

}  // namespace
}  // namespace ulmar::test
