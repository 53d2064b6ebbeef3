// The parcel dialog: what it shows for a part or a group, OK placing a new area, moving a
// part to another parcel and writing its attributes, group merges that leave no empty group,
// every number field checked before the model changes, and the form's own reactions.
#include "cadastre_tools/dialogs/parcel_dialog.h"

#include "cadastre_dialog_fixture.h"
#include "model/values/property_elements.h"
#include "platform/gui/grids.h"
#include "platform/numbers/float_text.h"

namespace ulmar::test {
namespace {

using Form = TKatastrPDialog_Form;

// The dialog is made after the world and dropped before it, because its input and output point
// into the model that the base TearDown frees. Color 12 comes back as Barva in the tests that
// press OK on a part or a group.
class ParcelDialogTest : public CadastreDialogTest {
protected:
  void SetUp() override {
    CadastreDialogTest::SetUp();
    dialog.reset(New<TKatastrPDialog>());
    dialog->Color = 12;
  }
  void TearDown() override {
    dialog.reset();
    CadastreDialogTest::TearDown();
  }
  // The input is the drawn area and the output is the object it belongs to; PAR tells the dialog
  // whether that object is a part or a group. A test may set another input afterwards, to open the
  // same object from a different area.
  void OpenPart(Tgis_ParcelaCast* part) {
    dialog->PAR = true;
    dialog->SetInput(part->GetGeometry());
    dialog->SetOutput(part);
  }
  void OpenGroup(Tgis_SkupinaParcel* group) {
    dialog->PAR = false;
    dialog->SetInput(group->GetGeometry());
    dialog->SetOutput(group);
  }
  ElementPtr<TKatastrPDialog> dialog;
};

// The dialog never deletes by itself: button 3 only comes back in Result, as mrCancel does, and
// the saved bytes stay equal. The snapshot is taken after the attributes are set, so that it
// covers them too.
TEST_F(ParcelDialogTest, APartIsShownWithItsParcelAndStornoOrDeleteChangeNothing) {
  part10->LVC = 4;
  part10->GP = true;
  parcel10->LV = 33;
  parcel10->SetVymera(0.25);
  const Bytes before = Saved();
  for (int button : {mrCancel, 3}) {
    SCOPED_TRACE(button);
    OpenPart(part10);
    dialog->OldObjectText = "Parcela ";
    dialog->Comment = "(KN)";
    std::vector<std::string> shown;
    Answer<Form>(
        [&](Form& f) {
          // Areas are shown in hectares: the 50 x 50 square is 2500 m2, so 0.25. The last text, 7,
          // is the kind code for a positive number with cb_GP ticked, which the test of the kind
          // codes lists in full.
          shown = {f.Caption(),
                   f.ed_KU->Text(),
                   f.ed_SkParc->Text(),
                   f.ed_Cislo->Text(),
                   f.ed_Podlomeni->Text(),
                   f.ed_LV->Text(),
                   f.ed_LVC->Text(),
                   f.ed_Vymera->Text(),
                   f.l_Area->Caption(),
                   f.l_pcNumber->Caption(),
                   f.l_pcArea->Caption(),
                   f.ed_Vlastnik->Text(),
                   f.l_KUNazev->Caption(),
                   f.l_MajName->Caption(),
                   f.l_PARSKUKN->Caption()};
          EXPECT_TRUE(f.Panel_Parcela->Visible());
          EXPECT_FALSE(f.PanelAreaOnly->Visible());
          EXPECT_TRUE(f.cb_GP->Checked());
          EXPECT_EQ(f.ed_KU->Items().Items(), (std::vector<std::string>{"1", "2", "3"}));
          EXPECT_EQ(f.ed_Vlastnik->Items().Items(), (std::vector<std::string>{"3", "7"}));
          // These edits must be lost when the dialog closes. The second round also shows that they
          // are not kept in the form, since it expects 10 and 33 again.
          f.ed_Cislo->UserSetText("99");
          f.ed_LV->UserSetText("1");
        },
        button);
    dialog->DoIt();
    EXPECT_EQ(dialog->Result, button);
    EXPECT_EQ(shown, (std::vector<std::string>{"Parcela (KN)", "1", "1", "10", "0", "33", "4",
                                               "0.25", "0.25", "1", "0.25", "7", "Lhota",
                                               "Jan Novák Lhota 1", "7"}));
    EXPECT_EQ(Saved(), before);
  }
}

// The cases share one world and build on each other. Owner 9 does not exist until the second case
// makes it, and the third then starts with a part that has an owner, so the empty number really
// has something to clear.
TEST_F(ParcelDialogTest, OkWritesThePartsAttributesAndItsOwner) {
  struct Case {
    const char* what;
    const char* owner;
    bool wholeTerritory;
    int32_t partOwner;       // 0 for none
    int32_t territoryOwner;  // 0 for none
  };
  const Case cases[] = {
      {"a known owner on the part", "3", false, 3, 0},
      {"a new owner made in the register", "9", false, 9, 0},
      {"no owner number", "", false, 0, 0},
      {"the owner of the whole territory", "3", true, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenPart(part10);
    Answer<Form>(
        [&](Form& f) {
          // Both decimal signs are accepted: the comma in 0,3 and the point in 0.2 are read as 0.3
          // and 0.2 hectares.
          f.ed_Vymera->UserSetText("0,3");
          f.ed_PCVymera->UserSetText("0.2");
          f.ed_LV->UserSetText("5");
          f.ed_LVC->UserSetText("6");
          f.ed_Kultura->UserSetText("2");
          f.ed_PKCis->UserSetText("4");
          f.ed_PKPod->UserSetText("1");
          f.ed_PK_Dil->UserSetText("2");
          f.ed_SuperID->UserSetText("77");
          f.ed_Kategorie->UserSetText("8");
          f.cb_PUPFL->UserClick();
          f.cb_PARZAR->UserClick();
          f.ed_Vlastnik->UserSetText(c.owner);
          // A click toggles the box, so it is made only when the state shown differs from the one
          // the case wants.
          if (f.cb_IsKUMajitel->Checked() != c.wholeTerritory) f.cb_IsKUMajitel->UserClick();
        },
        mrOk);
    dialog->DoIt();
    ASSERT_EQ(dialog->Result, 1);
    EXPECT_EQ(dialog->GetOutput(), part10);
    EXPECT_EQ(part10->GetParcela(), parcel10);
    EXPECT_DOUBLE_EQ(parcel10->GetVymera(), 0.3);
    EXPECT_DOUBLE_EQ(part10->GetVymera(), 0.2);
    EXPECT_EQ(parcel10->LV, 5);
    EXPECT_EQ(part10->LVC, 6);
    EXPECT_EQ(parcel10->Kultura, 2);
    EXPECT_EQ(part10->PKCIS, 4);
    EXPECT_EQ(part10->PKPOD, 1);
    EXPECT_EQ(part10->PK_Dil, 2);
    EXPECT_EQ(part10->SuperID, 77);
    EXPECT_EQ(part10->KATPAR_KOD, 8);
    EXPECT_EQ(part10->Znacka, 1);
    EXPECT_EQ(part10->Barva, 12);
    // The number 10 is positive, ed_PKCis is 4 and cb_GP is not ticked, which together give code
    // 5.
    EXPECT_EQ(part10->GetPAR_SKU_KN(), 5) << "a number of the older register";
    const auto number = [](Tgis_Majitel* m) { return m ? m->Cislo : 0; };
    EXPECT_EQ(number(part10->GetMajitel()), c.partOwner);
    EXPECT_EQ(number(lhota->GetMajitel()), c.territoryOwner);
    // Put back for the next case.
    parcel10->PUPFL = false;
    part10->ParZar = false;
    lhota->SetMajitel(nullptr);
  }
  EXPECT_NE(owners->GetMajitelCislo(9), nullptr);
}

// A parcel lives as long as it has a part. Parcel 10 has one, so moving it to 12 or 20 frees the
// parcel, while parcel 11 has two and survives. The target is made when its number is new and
// reused when it exists.
TEST_F(ParcelDialogTest, APartMovedToAnotherParcelFreesTheOldOneWhenItIsEmpty) {
  struct Case {
    const char* what;
    bool fromTwoParts;
    const char* number;
    bool oldFreed;
  };
  for (const Case& c : {Case{"the only part leaves", false, "12", true},
                        Case{"one of two parts leaves", true, "12", false},
                        Case{"to an existing parcel", false, "20", true}}) {
    SCOPED_TRACE(c.what);
    // The world is rebuilt for each case, since a move may free a parcel that the fixture's
    // members still point to.
    TearDown();
    SetUp();
    Tgis_Parcela* old = c.fromTwoParts ? parcel11 : parcel10;
    Tgis_ParcelaCast* part = old->GetPart(0);
    // After OK the old parcel may be gone, so old must not be read any more. The weak reference
    // becomes null when the parcel is freed and can be asked at any time.
    const TWeakRef<Tgis_Parcela> held = old;
    OpenPart(part);
    Answer<Form>([&](Form& f) { f.ed_Cislo->UserSetText(c.number); }, mrOk);
    dialog->DoIt();
    ASSERT_EQ(dialog->Result, 1);
    Tgis_Parcela* now = part->GetParcela();
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->GetCislo(), StrToInt(c.number));
    EXPECT_EQ(now->GetKatastr(), lhota);
    EXPECT_EQ(held.Get() == nullptr, c.oldFreed);
    EXPECT_EQ(ParcelOf(model, 1, 10, 0) == nullptr, !c.fromTwoParts);
    // Parcel 20 was in group 2, yet the part ends up in group 1: the group in the box decides, not
    // the one the target parcel had before.
    EXPECT_EQ(part->GetSkupinaParcel(), group1) << "the group shown is kept";
  }
}

// No output is set, which makes this a new area. The dialog finds territory 1 and group 1 from the
// place where the square lies and fills their boxes; OK then makes parcel -30/2 with one part and
// returns that part as the output.
TEST_F(ParcelDialogTest, ANewAreaTakesThePlaceUnderItAndMakesItsParcelAndPart) {
  auto* area = SquareRing(10, 10, 5);  // inside group 1
  dialog->PAR = true;
  dialog->SetInput(area);
  dialog->NewObjectText = "Nová ";
  std::vector<std::string> shown;
  Answer<Form>(
      [&](Form& f) {
        shown = {f.Caption(),           f.ed_KU->Text(),
                 f.ed_SkParc->Text(),   f.l_KUNazev->Caption(),
                 f.l_pcArea->Caption(), f.l_Area->Caption()};
        EXPECT_EQ(f.ed_SkParc->Items().Items(), (std::vector<std::string>{"1", "2"}));
        EXPECT_EQ(f.ed_Parcela->Items().Items(), (std::vector<std::string>{"10", "11", "20"}));
        f.ed_Cislo->UserSetText("-30");
        f.ed_Podlomeni->UserSetText("2");
      },
      mrOk);
  dialog->DoIt();
  // The square is 5 x 5, so 25 m2 or 0.0025 hectares. The other area is a question mark because
  // there is no parcel yet to measure.
  EXPECT_EQ(shown, (std::vector<std::string>{"Nová ", "1", "1", "Lhota", "0.0025", "?"}));
  ASSERT_EQ(dialog->Result, 1);
  auto* part = ElementAs<Tgis_ParcelaCast>(dialog->GetOutput());
  ASSERT_NE(part, nullptr);
  // The part takes the very area that was the input, not a copy of it.
  EXPECT_EQ(part->GetGeometry(), area);
  Tgis_Parcela* parcel = ParcelOf(model, 1, -30, 2);
  ASSERT_NE(parcel, nullptr);
  EXPECT_EQ(part->GetParcela(), parcel);
  EXPECT_EQ(parcel->GetSkupinaParcel(), group1);
  EXPECT_EQ(parcel->GetPAR_SKU_KN(), 1) << "a building parcel";
  EXPECT_DOUBLE_EQ(parcel->GetMinX(), 10);
}

// A refused OK gives one message and leaves the dialog open with the model untouched. Whole
// numbers must be plain digits within 32 bits, so 10/1, 7.5 and 99999999999 all fail; an area may
// have decimals but must not be negative.
TEST_F(ParcelDialogTest, BadNumbersAreRefusedWithAMessageAndTheModelStaysAsItWas) {
  struct Case {
    const char* what;
    bool part;
    std::function<void(Form&)> fill;
  };
  const std::vector<Case> cases{
      {"territory", true, [](Form& f) { f.ed_KU->UserSetText("1x"); }},
      {"group", false, [](Form& f) { f.ed_SkParc->UserSetText("dva"); }},
      {"parcel number", true, [](Form& f) { f.ed_Cislo->UserSetText("10/1"); }},
      {"owner", true, [](Form& f) { f.ed_Vlastnik->UserSetText("7.5"); }},
      {"beyond 32 bits", true, [](Form& f) { f.ed_LV->UserSetText("99999999999"); }},
      {"official area", true, [](Form& f) { f.ed_Vymera->UserSetText("abc"); }},
      {"negative part area", true, [](Form& f) { f.ed_PCVymera->UserSetText("-1"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes before = Saved();
    if (c.part)
      OpenPart(part10);
    else
      OpenGroup(group1);
    user->Clear();
    // The count of modal forms grows by one for each showing. Two answers are queued below, the
    // bad OK and then a cancel; if the dialog had closed and opened again between them, the count
    // would grow by two.
    const size_t shown = gui->ModalForms().size();
    Answer<Form>(c.fill, mrOk);
    Answer<Form>(nullptr, mrCancel);
    dialog->DoIt();
    EXPECT_EQ(dialog->Result, 2);
    EXPECT_EQ(user->Texts().size(), 1u);
    EXPECT_EQ(gui->ModalForms().size(), shown + 1) << "the dialog stayed open";
    EXPECT_EQ(Saved(), before);
  }
}

// Works on the form alone, without DoIt, so the model and the first list are handed over by hand.
// Choosing a territory makes it the model's actual one and refills the group and parcel lists from
// it; choosing a parcel also fills in its number and group.
TEST_F(ParcelDialogTest, AChoiceInTheBoxesListsAndFillsAndBadTextIsOnlySaid) {
  Form* form = dialog->ParcelForm();
  form->Show();
  form->SetParcelModel(model);
  form->Panel_Parcela->SetVisible(true);
  form->ed_KU->SetItems({"1", "2"});
  form->ed_KU->UserSelect(1);
  EXPECT_EQ(model->GetActualKatastr(), dvur);
  EXPECT_EQ(form->l_KUNazev->Caption(), "Dvůr");
  EXPECT_EQ(form->ed_SkParc->Items().Items(), (std::vector<std::string>{"5"}));
  form->ed_KU->UserSelect(0);
  // The boxes now list territory 1, whose parcels are 10, 11 and 20, so index 2 is parcel 20 of
  // group 2.
  form->ed_Parcela->UserSelect(2);
  EXPECT_EQ(form->ed_Cislo->Text(), "20");
  EXPECT_EQ(form->ed_SkParc->Text(), "2");
  form->ed_SkParc->SetItems({"1", "2"});
  form->ed_SkParc->UserSelect(0);
  EXPECT_EQ(model->GetActualSkupinaParcel(), group1);
  EXPECT_EQ(form->ed_SkParc->Text(), "1") << "the box keeps the group chosen";
  // Text that is no number, then a click: said, never raised, and the lists left empty.
  user->Clear();
  form->ed_KU->UserSetText("jedna");
  EXPECT_TRUE(form->ed_SkParc->Items().Items().size() > 0) << "typing alone does nothing";
  // The lists are read again on the click, not while typing. A text that is no number must clear
  // them, or they would go on offering the groups of the territory chosen before.
  EXPECT_NO_THROW(form->ed_KU->UserClick());
  EXPECT_EQ(user->Texts().size(), 1u);
  EXPECT_TRUE(form->ed_SkParc->Items().Items().empty());
  EXPECT_TRUE(form->ed_Parcela->Items().Items().empty());
  EXPECT_EQ(form->l_KUNazev->Caption(), ".....");
  form->ed_SkParc->UserSetText("x");
  EXPECT_NO_THROW(form->ed_SkParc->UserClick());
  EXPECT_EQ(user->Texts().size(), 2u);
  form->Hide();
}

// A negative number means a building and gives the code one below that of a positive one: 1 and 2
// as such, 4 and 5 with a number in ed_PKCis, 6 and 7 with cb_GP ticked. The tick wins over
// ed_PKCis, so -5 with both gives 6. A text that is no number counts as not a building.
TEST_F(ParcelDialogTest, TheCodeOfTheParcelKindFollowsNumberAllotmentAndOlderRegister) {
  Form* form = dialog->ParcelForm();
  form->Show();
  struct Case {
    const char* number;
    bool gp;
    const char* pk;
    bool building;
    const char* code;
  };
  for (const Case& c : std::vector<Case>{{"5", false, "0", false, "2"},
                                         {"-5", false, "", true, "1"},
                                         {"5", false, "3", false, "5"},
                                         {"-5", false, "3", true, "4"},
                                         {"5", true, "0", false, "7"},
                                         {"-5", true, "3", true, "6"},
                                         {"x", false, "0", false, "2"}}) {
    SCOPED_TRACE(c.number);
    form->cb_Stavebni->SetChecked(false);
    form->cb_GP->SetChecked(c.gp);
    form->ed_PKCis->UserSetText(c.pk);
    // The number is typed last, when the other two fields already hold the values of the case.
    form->ed_Cislo->UserSetText(c.number);
    EXPECT_EQ(form->cb_Stavebni->Checked(), c.building);
    EXPECT_EQ(form->l_PARSKUKN->Caption(), c.code);
  }
  form->ed_Cislo->UserSetText("8");
  // It works the other way too: a click on the building box turns the sign of the number, from 8
  // to -8 and back.
  form->cb_Stavebni->UserClick();
  EXPECT_EQ(form->ed_Cislo->Text(), "-8");
  form->cb_Stavebni->UserClick();
  EXPECT_EQ(form->ed_Cislo->Text(), "8");
  form->Hide();
}

// Three states are told apart: no usable number, an owner in the register, and a valid number that
// nobody has. The last has its own colour because it is not an error: OK makes an owner with that
// number.
TEST_F(ParcelDialogTest, TheOwnerBoxShowsWhetherTheNumberIsKnown) {
  Form* form = dialog->ParcelForm();
  form->Show();
  form->SetMajitele(owners);
  struct Case {
    const char* text;
    TColor colour;
    const char* name;
  };
  for (const Case& c : std::vector<Case>{{"0", 255, "....."},
                                         {"x", 255, "....."},
                                         {"7", clWindowText, "7 Jan Novák"},
                                         {"99", 65280, "....."}}) {
    SCOPED_TRACE(c.text);
    form->ed_Vlastnik->UserSetText(c.text);
    EXPECT_EQ(form->ed_Vlastnik->Font().Color, c.colour);
    EXPECT_EQ(form->l_MajName->Caption(), c.name);
  }
  form->Hide();
}

// Typing the number of an existing group is a merge. Parcel 20 goes over to group 1, the typed
// area and the colour are written to group 1 as the survivor, and group 2 is freed, so the
// fixture's group2 must not be used after DoIt.
TEST_F(ParcelDialogTest, AGroupTypedWithTheNumberOfAnotherTakesEverythingAndTheEmptyOneGoes) {
  const TWeakRef<Tgis_SkupinaParcel> edited = group2;
  OpenGroup(group2);
  dialog->SetInput(parcel20->GetPart(0)->GetGeometry());  // group 2 has no outline of its own
  std::vector<std::string> shown;
  Answer<Form>(
      [&](Form& f) {
        shown = {f.Label_AreaCount->Caption(), f.ed_KU->Text(), f.ed_SkParc->Text()};
        EXPECT_FALSE(f.Panel_Parcela->Visible());
        EXPECT_FALSE(f.ed_Vlastnik->Enabled());
        f.ed_SkParc->UserSetText("1");
        f.ed_Vymera->UserSetText("2,5");
      },
      mrOk);
  dialog->DoIt();
  EXPECT_EQ(shown, (std::vector<std::string>{"Počet Geom.ploch", "1", "2"}));
  ASSERT_EQ(dialog->Result, 1);
  EXPECT_EQ(dialog->GetOutput(), group1);
  EXPECT_EQ(parcel20->GetSkupinaParcel(), group1);
  EXPECT_EQ(edited.Get(), nullptr) << "no empty group is left behind";
  EXPECT_EQ(lhota->GetSkupinyParcel()->ElementsCount(), 1);
  EXPECT_DOUBLE_EQ(group1->GetVymera(), 2.5);
  EXPECT_EQ(group1->Barva, 12);
}

// Shows the three outcomes in turn: a free number renumbers the same object, a territory without a
// clash takes the group with its parcels, and a territory with a parcel of the same number refuses
// it.
TEST_F(ParcelDialogTest, AGroupGoesToANumberOrATerritoryThatIsFreeButNotOverAParcelOfItsNumber) {
  OpenGroup(group2);
  dialog->SetInput(parcel20->GetPart(0)->GetGeometry());
  Answer<Form>([](Form& f) { f.ed_SkParc->UserSetText("8"); }, mrOk);
  dialog->DoIt();
  ASSERT_EQ(dialog->Result, 1);
  EXPECT_EQ(group2->GetCislo(), 8) << "renumbered";
  // Territory 3 has no parcel 20: the group moves there with its parcel.
  Answer<Form>([](Form& f) { f.ed_KU->UserSetText("3"); }, mrOk);
  dialog->DoIt();
  ASSERT_EQ(dialog->Result, 1);
  EXPECT_EQ(group2->GetKatastr(), paseka);
  EXPECT_EQ(parcel20->GetKatastr(), paseka);
  // Territory 2 has a parcel 10 of its own: group 1 cannot take its parcel 10 there.
  const Bytes before = Saved();
  OpenGroup(group1);
  user->Clear();
  Answer<Form>([](Form& f) { f.ed_KU->UserSetText("2"); }, mrOk);
  Answer<Form>(nullptr, mrCancel);
  dialog->DoIt();
  EXPECT_EQ(dialog->Result, 2);
  ASSERT_EQ(user->Texts().size(), 1u);
  EXPECT_NE(user->Texts()[0].find("10"), std::string::npos) << user->Texts()[0];
  EXPECT_EQ(Saved(), before);
}

// The second square covers 120 to 140 on the x axis, so group 1 first reaches to 140. With the box
// ticked only the square given as input goes to group 2, and the extent of group 1 must shrink
// back to 100.
TEST_F(ParcelDialogTest, OneAreaOfAGroupMovesAloneWhenAsked) {
  auto* second = SquareRing(120, 10, 20);
  group1->AddGeometry(second);
  OpenGroup(group1);
  dialog->SetInput(second);
  Answer<Form>(
      [](Form& f) {
        EXPECT_TRUE(f.PanelAreaOnly->Visible());
        EXPECT_EQ(f.l_AreaCount->Caption(), "2");
        f.cb_AreaOnly->UserClick();
        f.ed_SkParc->UserSetText("2");
      },
      mrOk);
  dialog->DoIt();
  ASSERT_EQ(dialog->Result, 1);
  EXPECT_TRUE(dialog->ChangeAreaOnly);
  EXPECT_EQ(dialog->GetOutput(), group2);
  EXPECT_EQ(group2->GetGeometry(), second);
  // The geometry of group 1 stays a multi-area even with a single area left in it.
  EXPECT_EQ(ElementAs<TMultiAreaElement>(group1->GetGeometry())->ElementsCount(), 1);
  EXPECT_DOUBLE_EQ(group1->GetMaxX(), 100);
}

// With OnlyPSKManipulate the group list is narrowed to the owner shown. Group 1 shows owner 7
// through parcel 10, while the part in group 2 has no owner, so 2 is not offered.
TEST_F(ParcelDialogTest, OnlyTheOwnersGroupsAreOfferedWhenOnlyGroupsMayChange) {
  dialog->OnlyPSKManipulate = true;
  OpenGroup(group1);
  std::vector<std::string> offered;
  Answer<Form>(
      [&](Form& f) {
        EXPECT_FALSE(f.ed_KU->Enabled());
        EXPECT_FALSE(f.ed_Kategorie->Enabled());
        EXPECT_FALSE(f.b_Delete->Enabled());
        EXPECT_EQ(f.ed_Vlastnik->Text(), "7");
        offered = f.ed_SkParc->Items().Items();
      },
      mrCancel);
  dialog->DoIt();
  EXPECT_EQ(offered, (std::vector<std::string>{"1"})) << "group 2 has no owner 7";
}

// The area lies outside all three territories, so there is no parent to put the group into. It is
// made all the same, with the area and its style, and handed back only as the output.
TEST_F(ParcelDialogTest, ANewAreaWithoutTerritoryOrNumberIsAGroupOfItsOwn) {
  auto* area = SquareRing(900, 900, 10);
  dialog->PAR = false;
  dialog->SetInput(area);
  const Bytes before = Saved();
  Answer<Form>([](Form& f) { f.ed_SkParc->UserSetText("4"); }, mrOk);
  dialog->DoIt();
  ASSERT_EQ(dialog->Result, 1);
  // No model holds this group, so the test takes it over and frees it.
  ElementPtr<Tgis_SkupinaParcel> alone(ElementAs<Tgis_SkupinaParcel>(dialog->GetOutput()));
  ASSERT_NE(alone.get(), nullptr);
  EXPECT_EQ(alone->GetGeometry(), area);
  EXPECT_EQ(alone->GetKatastr(), nullptr);
  EXPECT_EQ(alone->Znacka, 1);
  EXPECT_EQ(Saved(), before) << "the model is not touched";
}

// DynamicProps is a comma-separated list of names, each with a row of its own. Cell takes the
// column first: column 0 has the name, column 1 the value. VLASTNI has no value on the part, so it
// is shown empty and is added when OK writes it.
TEST_F(ParcelDialogTest, ExtraAttributesAreShownAndWrittenByName) {
  dialog->DynamicProps = "POZNAMKA,VLASTNI";
  part10->SetProperties(New<TDynamicProperties>());
  part10->SetPropertyStringByName("POZNAMKA", "stará");
  OpenPart(part10);
  std::vector<std::string> cells;
  Answer<Form>(
      [&](Form& f) {
        EXPECT_TRUE(f.PanelDynamic->Visible());
        cells = {f.SG->Cell(0, 0), f.SG->Cell(1, 0), f.SG->Cell(0, 1), f.SG->Cell(1, 1)};
        f.SG->SetCell(1, 0, "nová");
        f.SG->SetCell(1, 1, "ano");
      },
      mrOk);
  dialog->DoIt();
  EXPECT_EQ(cells, (std::vector<std::string>{"POZNAMKA", "stará", "VLASTNI", ""}));
  EXPECT_EQ(part10->GetPropertyStringByName("POZNAMKA"), "nová");
  EXPECT_EQ(part10->GetPropertyStringByName("VLASTNI"), "ano");
}

}  // namespace
}  // namespace ulmar::test
