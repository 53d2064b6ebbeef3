// The forest stand dialog: what it shows for a stand group of the plan, OK placing a new area
// or moving a group and writing its attributes, every field checked before the plan changes,
// the buttons that change nothing, the Kvez colouring and the age number of a group's name.
#include "forest_tools/dialogs/stand_dialog.h"

#include "dialog_test.h"
#include "domain/forest/forest_model.h"
#include "domain/forest/persons.h"
#include "forest_layers.h"
#include "model/values/property_elements.h"
#include "model/world/world.h"
#include "platform/application/application.h"
#include "platform/numbers/float_text.h"
#include "support/square_areas.h"

namespace ulmar::test {
namespace {

using Form = TLHCPDIalog_Form;

// Runs the stand dialog against a small forest plan that hangs in the world's object model. The
// input is the geometry and the output set beforehand is its group; an input with no output means
// a new area. Tests queue answers, call DoIt, and then look at the group, at its stand, or at the
// whole plan as text, which must be equal before and after a run that changes nothing. The last
// tests work on the form without a modal run, to follow what typing a group name does to the other
// fields.
class StandDialogTest : public ForestDialogTest {
protected:
  void SetUp() override {
    ForestDialogTest::SetUp();
    // The world comes first, because the plan is added to its object model under the entity
    // "Data". The dialog is made last, when the plan is complete.
    CreateWorld();
    auto* data = New<TNameEntity>();
    data->SetName("Data");
    World->GetObjectModel()->AddElement(data);
    model = New<Tgis_ForestModel>();
    data->AddElement(model);
    // det gathers the groups of the plan in one flat list, which Group searches.
    det.reset(New<TRectEntity>());
    BuildForest(model, GridPlan(3, 100), det.get());
    dialog.reset(New<TLHCPDialog>());
    // The tests work with stand groups; one row of the refused fields switches this off to reach
    // the stand mode.
    dialog->DET = true;
    // The age degree is the index into this list, so degree 2 gives colour 22.
    dialog->SetPropertyStringByName("ColorList", "20,21,22,23");
  }
  void TearDown() override {
    // The dialog and det let go of the groups first, then pending messages are handled, and only
    // then is the world freed with the plan in it.
    dialog.reset();
    det.reset();
    app_.get().ProcessMessages();
    FreeWorld();
    SetProcessMessagesHook(nullptr);
    ForestDialogTest::TearDown();
  }
  // The group of stand `porost` in compartment `oddeleni`.
  Tgis_PorostniSkupina* Group(int oddeleni, char porost) {
    // The stand is read from the group as it is now, so a group moved to stand b is no longer
    // found under a. The first match wins, and nullptr means that there is none.
    for (int i = 0; i < det->ElementsCount(); ++i) {
      auto* g = ElementAs<Tgis_PorostniSkupina>(det->Get(i));
      if (g && g->Get_Oddeleni()->Cislo == oddeleni && g->Get_Porost()->GetName()[0] == porost)
        return g;
    }
    return nullptr;
  }
  // The plan as text: every unit with its place and attributes.
  std::vector<std::string> Plan() {
    std::vector<std::string> lines;
    // The function calls itself through the reference it captures, which a plain lambda variable
    // could not do. Each level adds a blank in front, so a unit that moves to another level or
    // parent changes the text even when its own attributes stay.
    const std::function<void(TElement*, const std::string&)> walk = [&](TElement* e,
                                                                        const std::string& at) {
      std::string line = at + e->ClassType()->Name() + " " + e->GetName();
      if (auto* u = ElementAs<Tgis_ForestUnit>(e))
        line +=
            " z" + IntToStr(u->Znacka) + " b" + IntToStr(u->Barva) + (u->GetGeometry() ? " g" : "");
      if (auto* g = ElementAs<Tgis_PorostniSkupina>(e))
        line += " vs" + IntToStr(g->VEK_ST) + " lvs" + IntToStr(g->LVS);
      if (auto* s = ElementAs<Tgis_Porost>(e)) line += " kats" + s->GetPropertyStringByName("KATS");
      lines.push_back(line);
      if (auto* entity = dynamic_cast<TEntity*>(e))
        for (int i = 0; i < entity->ElementsCount(); ++i) walk(entity->Get(i), at + " ");
    };
    walk(model, "");
    return lines;
  }
  static std::function<void(Form&)> Place(std::string lhc, std::string ls, std::string odd,
                                          std::string dilec, std::string porost) {
    // The boxes are filled from the top level down, since typing a compartment empties the boxes
    // below it. In the reverse order the lower names would be lost.
    return [=](Form& form) {
      form.ed_LHC->UserSetText(lhc);
      form.ed_LS->UserSetText(ls);
      form.ed_Oddeleni->UserSetText(odd);
      form.ed_Dilec->UserSetText(dilec);
      form.ed_Porost->UserSetText(porost);
    };
  }

  // Application() is called while the fixture is being constructed, ahead of SetUp and the world.
  std::reference_wrapper<TApplication> app_ = Application();
  Tgis_ForestModel* model = nullptr;  // the world's
  ElementPtr<TRectEntity> det;
  ElementPtr<TLHCPDialog> dialog;
};

TEST_F(StandDialogTest, AGroupOfThePlanIsShownWhereItLiesAndStornoOrDeleteChangeNothing) {
  Tgis_PorostniSkupina* group = Group(2, 'b');
  ASSERT_NE(group, nullptr);
  // The attributes get values that can be told apart in the form: 4, 2, 1004 and "10,20".
  group->VEK_ST = 4;
  group->LVS = 2;
  group->Znacka = 1004;
  group->Get_Porost()->SetPropertyStringByName("KATS", "10,20");
  const std::vector<std::string> before = Plan();
  for (int button : {mrCancel, 3}) {
    SCOPED_TRACE(button);
    dialog->SetInput(group->GetGeometry());
    dialog->SetOutput(group);
    // The caption is this text followed by the comment, here "Skupina " and "(DET)".
    dialog->OldObjectText = "Skupina ";
    dialog->Comment = "(DET)";
    std::vector<std::string> shown;
    Answer<Form>(
        *gui,
        [&](Form& form) {
          shown = {form.Caption(),        form.ed_LHC->Text(),    form.ed_Oddeleni->Text(),
                   form.ed_Dilec->Text(), form.ed_Porost->Text(), form.ed_Skupina->Text(),
                   form.ed_VS->Text(),    form.ed_LVS->Text(),    form.ed_Srafa->Text(),
                   form.ed_KATS->Text(),  form.l_Area->Caption()};
          EXPECT_TRUE(form.Panel_Skupina->Visible());
          // Every level is overwritten with a place the plan does not have, so a dialog that acted
          // despite the button would make new units and change the plan text.
          Place("9", "9", "9", "Z", "z")(form);
          form.ed_VS->UserSetText("7");
        },
        button);
    dialog->DoIt();
    EXPECT_EQ(dialog->Result, button);
    // The last entry is the area of one plan square, 100 x 100 = 10000.
    EXPECT_EQ(shown,
              (std::vector<std::string>{"Skupina (DET)", "1", "2", "A", "b", group->GetSkupina(),
                                        "4", "2", "1004", "10,20", "10000"}));
    EXPECT_EQ(Plan(), before);
  }
}

TEST_F(StandDialogTest, OkMovesTheGroupToTheStandTypedAndWritesItsAttributes) {
  struct Case {
    int oddeleni;
    const char* hatch;
    int32_t stored;
  };
  // Each row takes a compartment of its own, because the move leaves stand a without its group.
  // The hatch 1003 is stored as typed, while 500 and 0 both end up as 1.
  for (const Case& c : std::vector<Case>{{1, "500", 1}, {2, "1003", 1003}, {3, "0", 1}}) {
    SCOPED_TRACE(c.hatch);
    Tgis_PorostniSkupina* group = Group(c.oddeleni, 'a');
    ASSERT_NE(group, nullptr);
    Tgis_Porost* target = Group(c.oddeleni, 'b')->Get_Porost();
    dialog->SetInput(group->GetGeometry());
    dialog->SetOutput(group);
    Answer<Form>(
        *gui,
        [&](Form& form) {
          form.ed_Porost->UserSetText("b");
          // With a name already used in stand b the group would join the other one instead, as the
          // next test shows.
          form.ed_Skupina->UserSetText("9x");  // a name stand b has not
          form.ed_VS->UserSetText("2");
          form.ed_LVS->UserSetText("3");
          form.ed_Srafa->UserSetText(c.hatch);
          form.ed_KATS->UserSetText("30");
          // The decimal comma is read as 1.25 and stored as the geometry's fixed area.
          form.ed_Vymera->UserSetText("1,25");
        },
        mrOk);
    dialog->DoIt();
    ASSERT_EQ(dialog->Result, 1);
    EXPECT_EQ(dialog->GetOutput(), group);
    EXPECT_EQ(group->Get_Porost(), target);
    EXPECT_EQ(group->VEK_ST, 2);
    EXPECT_EQ(group->LVS, 3);
    EXPECT_EQ(group->Znacka, c.stored);
    EXPECT_EQ(group->Barva, 22) << "entry 2 of the colours";
    // The land categories belong to the stand, so they land on the stand moved to and not on the
    // group.
    EXPECT_EQ(target->GetPropertyStringByName("KATS"), "30");
    EXPECT_EQ(group->GetGeometry()->GetPropertyStringByName("FixedArea"), "1.25");
    // The dialog keeps the stand typed. The surveyor's level was not touched and comes out as
    // "ODD".
    EXPECT_EQ(dialog->txPorost, "b");
    EXPECT_EQ(dialog->txTaxPro, "ODD");
  }
}

TEST_F(StandDialogTest, AGroupMovedToAStandWithAGroupOfItsNameJoinsIt) {
  Tgis_PorostniSkupina* group = Group(1, 'a');
  Tgis_PorostniSkupina* named = Group(1, 'b');
  // Equal names are what makes the two groups join, so the test makes sure of them first.
  ASSERT_EQ(group->GetSkupina(), named->GetSkupina());
  TGeometry* shape = group->GetGeometry();
  dialog->SetInput(shape);
  dialog->SetOutput(group);
  Answer<Form>(
      *gui, [](Form& form) { form.ed_Porost->UserSetText("b"); }, mrOk);
  dialog->DoIt();
  ASSERT_EQ(dialog->Result, 1);
  // The output changes from the group picked to the one that took its shape in. The picked group
  // is left without geometry, and the other now holds two parts.
  EXPECT_EQ(dialog->GetOutput(), named);
  EXPECT_EQ(group->GetGeometry(), nullptr);
  auto* joined = ElementAs<TMultiAreaElement>(named->GetGeometry());
  ASSERT_NE(joined, nullptr);
  EXPECT_EQ(joined->ElementsCount(), 2);
}

TEST_F(StandDialogTest, ANewAreaGoesIntoTheLevelsTypedWhichAreMadeWhenMissing) {
  // The square lies far outside the plan, so no stand is found under it and the level boxes start
  // empty.
  auto* area = SquareRing(1000, 1000, 50);  // the new group's from now on
  dialog->SetInput(area);
  dialog->NewObjectText = "Nová ";
  // The threshold of 50 keeps the name "3a" from being taken as bare land, so its 3 can become the
  // age degree.
  dialog->MezBezlesi = 50;
  std::string caption;
  Answer<Form>(
      *gui,
      [&](Form& form) {
        caption = form.Caption();
        // A new area has no fixed size yet, and the box holds one blank.
        EXPECT_EQ(form.ed_Vymera->Text(), " ");
        EXPECT_EQ(form.ed_LHC->Text(), "") << "no stand under the area";
        // Compartment 7 with C and d below it is not in the plan, so OK has to make these levels
        // before it can place the group.
        Place("1", "0", "7", "C", "d")(form);
        form.ed_Skupina->UserSetText("3a");
      },
      mrOk);
  dialog->DoIt();
  EXPECT_EQ(caption, "Nová ");
  ASSERT_EQ(dialog->Result, 1);
  auto* group = ElementAs<Tgis_PorostniSkupina>(dialog->GetOutput());
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->GetGeometry(), area);
  EXPECT_EQ(group->Get_Oddeleni()->Cislo, 7);
  EXPECT_EQ(group->Get_Dilec()->GetName(), "C");
  EXPECT_EQ(group->Get_Porost()->GetName(), "d");
  EXPECT_EQ(group->GetSkupina(), "3a");
  EXPECT_EQ(group->VEK_ST, 3) << "the age number of the name";
}

TEST_F(StandDialogTest, ANewAreaOverAStandOffersItsPlace) {
  // The square spans 110 to 130 across and 10 to 30 up. With plan squares of 100 units that is
  // inside the second one, stand b.
  auto* area = SquareRing(110, 10, 20);  // inside stand 1 A b
  dialog->SetInput(area);
  std::vector<std::string> shown;
  Answer<Form>(
      *gui,
      [&](Form& form) {
        shown = {form.ed_LHC->Text(), form.ed_Oddeleni->Text(), form.ed_Dilec->Text(),
                 form.ed_Porost->Text()};
      },
      mrCancel);
  dialog->DoIt();
  EXPECT_EQ(shown, (std::vector<std::string>{"1", "1", "A", "b"}));
  EXPECT_EQ(dialog->GetOutput(), nullptr);
  // Storno made no group to take the geometry over, so the test frees it through this pointer.
  ElementPtr<TAreaElement> owned(area);
}

TEST_F(StandDialogTest, ARefusedFieldIsSaidAndThePlanStaysAsItWas) {
  Tgis_PorostniSkupina* group = Group(1, 'a');
  struct Case {
    const char* name;
    bool det;
    bool isNew;
    std::function<void(Form&)> fill;
  };
  // The rows fail in different ways: text in place of a number, a compartment that is not whole,
  // an age degree out of range, a negative area, a group name of blanks only, a new area with a
  // level left empty, and the stand mode with no stand.
  const std::vector<Case> cases{
      {"unit", true, false, Place("x", "0", "1", "A", "a")},
      {"compartment", true, false, Place("1", "0", "1.5", "A", "a")},
      {"age degree", true, false, [](Form& f) { f.ed_VS->UserSetText("300"); }},
      {"hatch", true, false, [](Form& f) { f.ed_Srafa->UserSetText("šrafa"); }},
      {"area", true, false, [](Form& f) { f.ed_Vymera->UserSetText("-2"); }},
      {"no group name", true, false, [](Form& f) { f.ed_Skupina->UserSetText(" "); }},
      {"new and incomplete", true, true, Place("1", "0", "", "A", "a")},
      {"stand mode without a stand", false, false, [](Form& f) { f.ed_Porost->UserSetText(""); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> before = Plan();
    // A refused new area is never taken over, so the square stays the test's own in each row.
    ElementPtr<TAreaElement> fresh(SquareRing(5000, 5000, 10));
    dialog->DET = c.det;
    // A new area has the fresh square as its input and no output; the other rows use the group and
    // its own geometry.
    dialog->SetInput(c.isNew ? fresh.get() : group->GetGeometry());
    dialog->SetOutput(c.isNew ? nullptr : group);
    user->Clear();
    const size_t shown = gui->ModalForms().size();
    // The first answer spoils one field and presses OK, which is refused. The second then closes
    // the same form, so two answers make one new entry in ModalForms and one message.
    Answer<Form>(*gui, c.fill, mrOk);
    Answer<Form>(*gui, nullptr, mrCancel);
    dialog->DoIt();
    EXPECT_EQ(dialog->Result, 2);
    EXPECT_EQ(user->Texts().size(), 1u);
    EXPECT_EQ(gui->ModalForms().size(), shown + 1) << "the dialog stayed open";
    EXPECT_EQ(Plan(), before);
  }
}

TEST_F(StandDialogTest, APartOfAGroupOfSeveralMovesAloneOrTheWholeGroupIsRenamed) {
  struct Case {
    const char* name;
    bool part_only;
    int parts_left;  // in the group picked
  };
  for (const Case& c :
       std::vector<Case>{{"the part alone", true, 1}, {"the whole group", false, 2}}) {
    SCOPED_TRACE(c.name);
    // The first row renames and splits a group in compartment 1, so the second takes one in
    // compartment 2 that is still whole.
    Tgis_PorostniSkupina* group = Group(c.part_only ? 1 : 2, 'a');
    ASSERT_NE(group, nullptr);
    TAreaElement* second = SquareRing(5000, 5000, 10);
    // Adding a second shape turns the group's single area into a TMultiAreaElement with two parts.
    group->AddGeometry(second);
    auto* multi = ElementAs<TMultiAreaElement>(group->GetGeometry());
    ASSERT_NE(multi, nullptr);
    // The input names the part that was picked, while the output names the group it belongs to.
    dialog->SetInput(second);
    dialog->SetOutput(group);
    std::string count;
    bool offered = false;
    Answer<Form>(
        *gui,
        [&](Form& form) {
          count = form.l_AreaCount->Caption();
          offered = form.PanelAreaOnly->Visible() && form.cb_AreaOnly->Checked();
          // The box starts checked, so one click asks for the whole group.
          if (!c.part_only) form.cb_AreaOnly->UserClick();
          form.ed_Skupina->UserSetText("7z");
        },
        mrOk);
    dialog->DoIt();
    ASSERT_EQ(dialog->Result, 1);
    EXPECT_EQ(count, "2");
    EXPECT_TRUE(offered);
    EXPECT_EQ(dialog->ChangeAreaOnly, c.part_only);
    // Moving the part alone takes one of the two away and leaves 1; renaming the whole group
    // leaves both.
    EXPECT_EQ(multi->ElementsCount(), c.parts_left);
    auto* moved = ElementAs<Tgis_PorostniSkupina>(dialog->GetOutput());
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->GetSkupina(), "7z");
    EXPECT_EQ(moved->Get_Porost(), group->Get_Porost());
    if (c.part_only) {
      EXPECT_NE(moved, group);
      // The new group gets the very shape that was picked, not a copy.
      EXPECT_EQ(moved->GetGeometry(), second);
      EXPECT_NE(group->GetSkupina(), "7z") << "the group keeps its name and its first part";
    } else {
      EXPECT_EQ(moved, group);
    }
  }
}

TEST_F(StandDialogTest, AnObjectOfOnePartOffersNoPartAlone) {
  Tgis_PorostniSkupina* group = Group(1, 'a');
  dialog->SetInput(group->GetGeometry());
  dialog->SetOutput(group);
  // The flag starts as true, so only the form can turn it to false.
  bool offered = true;
  Answer<Form>(
      *gui, [&](Form& form) { offered = form.PanelAreaOnly->Visible(); }, mrOk);
  dialog->DoIt();
  EXPECT_FALSE(offered);
  EXPECT_FALSE(dialog->ChangeAreaOnly);
}

TEST_F(StandDialogTest, TheLevelBoxesOfferTheItemsOfTheLevelAboveAndCascade) {
  Tgis_PorostniSkupina* group = Group(2, 'b');
  // This is set before the plan is written out as text, so the comparison at the end does not see
  // it as a change.
  Group(3, 'c')->Get_Porost()->SetPropertyStringByName("KATS", "55");
  const std::vector<std::string> before = Plan();
  dialog->SetInput(group->GetGeometry());
  dialog->SetOutput(group);
  using Items = std::vector<std::vector<std::string>>;
  Items shown, after_compartment, after_stand, unknown;
  std::string kats;
  // The lists are gathered from the top level down, in the order of the expected rows.
  const auto items = [](Form& form) {
    Items all;
    for (TComboBox* box : {form.ed_LHC, form.ed_LS, form.ed_Oddeleni, form.ed_Dilec, form.ed_Porost,
                           form.ed_Skupina})
      all.push_back(box->Items().Items());
    return all;
  };
  Answer<Form>(
      *gui,
      [&](Form& form) {
        shown = items(form);
        // The lists down to the compartment stay and the level below offers its items, but the
        // texts of the two lower boxes are emptied. The extra row added next holds those two
        // texts.
        form.ed_Oddeleni->UserSetText("3");
        after_compartment = items(form);
        after_compartment.push_back({form.ed_Dilec->Text(), form.ed_Porost->Text()});
        // With its parent known again, each typed level fills the list below it, down to the
        // groups of stand c.
        form.ed_Dilec->UserSetText("A");
        form.ed_Porost->UserSetText("c");
        after_stand = items(form);
        kats = form.ed_KATS->Text();
        // Unit 9 is not in the plan. Its own box still offers "1", and the five boxes below it are
        // empty.
        form.ed_LHC->UserSetText("9");
        unknown = items(form);
      },
      mrCancel);
  dialog->DoIt();
  const std::vector<std::string> odd{"1", "2", "3", "99"}, stands{"a", "b", "c"};
  EXPECT_EQ(shown, (Items{{"1"}, {"1"}, odd, {"A"}, stands, {"1"}}));
  EXPECT_EQ(after_compartment, (Items{{"1"}, {"1"}, odd, {"A"}, {}, {}, {"", ""}}));
  EXPECT_EQ(after_stand, (Items{{"1"}, {"1"}, odd, {"A"}, stands, {"1"}}));
  EXPECT_EQ(kats, "55") << "the stand's land categories";
  EXPECT_EQ(unknown, (Items{{"1"}, {}, {}, {}, {}, {}})) << "an unknown unit offers nothing";
  EXPECT_EQ(Plan(), before) << "nothing is made while the boxes are typed";
}

TEST_F(StandDialogTest, TheSurveyorTypedSurveysTheLevelChosen) {
  auto* taxators = New<Tgis_Taxator_Collection>();
  dynamic_cast<TEntity*>(World->GetObjectModel()->FindElementName("Data"))->AddElement(taxators);
  auto* known = New<Tgis_Taxator>();
  known->SetName("Jan Novák");
  taxators->AddElement(known);
  struct Case {
    const char* typed;
    const char* level;
    const char* surveyed;  // "ODD", "DIL", "POR" or none
    const char* name;
  };
  // Blanks around a new name are cut off, an unknown level such as "?" falls back to "ODD", and
  // "-" stands for no surveyor.
  for (const Case& c : std::vector<Case>{{"Jan Novák", "DIL", "DIL", "Jan Novák"},
                                         {"  Petr Dvořák ", "?", "ODD", "Petr Dvořák"},
                                         {"-", "POR", "", ""},
                                         {"Jan Novák", "POR", "POR", "Jan Novák"}}) {
    SCOPED_TRACE(c.typed);
    Tgis_PorostniSkupina* group = Group(3, 'c');
    // The rows share one group, so what the previous row assigned is taken away first. The list
    // type is spelled out because the three pointers have different classes.
    for (Tgis_ForestUnit* u : std::initializer_list<Tgis_ForestUnit*>{
             group->Get_Oddeleni(), group->Get_Dilec(), group->Get_Porost()})
      u->Set_Taxator(nullptr);
    dialog->SetInput(group->GetGeometry());
    dialog->SetOutput(group);
    std::vector<std::string> offered;
    std::string shown;
    Answer<Form>(
        *gui,
        [&](Form& form) {
          offered = form.combo_Taxator->Items().Items();
          shown = form.combo_Taxator->Text();
          form.combo_Taxator->UserSetText(c.typed);
          form.Combo_TaxPro->UserSetText(c.level);
        },
        mrOk);
    dialog->DoIt();
    ASSERT_EQ(dialog->Result, 1);
    EXPECT_EQ(shown, "-") << "no surveyor yet";
    EXPECT_EQ(offered[0], "Jan Novák");
    const std::pair<const char*, Tgis_ForestUnit*> levels[] = {
        {"ODD", group->Get_Oddeleni()}, {"DIL", group->Get_Dilec()}, {"POR", group->Get_Porost()}};
    for (auto [level, unit] : levels) {
      // Each level is asked for its own surveyor, so exactly the chosen level must have one and
      // the other two none.
      Tgis_Taxator* own = unit->OwnTaxator();
      EXPECT_EQ(own ? own->GetName() : std::string(),
                std::string(level) == c.surveyed ? c.name : "")
          << level;
    }
  }
  // Jan Novák was there and is only found again in two rows; Petr Dvořák is added, and "-" adds
  // nobody.
  EXPECT_EQ(taxators->ElementsCount(), 2) << "the new surveyor made once";
}

TEST_F(StandDialogTest, LandCategoriesAreChosenAddedAndMovedToTheFront) {
  Tgis_PorostniSkupina* group = Group(1, 'a');
  dialog->KATSList = "10,20,30";
  dialog->SetInput(group->GetGeometry());
  dialog->SetOutput(group);
  struct Seen {
    std::string kats, kat;
    bool red;
    bool operator==(const Seen&) const = default;
  };
  std::vector<Seen> seen;
  const auto look = [&](Form& form) {
    // The red font marks a list with a category that KATSList lacks, such as 99.
    seen.push_back(
        {form.ed_KATS->Text(), form.ed_KAT->Text(), form.ed_KATS->Font().Color == TColor(255)});
  };
  Answer<Form>(
      *gui,
      [&](Form& form) {
        form.ed_KATS->UserSetText("10,99");
        look(form);
        form.ed_KATS->UserSetText("10,20");
        look(form);
        // The choice is appended to the list, so "10,20" becomes "10,20,30"; the next choice, 20,
        // is already in it and changes nothing.
        form.ed_NewKAT->UserSelect(2);  // 30
        look(form);
        form.ed_NewKAT->UserSelect(1);  // 20, already there
        look(form);
        // The list of this box is filled only when it drops down, so without this step there would
        // be nothing to select. Choosing 20 moves it to the front and gives "20,10,30".
        form.ed_KAT->UserDropDown();
        form.ed_KAT->UserSelect(1);  // 20 to the front
        look(form);
      },
      mrOk);
  dialog->DoIt();
  ASSERT_EQ(dialog->Result, 1);
  EXPECT_EQ(seen, (std::vector<Seen>{{"10,99", "10", true},
                                     {"10,20", "10", false},
                                     {"10,20,30", "10", false},
                                     {"10,20,30", "10", false},
                                     {"20,10,30", "20", false}}));
  EXPECT_EQ(group->Get_Porost()->GetPropertyStringByName("KATS"), "20,10,30");
}

TEST_F(StandDialogTest, TheCategoryBoxOffersTheCategoriesTypedOnlyWhenItDropsDown) {
  Tgis_PorostniSkupina* group = Group(1, 'a');
  dialog->KATSList = "10,20,30";
  dialog->SetInput(group->GetGeometry());
  dialog->SetOutput(group);
  std::vector<std::vector<std::string>> offered;
  Answer<Form>(
      *gui,
      [&](Form& form) {
        form.ed_KATS->UserSetText("20,30");
        // Typing alone does not fill the list, so the first entry is empty.
        offered.push_back(form.ed_KAT->Items().Items());
        EXPECT_TRUE(form.ed_KAT->UserDropDown());
        offered.push_back(form.ed_KAT->Items().Items());
        EXPECT_EQ(form.ed_KAT->Text(), "20") << "the list filled, the category stays";
        // The second drop-down must offer just "10", which shows that the list is made anew and
        // not added to.
        form.ed_KATS->UserSetText("10");
        EXPECT_TRUE(form.ed_KAT->UserDropDown());
        offered.push_back(form.ed_KAT->Items().Items());
      },
      mrCancel);
  dialog->DoIt();
  EXPECT_EQ(offered, (std::vector<std::vector<std::string>>{{}, {"20", "30"}, {"10"}}));
}

TEST_F(StandDialogTest, TheCadastreBoxesAreNoTabStopsSoTabGoesFromTheAreaToTheLevels) {
  Tgis_PorostniSkupina* group = Group(1, 'a');
  dialog->SetInput(group->GetGeometry());
  dialog->SetOutput(group);
  std::vector<std::string> order;
  Answer<Form>(
      *gui,
      [&](Form& form) {
        for (TControl* box : std::initializer_list<TControl*>{form.ed_KU, form.ed_SkParc,
                                                              form.ed_Kategorie, form.ed_Vlastnik})
          EXPECT_FALSE(box->TabStop()) << box->Name();
        form.ed_Vymera->SetFocus();
        // Two steps from the area reach ed_LHC and then ed_LS, with the four cadastre boxes passed
        // over.
        for (int i = 0; i < 2; ++i) {
          form.UserKeyDown(VK_TAB, 0);
          order.push_back(form.ActiveControl()->Name());
        }
        form.ed_KU->SetFocus();  // a click still reaches them
        form.UserKeyDown(VK_TAB, 0);
        order.push_back(form.ActiveControl()->Name());
      },
      mrCancel);
  dialog->DoIt();
  EXPECT_EQ(order, (std::vector<std::string>{"ed_LHC", "ed_LS", "ed_LHC"}));
}

TEST_F(StandDialogTest, ExtraAttributesAreShownInTheGridAndWrittenOnOk) {
  Tgis_PorostniSkupina* group = Group(2, 'c');
  // A group may come without a container for extra attributes, and one is needed before POZN can
  // be stored.
  if (!group->GetProperties()) group->SetProperties(New<TDynamicProperties>());
  group->SetPropertyStringByName("POZN", "stará");
  struct Case {
    std::string props;
    bool grid;
    std::string shown;
  };
  // With no names configured the grid stays hidden, and the stored POZN is not offered either.
  for (const Case& c : std::vector<Case>{{"", false, ""}, {"POZN,ZDROJ", true, "stará"}}) {
    SCOPED_TRACE(c.props);
    dialog->DynamicProps = c.props;
    dialog->SetInput(group->GetGeometry());
    dialog->SetOutput(group);
    // The flag starts as the opposite of what is expected, so it has to be set by the form.
    bool grid = !c.grid;
    std::string shown;
    Answer<Form>(
        *gui,
        [&](Form& form) {
          grid = form.PanelDynamic->Visible();
          shown = form.GetDynamicProp("POZN");
          if (c.grid) {
            // Column 1 holds the values and the rows follow the order of DynamicProps: row 0 is
            // POZN and row 1 is ZDROJ, which the group did not have before.
            form.SG->UserEditCell(1, 0, "nová");
            form.SG->UserEditCell(1, 1, "terén");
          }
        },
        mrOk);
    dialog->DoIt();
    ASSERT_EQ(dialog->Result, 1);
    EXPECT_EQ(grid, c.grid);
    EXPECT_EQ(shown, c.shown);
  }
  EXPECT_EQ(group->GetPropertyStringByName("POZN"), "nová");
  EXPECT_EQ(group->GetPropertyStringByName("ZDROJ"), "terén");
}

TEST_F(StandDialogTest, TheAgeNumberOfAName) {
  // Leading blanks are skipped and digits are read up to the first other character, so "  12b"
  // gives 12. A name that starts with a letter, or an empty one, gives 0.
  const std::pair<const char*, int32_t> cases[] = {
      {"3a", 3}, {"  12b", 12}, {"a3", 0}, {"", 0}, {"07", 7}};
  for (auto [name, number] : cases) EXPECT_EQ(AgeNumber(name), number) << name;
}

TEST_F(StandDialogTest, AGroupNameAboveTheThresholdIsBareLand) {
  Form* form = dialog->StandForm();
  form->Show();
  struct Case {
    int32_t threshold;
    const char* name;
    const char* degree;
    bool bare;
  };
  // Bare land needs a number above the threshold: with 5, the name "6" is bare and gets degree 0,
  // while "3" keeps degree 3. With 0, "3" is already bare, but "0a" is not, since 0 is not above
  // 0.
  for (const Case& c : std::vector<Case>{
           {0, "3", "0", true}, {0, "0a", "0", false}, {5, "3", "3", false}, {5, "6", "0", true}}) {
    SCOPED_TRACE(c.name);
    form->SetMezBezlesi(c.threshold);
    // The hatch is set anew for each row, because typing a name puts it back to 1.
    form->ed_Srafa->SetText("1003");
    form->ed_Skupina->UserSetText(c.name);
    EXPECT_EQ(form->ed_VS->Text(), c.degree);
    EXPECT_EQ(form->cb_Bezlesi->Checked(), c.bare);
    EXPECT_EQ(form->ed_Srafa->Text(), "1");
  }
  form->ed_MezBezlesi->SetText("nic");
  // A threshold that is not a number reads as 100.
  EXPECT_EQ(form->GetMezBezlesi(), 100);
  form->Hide();
}

TEST_F(StandDialogTest, TheKvezColouringFollowsTheAgeDigitAndTheStandLetter) {
  dialog->SetPropertyStringByName("Kvez_ColorList", "0,31,32,33");
  dialog->SetPropertyStringByName("Kvez_SrafaList", "1002,1003");
  dialog->Kvez_PorostList = "abc";
  Form* form = dialog->StandForm();
  form->cb_Kvez->SetChecked(true);
  form->SetMezBezlesi(50);
  struct Case {
    const char* group;
    const char* stand;
    const char* degree;
    const char* hatch;
    int32_t colour;
  };
  // In "25" with stand c the first digit gives degree 2 and the hatch 1002, and c is third in
  // "abc", so entry 3 gives colour 33. A stand outside the list, or none, gives 13. The name "60"
  // is above the threshold of 50 and becomes bare land with colour 15; "4" ends the same way
  // although it is below 50.
  for (const Case& c : std::vector<Case>{{"60", "a", "0", "1", 15},
                                         {"1", "b", "1", "1", 32},
                                         {"25", "c", "2", "1002", 33},
                                         {"3", "x", "3", "1003", 13},
                                         {"3", "", "3", "1003", 13},
                                         {"4", "a", "0", "1", 15}}) {
    SCOPED_TRACE(c.group);
    form->ed_Skupina->SetText(c.group);
    form->ed_Porost->SetText(c.stand);
    // SetText is followed by this property, which makes the form work out degree and hatch from
    // the two names.
    dialog->SetPropertyStringByName("KvezChange", "TRUE");
    EXPECT_EQ(form->ed_VS->Text(), c.degree);
    EXPECT_EQ(form->ed_Srafa->Text(), c.hatch);
    EXPECT_EQ(dialog->GetColor(), c.colour);
  }
  // With Kvez off the ordinary ColorList counts again. It has four entries, so degree 9 finds
  // none.
  form->cb_Kvez->SetChecked(false);
  form->ed_VS->SetText("9");
  EXPECT_EQ(dialog->GetColor(), 0) << "beyond the colour list";
}

}  // namespace
}  // namespace ulmar::test
