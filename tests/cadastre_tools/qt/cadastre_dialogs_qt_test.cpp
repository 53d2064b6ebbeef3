// The parcel dialog and the territory dialog shown by the Qt backend: each is run modally on
// the fixture's model, typed into as the user would, captured and confirmed.
#include <gtest/gtest.h>

#include <QApplication>

#include "cadastre_tools/dialogs/parcel_dialog.h"
#include "cadastre_tools/dialogs/territory_dialog.h"
#include "dialogs/cadastre_dialog_fixture.h"
#include "qt_dialog_shot.h"

namespace ulmar::test {
namespace {

class CadastreDialogsQtTest : public CadastreDialogTest {
protected:
  // The GUI comes up after the base fixture has built the model, and TearDown() undoes the two in
  // reverse order.
  void SetUp() override {
    CadastreDialogTest::SetUp();
    qt = std::make_unique<ScopedQtGui>();
  }
  void TearDown() override {
    qt.reset();
    // Qt objects released with deleteLater() are destroyed only when their event is delivered, and
    // no event loop runs here, so it is sent by hand before the base fixture takes the model down.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CadastreDialogTest::TearDown();
  }
  std::unique_ptr<ScopedQtGui> qt;
};

TEST_F(CadastreDialogsQtTest, TheParcelDialogOfAPart) {
  ElementPtr<TKatastrPDialog> dialog(New<TKatastrPDialog>());
  dialog->PAR = true;
  dialog->OldObjectText = "Parcela ";
  dialog->DynamicProps = "POZNAMKA";
  dialog->SetInput(part10->GetGeometry());
  dialog->SetOutput(part10);
  TKatastrPDialog_Form* form = dialog->ParcelForm();
  // Arranged before DoIt(), which is modal and returns only once the form is closed; after it, the
  // typing and the press on OK would come too late.
  TypeShootAndPress(*form, *form->ed_LV, "512", "cadastre_parcel_dialog.png", *form->b_OK);
  dialog->DoIt();
  EXPECT_EQ(dialog->Result, 1);
  // The output set is the part, yet the typed "512" is expected as the number 512 on parcel10.
  EXPECT_EQ(parcel10->LV, 512);
  EXPECT_EQ(part10->GetMajitel(), owners->GetMajitelCislo(7)) << "the owner shown is kept";
}

TEST_F(CadastreDialogsQtTest, TheTerritoryDialog) {
  ElementPtr<TKUPDialog> dialog(New<TKUPDialog>());
  dialog->OldObjectText = "Katastr ";
  dialog->SetInput(lhota->GetGeometry());
  dialog->SetOutput(lhota);
  TKUPDialog_Form* form = dialog->TerritoryForm();
  TypeShootAndPress(*form, *form->ed_Kraj_Nazev, "Jihlavsko", "cadastre_territory_dialog.png",
                    *form->b_OK);
  dialog->DoIt();
  EXPECT_EQ(dialog->Result, 1);
  EXPECT_EQ(lhota->Kraj_Nazev, "Jihlavsko");
  // Nothing was typed for Nazev, so confirming the dialog must leave it as it was.
  EXPECT_EQ(lhota->Nazev, "Lhota");
}

}  // namespace
}  // namespace ulmar::test
