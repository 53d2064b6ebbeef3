// The harvest-area dialog: what it shows for a new and an existing area, what OK writes, that
// a refused field leaves the model as it was, the hatched-area mode, the area carried again,
// and the hatch samples drawn from the sample library.
#include "forest_tools/dialogs/harvest_area_dialog.h"

#include <set>

#include "dialog_test.h"
#include "domain/forest/extra_elements.h"
#include "forest_layers.h"
#include "platform/files/paths.h"
#include "platform/numbers/float_text.h"
#include "support/square_areas.h"

namespace ulmar::test {
namespace {

using Form = TTezPDialog_Form;

// Runs the harvest-area dialog over small squares and compares the areas before and after. A bare
// geometry as input makes a new area, handed out by GetOutput, while an existing TTEZPlocha is
// edited in place. Modal tests queue their answers, set the input and call DoIt; the test of
// carried areas uses the form directly, and the sample test needs no dialog at all. The five
// hatches of the sample libraries, 1001 to 1005, are what the picture tests count on.
class HarvestDialogTest : public ForestDialogTest {
protected:
  void SetUp() override {
    ForestDialogTest::SetUp();
    dialog.reset(New<TTezPDialog>());
  }
  void TearDown() override {
    dialog.reset();
    ForestDialogTest::TearDown();
  }
  // An existing harvest area of 100 x 100 units.
  static TTEZPlocha* Existing() {
    // Each value differs from those the tests type with OK, so a field written by mistake shows
    // up. The stored 0.75 also differs from the 1 hectare that 100 x 100 units would give, which
    // tells a stored area from a computed one.
    auto* area = New<TTEZPlocha>();
    auto* shape = SquareRing(0, 0, 100);
    shape->FixedArea = 0.75;
    area->SetGeometry(shape);
    area->Zpusob = 2;
    area->Nalehavost = 3;
    area->Znacka = 1002;
    area->Barva = 4;
    return area;
  }
  // Every attribute the dialog may write, as text.
  static std::vector<std::string> State(TTEZPlocha* area) {
    std::vector<std::string> state;
    for (const char* name : {"Zpusob", "Nalehavost", "Znacka", "Barva"})
      state.push_back(area->GetPropertyStringByName(name));
    // FixedArea belongs to the geometry and not to the area element, so it is read from there.
    state.push_back(area->GetGeometry()->GetPropertyStringByName("FixedArea"));
    return state;
  }
  static std::function<void(Form&)> Fill(std::string area, std::string zpusob,
                                         std::string nalehavost, std::string srafa) {
    // The strings are captured by copy, because the function runs later, inside DoIt, when the
    // arguments are gone.
    return [=](Form& form) {
      form.ed_Area->UserSetText(area);
      form.ed_Zpusob->UserSetText(zpusob);
      form.ed_Nalehavost->UserSetText(nalehavost);
      // The hatch has two controls and one of them is visible at a time: the box with pictures or
      // the plain edit. Typing goes to the one the user would see.
      if (form.ComboSRF->Visible())
        form.ComboSRF->UserSetText(srafa);
      else
        form.ed_Srafa->UserSetText(srafa);
    };
  }
  ElementPtr<TTezPDialog> dialog;
  ScopedSampleLibraries libraries;
};

TEST_F(HarvestDialogTest, ANewAreaShowsItsHectaresAndOkMakesAHarvestAreaWithTheFields) {
  auto* shape = SquareRing(0, 0, 150);  // the new area's from now on
  dialog->SetInput(shape);
  std::string shown, where;
  bool canDelete = true;
  Answer<Form>(
      *gui,
      [&](Form& form) {
        // The square has 150 x 150 = 22500 square units, which l_Area shows as they are; ed_Area
        // shows them divided by 10000, as 2.25 hectares.
        shown = form.ed_Area->Text();
        where = form.l_Skupina->Caption();
        canDelete = form.b_Delete->Enabled();
        EXPECT_EQ(form.l_Area->Caption(), "22500");
        // The area is typed with a decimal comma and must be read as 2.5, although the form itself
        // shows a decimal point.
        Fill("2,5", "4", "1", "1003")(form);
      },
      mrOk);
  dialog->DoIt();
  EXPECT_EQ(shown, "2.25");
  // No frame was set, so there is no stand group to name and the caption holds only asterisks.
  EXPECT_EQ(where, "***");
  EXPECT_FALSE(canDelete);
  ASSERT_EQ(dialog->Result, 1);
  // The new area is in no model, so the test takes it into an ElementPtr, and the shape goes with
  // it.
  ElementPtr<TTEZPlocha> made(ElementAs<TTEZPlocha>(dialog->GetOutput()));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetGeometry(), shape);
  EXPECT_DOUBLE_EQ(shape->FixedArea, 2.5);
  EXPECT_EQ(made->Zpusob, 4);
  EXPECT_EQ(made->Nalehavost, 1);
  EXPECT_EQ(made->Znacka, 1003);
  // Nothing typed sets the colour. An existing area likewise goes from 4 to 15 on OK, as the next
  // test shows.
  EXPECT_EQ(made->Barva, 15);
}

TEST_F(HarvestDialogTest, AnExistingAreaShowsItsStoredValuesAndOnlyOkWritesThem) {
  struct Case {
    const char* name;
    int button;
    std::vector<std::string> after;
  };
  // The same values are typed in every row, so the button alone decides whether they are written.
  // The results 3 and 4 close the dialog just as Storno does, with the area untouched.
  for (const Case& c : std::vector<Case>{
           {"ok", mrOk, {"5", "6", "1001", "15", "1.5"}},
           {"storno", mrCancel, {"2", "3", "1002", "4", "0.75"}},
           {"delete", 3, {"2", "3", "1002", "4", "0.75"}},
           {"border to the loop layer", 4, {"2", "3", "1002", "4", "0.75"}},
       }) {
    SCOPED_TRACE(c.name);
    ElementPtr<TTEZPlocha> area(Existing());
    dialog->SetInput(area.get());
    dialog->BordToSluAllow = true;
    std::vector<std::string> shown;
    Answer<Form>(
        *gui,
        [&](Form& form) {
          // The values are read before Fill overwrites them, so they are the ones loaded from the
          // area.
          shown = {form.ed_Zpusob->Text(), form.ed_Nalehavost->Text(), form.ed_Srafa->Text(),
                   form.ed_Area->Text()};
          EXPECT_TRUE(form.b_Delete->Enabled());
          EXPECT_TRUE(form.b_SLU->Visible());
          Fill("1,5", "5", "6", "1001")(form);
        },
        c.button);
    dialog->DoIt();
    EXPECT_EQ(shown, (std::vector<std::string>{"2", "3", "1002", "0.75"}));
    EXPECT_EQ(dialog->Result, c.button);
    EXPECT_EQ(State(area.get()), c.after);
  }
}

TEST_F(HarvestDialogTest, ARefusedFieldIsSaidAndLeavesTheAreaAsItWas) {
  struct Case {
    const char* name;
    std::function<void(Form&)> fill;
    const char* field;
  };
  // One field is bad in each row and the others would be accepted with new values. In the hatch
  // row the method 5 and the urgency 6 are fine, so a dialog that wrote field by field would leave
  // 5 in place of 2 before it met the bad hatch.
  for (const Case& c : std::vector<Case>{
           {"area", Fill("hodně", "5", "6", "1001"), "ed_Area"},
           {"negative area", Fill("-1", "5", "6", "1001"), "ed_Area"},
           {"method", Fill("1", "x", "6", "1001"), "ed_Zpusob"},
           {"urgency", Fill("1", "5", "", "1001"), "ed_Nalehavost"},
           {"hatch", Fill("1", "5", "6", "šrafa"), "ed_Srafa"},
       }) {
    SCOPED_TRACE(c.name);
    ElementPtr<TTEZPlocha> area(Existing());
    const std::vector<std::string> before = State(area.get());
    // Clearing the messages lets the count of one below stand for this row alone.
    user->Clear();
    // ModalForms keeps growing through the test, so only the difference from this count tells how
    // many forms this row opened.
    const size_t shown = gui->ModalForms().size();
    dialog->SetInput(area.get());
    std::string focused;
    Answer<Form>(*gui, c.fill, mrOk);
    // A refused OK leaves the form open, and the second answer goes to that same form. It notes
    // the focused control, which must be the bad field, and then cancels. Had OK been accepted,
    // Result would be 1.
    Answer<Form>(
        *gui,
        [&](Form& form) {
          for (TControl* control : form.Controls())
            if (control->Focused()) focused = control->Name();
        },
        mrCancel);
    dialog->DoIt();
    EXPECT_EQ(dialog->Result, 2);
    EXPECT_EQ(State(area.get()), before);
    EXPECT_EQ(user->Texts().size(), 1u);
    EXPECT_EQ(gui->ModalForms().size(), shown + 1) << "the dialog stayed open";
    EXPECT_EQ(focused, c.field);
  }
}

TEST_F(HarvestDialogTest, AHatchedAreaEditsOnlyItsHatch) {
  dialog->SRFOnly = true;
  auto* shape = SquareRing(0, 0, 10);
  dialog->SetInput(shape);
  Answer<Form>(
      *gui,
      [](Form& form) {
        EXPECT_FALSE(form.ed_Area->Visible());
        EXPECT_FALSE(form.ed_Zpusob->Visible());
        EXPECT_FALSE(form.b_SetArea->Visible());
        EXPECT_TRUE(form.ed_Srafa->Visible());
        // The hidden area field gets a text that would be refused in the full dialog, so the OK
        // below shows that this mode does not check it.
        form.ed_Area->SetText("no number: not asked");
        form.ed_Srafa->UserSetText("1004");
      },
      mrOk);
  dialog->DoIt();
  ASSERT_EQ(dialog->Result, 1);
  // In this mode the output is a TSRFPlocha and not a TTEZPlocha, and its geometry gets no fixed
  // area.
  ElementPtr<TSRFPlocha> made(ElementAs<TSRFPlocha>(dialog->GetOutput()));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Znacka, 1004);
  EXPECT_EQ(made->Barva, 15);
  EXPECT_DOUBLE_EQ(shape->FixedArea, 0);
}

TEST_F(HarvestDialogTest, TheStandGroupIsNamedByItsPlaceInThePlan) {
  ElementPtr<Tgis_ForestModel> model(New<Tgis_ForestModel>());
  ElementPtr<TRectEntity> det(New<TRectEntity>());
  BuildForest(model.get(), GridPlan(2, 100), det.get());
  ASSERT_GT(det->ElementsCount(), 1);
  // The frame is the second group of the plan, which lies in stand b, as the expected caption
  // says.
  dialog->SetBigFrame(det->Get(1));
  ElementPtr<TTEZPlocha> area(Existing());
  dialog->SetInput(area.get());
  std::string where;
  Answer<Form>(
      *gui, [&](Form& form) { where = form.l_Skupina->Caption(); }, mrCancel);
  dialog->DoIt();
  const TElement* group = det->Get(1);
  EXPECT_EQ(where, "1 1 A b " + group->GetName());
}

TEST_F(HarvestDialogTest, CarryingTheAreaTakesTheInputOrTheFrameOrGivesZeroes) {
  Form* form = dialog->TezForm();
  // Setting the property acts as a command: the area is carried at once. It is set to TRUE again
  // further down and must act again, although the value has not changed.
  dialog->SetPropertyStringByName("CarryArea", "TRUE");
  EXPECT_EQ(form->ed_Area->Text(), "000") << "no input";
  ElementPtr<TAreaElement> shape(SquareRing(0, 0, 200));
  dialog->SetInput(shape.get());
  form->b_SetArea->Click();
  // The button does the same as the property: 200 x 200 = 40000 square units make 4 hectares.
  EXPECT_EQ(form->ed_Area->Text(), "4");
  ElementPtr<TAreaElement> frame(SquareRing(0, 0, 10));
  // By its size the frame would give 0.01 hectares, so 3.25 proves that a fixed area goes before
  // the computed one.
  frame->FixedArea = 3.25;
  dialog->SetFrame(frame.get());
  // The input of 4 hectares is still set, and this switch alone makes the frame the source.
  dialog->CarryAreaFromFrame = true;
  dialog->SetPropertyStringByName("CarryArea", "TRUE");
  EXPECT_EQ(form->ed_Area->Text(), "3.25");
}

TEST_F(HarvestDialogTest, TheSamplesStartWithAPlainOneAndDrawEachHatchOfTheLibrary) {
  ElementPtr<TPrepareARESymbols> samples(New<TPrepareARESymbols>());
  std::vector<std::string> codes;
  samples->FillARESymbolsList(codes);
  ASSERT_EQ(codes, (std::vector<std::string>{"1001", "1002", "1003", "1004", "1005"}));
  TComboBox combo(nullptr);
  // The old item shows that the box is emptied first, even when nothing can be drawn.
  combo.AddItem("stale");
  samples->FillComboBoxEx(combo, codes, 30, 20);
  EXPECT_EQ(combo.Items().Count(), 0) << "without an image list the box is only cleared";
  TImageList images;
  combo.SetImages(&images);
  combo.AddItem("stale");
  samples->FillComboBoxEx(combo, codes, 30, 20);
  // Five codes and the plain sample in front of them make six items, so the code of item i is
  // codes[i - 1].
  ASSERT_EQ(combo.Items().Count(), 6);
  EXPECT_EQ(combo.Items()[0], "1");
  ASSERT_EQ(images.Count(), 6);
  std::set<std::vector<uint32_t>> distinct;
  for (int i = 0; i < combo.Items().Count(); ++i) {
    // The number stored with an item is the index of its picture in the image list.
    EXPECT_EQ(combo.Items().Object(i), i);
    if (i > 0) {
      EXPECT_EQ(combo.Items()[i], codes[size_t(i - 1)]);
    }
    const TBitmap& image = images.Image(i);
    ASSERT_EQ(image.Width(), 30);
    ASSERT_EQ(image.Height(), 20);
    std::vector<uint32_t> pixels;
    // The mask drops the top byte, so only the colour itself is compared.
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 30; ++x) pixels.push_back(image.Pixel(x, y) & 0xFFFFFF);
    if (i == 0) {
      // The plain sample is one colour throughout, while a hatch needs at least two, its lines and
      // its ground.
      EXPECT_EQ(std::set<uint32_t>(pixels.begin(), pixels.end()).size(), 1u);
    }
    if (i > 0) {
      EXPECT_GT(std::set<uint32_t>(pixels.begin(), pixels.end()).size(), 1u) << i;
    }
    distinct.insert(pixels);
  }
  EXPECT_EQ(distinct.size(), 6u) << "every hatch has a picture of its own";
  // Without codes the box is only cleared.
  samples->FillComboBoxEx(combo, {}, 30, 20);
  EXPECT_EQ(combo.Items().Count(), 0);
}

TEST_F(HarvestDialogTest, PicturesChooseTheHatchAndACodeWithoutOneStaysAsTyped) {
  dialog->SRFPictures = true;
  // The library has a sample for 1003 and none for 1777.
  for (const char* code : {"1003", "1777"}) {
    SCOPED_TRACE(code);
    ElementPtr<TTEZPlocha> area(Existing());
    area->Znacka = static_cast<int32_t>(StrToInt(code));
    dialog->SetInput(area.get());
    Answer<Form>(
        *gui,
        [&](Form& form) {
          EXPECT_TRUE(form.ComboSRF->Visible());
          EXPECT_FALSE(form.ed_Srafa->Visible());
          EXPECT_EQ(form.ComboSRF->Items().Count(), 6);
          // The box draws each item with its hatch sample.
          EXPECT_EQ(form.ComboSRF->Images(), &form.ImageList);
          EXPECT_EQ(form.ImageList.Count(), 6);
          EXPECT_EQ(form.ImageList.Width(), 30);
          EXPECT_EQ(form.ImageList.Height(), 20);
          for (int i = 0; i < 6; ++i) EXPECT_EQ(form.ComboSRF->Items().Object(i), i);
          EXPECT_EQ(form.ComboSRF->Text(), code);
          // Item 0 is the plain sample, so 1003 is item 3. For 1777 nothing is selected, yet the
          // text keeps the code.
          EXPECT_EQ(form.ComboSRF->ItemIndex(), std::string(code) == "1003" ? 3 : -1);
          form.ComboSRF->UserSelect(5);
          // The pictures are switched off after the choice, and OK must still write item 5, which
          // is 1005.
          form.cb_SRFPictures->SetChecked(false);
        },
        mrOk);
    dialog->DoIt();
    EXPECT_EQ(area->Znacka, 1005);
    EXPECT_FALSE(dialog->SRFPictures) << "read back from the box";
    // OK took the cleared box over into the property, so the pictures are switched on again for
    // the second code.
    dialog->SRFPictures = true;
  }
}

}  // namespace
}  // namespace ulmar::test
