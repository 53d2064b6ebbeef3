// The territory dialog: what it shows, OK making a new territory, renumbering one, merging a
// whole territory into another (which leaves none empty behind) or moving one area alone,
// both lists kept together, and every number field checked before the model changes.
#include "cadastre_tools/dialogs/territory_dialog.h"

#include "cadastre_dialog_fixture.h"

namespace ulmar::test {
namespace {

using Form = TKUPDialog_Form;

// The dialog must go before the world, as its input and output point into the model. Color 6 is
// expected back as Barva of a territory made by OK.
class TerritoryDialogTest : public CadastreDialogTest {
protected:
  void SetUp() override {
    CadastreDialogTest::SetUp();
    dialog.reset(New<TKUPDialog>());
    dialog->Color = 6;
  }
  void TearDown() override {
    dialog.reset();
    CadastreDialogTest::TearDown();
  }
  // The input is the outline and the output the territory that has it. For a territory of several
  // areas a test then sets one of them as the input, and that is the area that can move alone.
  void Open(Tgis_Katastr* territory) {
    dialog->SetInput(territory->GetGeometry());
    dialog->SetOutput(territory);
  }
  ElementPtr<TKUPDialog> dialog;
};

// The code typed below is that of Dvůr, so an OK would merge the two territories; cancel and
// delete must only come back in Result. The area shown is in hectares: 200 x 100 m is 20000 m2, so
// 2.
TEST_F(TerritoryDialogTest, ATerritoryIsShownAndStornoOrDeleteChangeNothing) {
  lhota->Cislo_ = 41;
  lhota->ORP = 5;
  lhota->Kraj = "CZ064";
  lhota->SetMajitel(owners->GetMajitelCislo(7));
  const Bytes before = Saved();
  for (int button : {mrCancel, 3}) {
    SCOPED_TRACE(button);
    Open(lhota);
    dialog->OldObjectText = "Katastr ";
    std::vector<std::string> shown;
    Answer<Form>(
        [&](Form& f) {
          shown = {f.Caption(),           f.ed_KU->Text(),
                   f.ed_Cislo_->Text(),   f.ed_Nazev->Text(),
                   f.ed_ORP->Text(),      f.ed_Kraj->Text(),
                   f.ed_Vlastnik->Text(), f.l_MajName->Caption(),
                   f.l_Area->Caption(),   f.l_AreaCount->Caption()};
          EXPECT_FALSE(f.cb_AreaOnly->Visible());
          // The list goes by name, not by code: Dvůr has code 2 but stands before Lhota with code
          // 1.
          EXPECT_EQ(f.c_Nazev->Items().Items(),
                    (std::vector<std::string>{"Dvůr", "Lhota", "Paseka"}));
          f.ed_KU->UserSetText("2");
          f.ed_Nazev->UserSetText("Jiná");
        },
        button);
    dialog->DoIt();
    EXPECT_EQ(dialog->Result, button);
    EXPECT_EQ(shown, (std::vector<std::string>{"Katastr ", "1", "41", "Lhota", "5", "CZ064", "7",
                                               "Jan Novák Lhota 1", "2", "1"}));
    EXPECT_EQ(Saved(), before);
  }
}

TEST_F(TerritoryDialogTest, ANewAreaMakesTheTerritoryOfItsCodeAndAnEmptyCodeIsTerritoryZero) {
  for (const char* code : {"17", ""}) {
    SCOPED_TRACE(code);
    auto* area = SquareRing(800, 0, 10);
    dialog->SetInput(area);
    // The round before left its new territory as the output, and with it the dialog would edit
    // that territory instead of making one.
    dialog->SetOutput(nullptr);
    Answer<Form>(
        [&](Form& f) {
          f.ed_KU->UserSetText(code);
          f.ed_Nazev->UserSetText("Nové");
          f.ed_Vlastnik->UserSetText("12");
        },
        mrOk);
    dialog->DoIt();
    ASSERT_EQ(dialog->Result, 1);
    auto* made = ElementAs<Tgis_Katastr>(dialog->GetOutput());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made, model->GetKatastrCislo(code[0] ? 17 : 0));
    EXPECT_EQ(made->GetGeometry(), area);
    EXPECT_EQ(made->Nazev, "Nové");
    EXPECT_EQ(made->Barva, 6);
    EXPECT_EQ(made->Znacka, 1);
    // Owner 12 is not in the fixture's register: the first round makes it, and the second finds it
    // there.
    ASSERT_NE(made->GetMajitel(), nullptr);
    EXPECT_EQ(made->GetMajitel()->Cislo, 12);
  }
}

// The same object stays and only its number changes, so pointers to it remain valid, unlike after
// a merge.
TEST_F(TerritoryDialogTest, ACodeNoOtherTerritoryHasRenumbersTheTerritory) {
  Open(paseka);
  Answer<Form>(
      [](Form& f) {
        f.ed_KU->UserSetText("30");
        f.ed_ORP->UserSetText("8");
        f.ed_ORP_Nazev->UserSetText("Město");
        f.ed_Kraj_Nazev->UserSetText("Kraj");
      },
      mrOk);
  dialog->DoIt();
  ASSERT_EQ(dialog->Result, 1);
  EXPECT_EQ(dialog->GetOutput(), paseka);
  EXPECT_EQ(paseka->GetCislo(), 30);
  EXPECT_EQ(paseka->ORP, 8);
  EXPECT_EQ(paseka->ORP_Nazev, "Město");
  EXPECT_EQ(paseka->Kraj_Nazev, "Kraj");
}

// The edited territory gives its outline, groups and parcels to the one whose code was typed and
// is then freed. Lhota keeps its own 2 groups and 3 parcels, as Paseka brings none; Paseka, empty
// before, gets the 1 and 1 of Dvůr.
TEST_F(TerritoryDialogTest, TheCodeOfAnotherTerritoryMergesTheWholeTerritoryIntoIt) {
  struct Case {
    const char* what;
    // A pointer to the member, not to the territory: SetUp makes new territories for each case,
    // and an address taken before it would be stale.
    Tgis_Katastr* TerritoryDialogTest::*edited;
    const char* code;
    int groups;   // of the territory merged into, after
    int parcels;  // of the territory merged into, after
  };
  const Case cases[] = {
      {"an outline only", &TerritoryDialogTest::paseka, "1", 2, 3},
      {"with its groups and parcels", &TerritoryDialogTest::dvur, "3", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Tgis_Katastr* edited = this->*c.edited;
    // Remembered before the merge, because the territory is freed by it while its outline lives on
    // as the second area of the target.
    TGeometry* outline = edited->GetGeometry();
    const TWeakRef<Tgis_Katastr> held = edited;
    Open(edited);
    Answer<Form>([&](Form& f) { f.ed_KU->UserSetText(c.code); }, mrOk);
    dialog->DoIt();
    ASSERT_EQ(dialog->Result, 1);
    auto* into = ElementAs<Tgis_Katastr>(dialog->GetOutput());
    ASSERT_NE(into, nullptr);
    EXPECT_EQ(into->GetName(), c.code);
    EXPECT_EQ(held.Get(), nullptr) << "no empty territory is left behind";
    auto* multi = ElementAs<TMultiAreaElement>(into->GetGeometry());
    ASSERT_NE(multi, nullptr);
    EXPECT_EQ(multi->ElementsCount(), 2);
    EXPECT_EQ(multi->Get(1), outline);
    EXPECT_EQ(into->GetSkupinyParcel() ? into->GetSkupinyParcel()->ElementsCount() : 0, c.groups);
    EXPECT_EQ(into->GetParcely() ? into->GetParcely()->ElementsCount() : 0, c.parcels);
  }
}

// A clash on one parcel stops the whole merge: group 5, whose number is free in territory 1, does
// not move either. The second answer closes the dialog, which stays open after the refusal.
TEST_F(TerritoryDialogTest, AMergeOverAGroupOrParcelOfTheSameNumberIsRefused) {
  // Territory 2 has a parcel 10 as territory 1 has.
  const Bytes before = Saved();
  Open(dvur);
  Answer<Form>([](Form& f) { f.ed_KU->UserSetText("1"); }, mrOk);
  Answer<Form>(nullptr, mrCancel);
  dialog->DoIt();
  EXPECT_EQ(dialog->Result, 2);
  ASSERT_EQ(user->Texts().size(), 1u);
  EXPECT_NE(user->Texts()[0].find("parcelu 10"), std::string::npos) << user->Texts()[0];
  EXPECT_EQ(Saved(), before);
}

// The new square is 10 x 10 m, 0.01 hectares, and with the 1 hectare of the old outline makes
// 1.01. Code 9 is free, but as only one area moves, a new territory 9 is made for it and Paseka
// keeps its code 3 and its extent up to 600.
TEST_F(TerritoryDialogTest, OneAreaMovesAloneAndTheRestKeepsItsOutline) {
  auto* second = SquareRing(700, 0, 10);
  paseka->AddGeometry(second);
  Open(paseka);
  dialog->SetInput(second);
  std::vector<std::string> shown;
  Answer<Form>(
      [&](Form& f) {
        shown = {f.l_AreaCount->Caption(), f.l_Area->Caption(), f.l_SumArea->Caption()};
        EXPECT_TRUE(f.cb_AreaOnly->Visible());
        EXPECT_TRUE(f.cb_AreaOnly->Checked()) << "offered ticked";
        f.ed_KU->UserSetText("9");
      },
      mrOk);
  dialog->DoIt();
  EXPECT_EQ(shown, (std::vector<std::string>{"2", "0.01", "1.01"}));
  ASSERT_EQ(dialog->Result, 1);
  EXPECT_TRUE(dialog->ChangeAreaOnly);
  auto* nine = model->GetKatastrCislo(9);
  ASSERT_NE(nine, nullptr);
  EXPECT_EQ(dialog->GetOutput(), nine);
  EXPECT_EQ(nine->GetGeometry(), second);
  EXPECT_EQ(ElementAs<TMultiAreaElement>(paseka->GetGeometry())->ElementsCount(), 1);
  EXPECT_DOUBLE_EQ(paseka->GetMaxX(), 600);
  EXPECT_EQ(paseka->GetCislo(), 3);
}

// The two lists are ordered differently, so the same index can mean different territories: index 0
// is Dvůr by name, but code 1 by number. A choice in either must therefore go by the territory,
// not by the position.
TEST_F(TerritoryDialogTest, ChoosingFromEitherListShowsThatTerritory) {
  Form* form = dialog->TerritoryForm();
  form->Show();
  form->SetParcelModel(model);
  form->c_Nazev->UserSelect(0);  // "Dvůr"
  EXPECT_EQ(form->ed_KU->Text(), "2");
  EXPECT_EQ(form->ed_Nazev->Text(), "Dvůr");
  EXPECT_EQ(model->GetActualKatastr(), dvur);
  form->c_KU->UserSelect(2);  // "3"
  EXPECT_EQ(form->ed_Nazev->Text(), "Paseka");
  EXPECT_EQ(model->GetActualKatastr(), paseka);
  form->Hide();
}

// Each of the four fields must hold a whole number, so even 1,5 is refused here. One message per
// case shows that the check stops at the bad field, and the cancel queued second ends the dialog
// with Result 2.
TEST_F(TerritoryDialogTest, BadNumbersAreRefusedWithAMessageAndTheModelStaysAsItWas) {
  struct Case {
    const char* what;
    std::function<void(Form&)> fill;
  };
  const std::vector<Case> cases{
      {"code", [](Form& f) { f.ed_KU->UserSetText("KU1"); }},
      {"second code", [](Form& f) { f.ed_Cislo_->UserSetText("1,5"); }},
      {"municipality", [](Form& f) { f.ed_ORP->UserSetText("x"); }},
      {"owner", [](Form& f) { f.ed_Vlastnik->UserSetText("sedm"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes before = Saved();
    Open(lhota);
    user->Clear();
    Answer<Form>(c.fill, mrOk);
    Answer<Form>(nullptr, mrCancel);
    dialog->DoIt();
    EXPECT_EQ(dialog->Result, 2);
    EXPECT_EQ(user->Texts().size(), 1u);
    EXPECT_EQ(Saved(), before);
  }
}

}  // namespace
}  // namespace ulmar::test
