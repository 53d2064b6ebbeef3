// The stand dialog and the harvest-area dialog shown by the Qt backend: each is run modally,
// typed into as the user would, captured and confirmed; the harvest dialog's hatch samples
// are written beside it and found in its hatch box, and Tab passes over the stand dialog's
// cadastre boxes.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QTimer>

#include "dialogs/dialog_test.h"
#include "domain/forest/extra_elements.h"
#include "forest_tools/dialogs/harvest_area_dialog.h"
#include "forest_tools/dialogs/stand_dialog.h"
#include "platform/canvas/picture_io.h"
#include "platform/files/paths.h"
#include "platform/gui/qt/qt_gui.h"
#include "qt_dialog_shot.h"
#include "support/square_areas.h"

namespace ulmar::test {
namespace {

class ForestDialogsQtTest : public ForestDialogTest {
protected:
  void SetUp() override {
    ForestDialogTest::SetUp();
    qt = std::make_unique<ScopedQtGui>();
  }
  // The backend goes first, then the widgets it left to deleteLater. Those deletions wait as
  // posted events for an event loop, and none runs here, so they are sent by hand before the base
  // fixture finishes.
  void TearDown() override {
    qt.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ForestDialogTest::TearDown();
  }
  std::unique_ptr<ScopedQtGui> qt;
  ScopedSampleLibraries libraries;
};

TEST_F(ForestDialogsQtTest, TheHarvestAreaDialogWithItsHatchSamples) {
  ElementPtr<TTezPDialog> dialog(New<TTezPDialog>());
  ElementPtr<TTEZPlocha> area(New<TTEZPlocha>());
  area->SetGeometry(SquareRing(0, 0, 120));
  area->Znacka = 1002;
  dialog->SRFPictures = true;
  dialog->BordToSluAllow = true;
  dialog->SetInput(area.get());
  TTezPDialog_Form* form = dialog->TezForm();
  // This comes before DoIt because DoIt blocks while the dialog is open: the typing, the capture
  // and the press are set up here and happen once it is shown. The two texts below are therefore
  // in place before the user's part begins.
  TypeShootAndPress(*dialog->Form(), *form->ed_Zpusob, "3", "forest_harvest_dialog.png",
                    *form->b_OK);
  // The square is 120 x 120 = 14400, which is 1.44 in units of 10000.
  form->ed_Area->SetText("1.44");
  form->ed_Nalehavost->SetText("2");
  dialog->DoIt();
  EXPECT_EQ(dialog->Result, 1);
  EXPECT_EQ(area->Zpusob, 3);
  // The hatch was not touched in the dialog, so confirming must write back the same code.
  EXPECT_EQ(area->Znacka, 1002);
  // The samples side by side, as the drop-down list holds them.
  const TImageList& images = form->ImageList;
  ASSERT_EQ(images.Count(), 6);
  // Each sample takes its width plus a 4 pixel gap, so sample i starts at i * (width + 4).
  TBitmap strip(images.Count() * (images.Width() + 4), images.Height());
  for (int i = 0; i < images.Count(); ++i)
    for (int y = 0; y < images.Height(); ++y)
      for (int x = 0; x < images.Width(); ++x)
        strip.SetPixelRGB(i * (images.Width() + 4) + x, y, images.Image(i).Pixel(x, y));
  SavePng(strip, ScreenshotPath("forest_hatch_samples.png"));
}

TEST_F(ForestDialogsQtTest, TheHatchBoxShowsTheCurrentHatchOnItsSample) {
  ElementPtr<TTezPDialog> dialog(New<TTezPDialog>());
  ElementPtr<TTEZPlocha> area(New<TTEZPlocha>());
  area->SetGeometry(SquareRing(0, 0, 120));
  area->Znacka = 1002;
  dialog->SRFPictures = true;
  dialog->SetInput(area.get());
  TTezPDialog_Form* form = dialog->TezForm();
  // The zero timer fires inside the modal loop that DoIt starts, when the form is on screen. The
  // click on b_Storno at its end is what lets DoIt return, with Result 2.
  QTimer::singleShot(0, [&] {
    TComboBox& box = *form->ComboSRF;
    // Items and samples share their order: code 1002 is item 2 and must show image 2.
    ASSERT_EQ(box.ItemIndex(), 2);
    const TImageList& images = form->ImageList;
    ASSERT_EQ(images.Count(), 6);
    const QImage shot = WidgetOf(*dialog->Form())->grab().toImage();
    EXPECT_TRUE(shot.save(QString::fromStdString(ScreenshotPath("forest_hatch_box.png")), "PNG"));
    EXPECT_TRUE(ShowsPicture(shot, images.Image(2))) << "1002 on its sample";
    for (int other : {0, 1, 3, 4, 5})
      EXPECT_FALSE(ShowsPicture(shot, images.Image(other))) << other;
    // The open list holds every other code on its sample (the current one is highlighted).
    auto* combo = qobject_cast<QComboBox*>(WidgetOf(box));
    // The cast gives null unless the control is backed by a real QComboBox, whose popup is needed
    // next.
    ASSERT_NE(combo, nullptr);
    combo->showPopup();
    // Lets events run for a moment so that the popup is laid out and painted before it is grabbed.
    QTest::qWait(20);
    // The open list is a window of its own and would be absent from a grab of the dialog.
    const QImage list = combo->view()->window()->grab().toImage();
    EXPECT_TRUE(list.save(QString::fromStdString(ScreenshotPath("forest_hatch_list.png")), "PNG"));
    for (int i = 0; i < images.Count(); ++i)
      if (i != 2) {
        EXPECT_TRUE(ShowsPicture(list, images.Image(i))) << i;
      }
    combo->hidePopup();
    form->b_Storno->Click();
  });
  dialog->DoIt();
  EXPECT_EQ(dialog->Result, 2);
}

TEST_F(ForestDialogsQtTest, TabGoesFromTheOfficialAreaPastTheCadastreBoxesToTheLevels) {
  ElementPtr<TLHCPDialog> dialog(New<TLHCPDialog>());
  dialog->DET = true;
  ElementPtr<TAreaElement> area(SquareRing(0, 0, 80));
  dialog->SetInput(area.get());
  TLHCPDIalog_Form* form = dialog->StandForm();
  // A control may be a compound widget whose inner editor takes the focus, so a focused descendant
  // counts too. isAncestorOf is false for the widget itself, hence the separate comparison; with
  // no focus at all the answer is false.
  const auto focused = [](TControl& control) {
    QWidget* focus = QApplication::focusWidget();
    return focus && (focus == WidgetOf(control) || WidgetOf(control)->isAncestorOf(focus));
  };
  QTimer::singleShot(0, [&] {
    QWidget* window = WidgetOf(*dialog->Form());
    window->activateWindow();
    // Qt reports a focus widget only in an active window, and the key clicks below are sent to
    // that widget.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    WidgetOf(*form->ed_Vymera)->setFocus();
    ASSERT_TRUE(focused(*form->ed_Vymera));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(focused(*form->ed_LHC));
    // The policy is tested for its Tab bit alone, so a box may still take the focus by a click.
    for (TControl* box : std::initializer_list<TControl*>{form->ed_KU, form->ed_SkParc,
                                                          form->ed_Kategorie, form->ed_Vlastnik})
      EXPECT_FALSE(WidgetOf(*box)->focusPolicy() & Qt::TabFocus) << box->Name();
    // Qt delivers Shift+Tab as Key_Backtab, not as Key_Tab with a modifier.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(focused(*form->ed_Vymera)) << "and back";
    form->b_Storno->Click();
  });
  dialog->DoIt();
  EXPECT_EQ(dialog->Result, 2);
}

TEST_F(ForestDialogsQtTest, TheStandDialogOfAStandGroup) {
  ElementPtr<TLHCPDialog> dialog(New<TLHCPDialog>());
  dialog->DET = true;
  dialog->NewObjectText = "Nová porostní skupina";
  dialog->KATSList = "10,20,30";
  ElementPtr<TAreaElement> area(SquareRing(0, 0, 80));
  dialog->SetInput(area.get());
  TLHCPDIalog_Form* form = dialog->StandForm();
  // Text is typed and then the dialog is cancelled, so the checks below show that an edit alone
  // yields no output.
  TypeShootAndPress(*dialog->Form(), *form->ed_KAT_Poznamka, "sber", "forest_stand_dialog.png",
                    *form->b_Storno);
  dialog->DoIt();
  EXPECT_EQ(dialog->Result, 2);
  EXPECT_EQ(dialog->GetOutput(), nullptr);
}

}  // namespace
}  // namespace ulmar::test
