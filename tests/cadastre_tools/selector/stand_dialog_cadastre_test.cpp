// The forest stand dialog's cadastre step through the parcel-model selector: the parcel group
// under the area is shown (the warning when there is none), the group's own link is told
// apart in colour, and OK links the group to the parcel group found.
#include <gtest/gtest.h>

#include "cadastre_tools_test.h"
#include "domain/cadastre/cadastral_elements.h"
#include "domain/forest/forest_model.h"
#include "forest_tools/dialogs/stand_dialog.h"
#include "model/core/name_element.h"
#include "model/core/world_hooks.h"
#include "platform/application/application.h"
#include "platform/gui/forms.h"
#include "support/square_areas.h"

namespace ulmar::test {
namespace {

using Form = TLHCPDIalog_Form;

class StandDialogCadastreTest : public CadastreToolsTest {
protected:
  void SetUp() override {
    CadastreToolsTest::SetUp();
    CreateWorld();
    auto* data = New<TNameEntity>();
    data->SetName("Data");
    World->GetObjectModel()->AddElement(data);
    forest = New<Tgis_ForestModel>();
    data->AddElement(forest);
    group = forest->CreateSkupina(1, 1, 1, "A", "a", "1");
    // Covers 10..20 on both axes, well inside the parcel part at 0..50 laid below, so the area has
    // a parcel group under it.
    group->SetGeometry(SquareRing(10, 10, 10));
    parcels = New<Tgis_ParcelModel>();
    data->AddElement(parcels);
    Tgis_Katastr* territory = parcels->CreateKatastrCislo(1);
    // The parcel group gets no outline of its own; it can be found only through the part of its
    // parcel.
    parcel_group = territory->CreateSkupinaParcelCislo(4);
    territory->CreateParcelaCislo(1, 0, parcel_group)
        ->CreateParCast()
        ->AddGeometry(SquareRing(0, 0, 50));
    dialog.reset(New<TLHCPDialog>());
    dialog->DET = true;
  }
  void TearDown() override {
    dialog.reset();
    // Pending messages are handled after the dialog is gone but while the world still stands; the
    // hook is cleared only after FreeWorld().
    Application().ProcessMessages();
    FreeWorld();
    SetProcessMessagesHook(nullptr);
    CadastreToolsTest::TearDown();
  }
  // What one run displayed, compared as a whole: the defaulted operator== lets a single EXPECT_EQ
  // check warning, name and colour together.
  struct Shown {
    bool warning;
    std::string group_name;
    TColor stored_colour;
    bool operator==(const Shown&) const = default;
  };
  // The dialog run on the area (of the group when `existing`); what it showed.
  Shown Run(TAreaElement* area, bool existing, int button) {
    dialog->SetInput(area);
    dialog->SetOutput(existing ? group : nullptr);
    Shown shown{};
    // The responder has to be queued before DoIt(), since the form can be read only while it is
    // shown. It copies the controls and returns the button that ends the form. Capturing by
    // reference is sound because DoIt() runs before this function returns; if no form appeared,
    // the zeroed values would come back.
    gui->QueueResponder([&](TForm& f) {
      auto& form = static_cast<Form&>(f);
      shown = {form.p_Achtung->Visible(), form.ed_SkParc->Text(), form.l_ku->Font().Color};
      return button;
    });
    dialog->DoIt();
    return shown;
  }

  // As a member it exists before SetUp() and until after TearDown(), so the dialog is created and
  // freed within its lifetime.
  ScopedHeadlessGui gui;
  Tgis_ForestModel* forest = nullptr;
  Tgis_PorostniSkupina* group = nullptr;
  Tgis_ParcelModel* parcels = nullptr;
  Tgis_SkupinaParcel* parcel_group = nullptr;
  ElementPtr<TLHCPDialog> dialog;
};

TEST_F(StandDialogCadastreTest, TheParcelGroupUnderTheAreaIsShownAndLinkedOnOk) {
  TAreaElement* area = static_cast<TAreaElement*>(group->GetGeometry());
  // Cancelled on purpose: the parcel group is found and named while the stand group has no link
  // yet, which gives colour 255. After the run with OK below, the same area shows the same name in
  // clBlue.
  EXPECT_EQ(Run(area, true, mrCancel), (Shown{false, parcel_group->GetName(), TColor(255)}))
      << "the group is not linked yet: its stored parcel group is told apart";
  EXPECT_EQ(group->GetSkupinaParcel(), nullptr) << "Storno links nothing";
  Run(area, true, mrOk);
  ASSERT_EQ(dialog->Result, 1);
  EXPECT_EQ(group->GetSkupinaParcel(), parcel_group);
  EXPECT_EQ(Run(area, true, mrCancel), (Shown{false, parcel_group->GetName(), clBlue}));
}

TEST_F(StandDialogCadastreTest, NoParcelGroupUnderTheAreaShowsTheWarningAndLinksNothing) {
  Tgis_PorostniSkupina* other = forest->CreateSkupina(1, 1, 2, "B", "c", "2");
  other->SetGeometry(SquareRing(500, 500, 10));
  // Run() takes its output from this field, so the new group must replace the fixture's one before
  // the dialog is run.
  group = other;
  // The area at 500..510 lies outside the only parcel part, 0..50, so the name stays empty. With
  // no link stored and none found the colour is clBlue, as for a matching link.
  EXPECT_EQ(Run(static_cast<TAreaElement*>(other->GetGeometry()), true, mrOk),
            (Shown{true, "", clBlue}));
  // The warning does not block OK: the dialog still ends with 1 and merely leaves the link null.
  ASSERT_EQ(dialog->Result, 1);
  EXPECT_EQ(other->GetSkupinaParcel(), nullptr);
}

}  // namespace
}  // namespace ulmar::test
