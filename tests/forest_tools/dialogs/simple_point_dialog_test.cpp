// The point dialog: a new point made of the configured class, an existing one read first,
// the value checked before anything is written, the colour by the value, and the buttons
// that write nothing.
#include "forest_tools/dialogs/simple_point_dialog.h"

#include "dialog_test.h"
#include "exchange/sister/forest_points.h"

namespace ulmar::test {
namespace {

using Form = TSimplePointDialog_Form;

// Tests a dialog set up by property names: the class of point to make, the attribute that takes
// the typed value, and the list of colours indexed by that value. A geometry as input makes a new
// point, and an existing point is edited in place; either way GetOutput gives the point. Answers
// are queued first and DoIt uses them up in order. The protocol hook collects the posted lines for
// the test of an unknown class.
class SimplePointDialogTest : public ForestDialogTest {
protected:
  void SetUp() override {
    ForestDialogTest::SetUp();
    // The hook is set before the dialog is made and configured, so a line posted by that would be
    // collected too. The unknown class test counts on there being none.
    SetProtocolHook([this](const std::string& text) { protocol.push_back(text); });
    dialog.reset(New<TSimplePointDialog>());
    dialog->SetPropertyStringByName("ElementClassName", "TTEZBod");
    dialog->SetPropertyStringByName("ValueName", "Nalehavost");
    // The blank after the first comma is deliberate: the list is read back as "10,11,12".
    dialog->SetPropertyStringByName("ColorList", "10, 11,12");
    dialog->Druh = 5;
    dialog->Symbol = 7;
  }
  void TearDown() override {
    dialog.reset();
    ForestDialogTest::TearDown();
  }
  // The point is returned without an owner, and the tests put it into an ElementPtr at once.
  TTEZBod* Existing(int value) {
    auto* point = New<TTEZBod>();
    point->Nalehavost = value;
    point->Druh = 1;
    point->Znacka = 2;
    point->Barva = 3;
    return point;
  }
  static std::function<void(Form&)> Type(const std::string& text) {
    return [text](Form& form) { form.ed_Value->UserSetText(text); };
  }
  ElementPtr<TSimplePointDialog> dialog;
  std::vector<std::string> protocol;
};

TEST_F(SimplePointDialogTest, ANewPointIsMadeOfTheClassAndTakesTheValueWithItsColour) {
  auto* shape = New<TPointElement>();  // the point's from now on
  dialog->SetInput(shape);
  Answer<Form>(*gui, Type("2"), mrOk);
  dialog->DoIt();
  EXPECT_EQ(dialog->Result, 1);
  ElementPtr<TTEZBod> point(ElementAs<TTEZBod>(dialog->GetOutput()));
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->GetGeometry(), shape);
  EXPECT_EQ(point->Nalehavost, 2);
  EXPECT_EQ(point->Druh, 5);
  EXPECT_EQ(point->Znacka, 7);
  // The value 2 picks the third entry of 10, 11, 12, counted from zero; Druh and the symbol come
  // from the dialog's settings.
  EXPECT_EQ(point->Barva, 12);
  EXPECT_EQ(dialog->GetPropertyStringByName("ColorList"), "10,11,12");
  EXPECT_EQ(gui->ModalForms(), std::vector<std::string>{"TSimplePointDialog_Form"});
}

TEST_F(SimplePointDialogTest, OnlyOkWritesAndARefusedValueLeavesThePointAsItWas) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, int>> answers;  // typed, button
    int result;
    int nalehavost, druh, barva;
    size_t errors;
  };
  // Every row starts from value 3, Druh 1 and colour 3. OK with 1 gives Druh 5 and colour 11; the
  // other buttons keep all three. A 5 lies above the form's upper bound of 4, so it is refused
  // with one message and the next answer reaches the same open form.
  const std::vector<Case> cases{
      {"ok", {{"1", mrOk}}, 1, 1, 5, 11, 0},
      {"storno", {{"1", mrCancel}}, 2, 3, 1, 3, 0},
      {"delete", {{"1", 3}}, 3, 3, 1, 3, 0},
      {"angle", {{"1", 4}}, 4, 3, 1, 3, 0},
      {"beyond the bounds, then storno", {{"5", mrOk}, {"5", mrCancel}}, 2, 3, 1, 3, 1},
      {"no number, then a good one", {{"x", mrOk}, {"0", mrOk}}, 1, 0, 5, 10, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ElementPtr<TTEZBod> point(Existing(3));
    user->Clear();
    for (const auto& [typed, button] : c.answers) Answer<Form>(*gui, Type(typed), button);
    dialog->SetInput(point.get());
    dialog->DoIt();
    EXPECT_EQ(dialog->Result, c.result);
    // The existing point is the output whatever the button was, so Result is what tells whether it
    // was written.
    EXPECT_EQ(dialog->GetOutput(), point.get());
    EXPECT_EQ(point->Nalehavost, c.nalehavost);
    EXPECT_EQ(point->Druh, c.druh);
    EXPECT_EQ(point->Barva, c.barva);
    EXPECT_EQ(user->Texts().size(), c.errors);
  }
}

TEST_F(SimplePointDialogTest, WithoutTheFormTheCurrentValueIsWrittenAtOnce) {
  ElementPtr<TTEZBod> point(Existing(2));
  // No answer is queued, since no form opens. The value 2 is read from the point itself, and the
  // colour and Druh are written as after OK.
  dialog->DontShowForm = true;
  dialog->SetInput(point.get());
  dialog->DoIt();
  EXPECT_EQ(dialog->Result, 1);
  EXPECT_TRUE(gui->ModalForms().empty());
  EXPECT_EQ(point->Nalehavost, 2);
  EXPECT_EQ(point->Barva, 12);
  EXPECT_EQ(point->Druh, 5);
}

TEST_F(SimplePointDialogTest, AValueOutsideTheColourListGivesColourZero) {
  for (int value : {-1, 0, 2, 3, 40}) {
    SCOPED_TRACE(value);
    // Three entries serve the values 0 to 2, so 2 gives 12, while -1 and 3 give 0.
    dialog->Value_ = value;
    EXPECT_EQ(dialog->GetColor(), value >= 0 && value < 3 ? 10 + value : 0);
  }
  dialog->SetPropertyStringByName("ColorList", "");
  dialog->Value_ = 0;
  EXPECT_EQ(dialog->GetColor(), 0);
}

TEST_F(SimplePointDialogTest, TheFormsBoundsHoldUntilTheToolSetsItsOwn) {
  Form* form = dialog->PointForm();
  ASSERT_NE(form, nullptr);
  // SetUp sets no bounds, so 0 and 4 are the form's own.
  EXPECT_EQ(form->MinValue, 0);
  EXPECT_EQ(form->MaxValue, 4);
  EXPECT_EQ(dialog->GetPropertyStringByName("ValueCaption"), "Naléhavost:");
  EXPECT_FALSE(form->b_Angle->Enabled());
  dialog->SetPropertyStringByName("MaxValue", "9");
  dialog->SetPropertyStringByName("AllowAngleChange", "TRUE");
  EXPECT_EQ(form->MaxValue, 9);
  EXPECT_TRUE(form->b_Angle->Enabled());
  ElementPtr<TTEZBod> point(Existing(0));
  // Under the form's own bound of 4 this value would be refused.
  Answer<Form>(*gui, Type("9"), mrOk);
  dialog->SetInput(point.get());
  dialog->DoIt();
  EXPECT_EQ(point->Nalehavost, 9);
}

TEST_F(SimplePointDialogTest, AnUnknownClassIsSaidAndANewPointThenMakesNothing) {
  dialog->SetPropertyStringByName("ElementClassName", "TNicTakoveho");
  // The line is posted when the property is set, before any DoIt.
  ASSERT_EQ(protocol.size(), 1u);
  EXPECT_EQ(protocol[0], "TSimplePointDialog: ElementClass TNicTakoveho not found");
  // No point is made to take the geometry over, so the test keeps it.
  ElementPtr<TPointElement> shape(New<TPointElement>());
  dialog->SetInput(shape.get());
  dialog->DoIt();
  EXPECT_EQ(dialog->GetOutput(), nullptr);
  EXPECT_TRUE(gui->ModalForms().empty());
  // Neither is anything else than a point or a geometry element taken.
  ElementPtr<TEntity> other(New<TEntity>());
  dialog->SetInput(other.get());
  dialog->DoIt();
  EXPECT_EQ(dialog->Result, 0);
}

TEST_F(SimplePointDialogTest, ANewPointCancelledIsStillTheOutput) {
  dialog->SetInput(New<TPointElement>());  // the point's from now on
  // Without an edit function the answer only presses the button.
  Answer<Form>(*gui, nullptr, mrCancel);
  dialog->DoIt();
  EXPECT_EQ(dialog->Result, 2);
  ElementPtr<TTEZBod> point(ElementAs<TTEZBod>(dialog->GetOutput()));
  ASSERT_NE(point, nullptr);
  // Druh is still 0 and not the configured 5: the point exists before the form is answered, but
  // the settings are written only on OK.
  EXPECT_EQ(point->Druh, 0);
}

}  // namespace
}  // namespace ulmar::test
