// The raster dialog shown by the Qt backend: run modally on a one-bit raster, captured on
// both tabs, and confirmed with its OK button, which gives the raster the chosen colour.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "cartography/rasters/raster.h"
#include "editing/rasters/raster_dialog.h"
#include "platform/files/paths.h"
#include "platform/gui/qt/qt_gui.h"
#include "qt_test_support.h"
#include "support/package_test.h"
#include "support/scratch_dir.h"

namespace ulmar::test {
namespace {

// Writes a small raster file, loads it into a TRaster and runs the dialog on it. DoIt returns only
// once the dialog is closed, so the user's steps are put in a timer beforehand and run inside the
// dialog's own event loop. The outcome is read from the dialog's Result, the raster's colour and
// the labels of the form, which outlives the modal run.
class RasterDialogQtTest : public PackageTest<> {
protected:
  void SetUp() override {
    PackageTest::SetUp();
    qt = std::make_unique<ScopedQtGui>();
  }
  void TearDown() override {
    // Without a running event loop, deferred deletes must be flushed by hand once the backend is
    // gone.
    qt.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    PackageTest::TearDown();
  }
  // A one-bit GeoTIFF of 64 x 48 pixels of half a metre, CCITT G4.
  std::string OneBitTiff() {
    const std::string file = FromHostPath(dir.File("mapa_list.tif"));
    TRasterFile raster;
    raster.SetWidth(64);
    raster.SetHeight(48);
    raster.SetRasTyp(kRasBilevel);
    raster.SetCompres(4);
    raster.CreateRas(file);
    raster.SetX1(1100000);
    raster.SetY1(599000);
    // X goes with the rows and Y with the columns: 24 / 48 = 0.5 and 32 / 64 = 0.5.
    raster.SetDx(24);
    raster.SetDy(32);
    std::vector<uint32_t> row(64);
    for (int y = 0; y < 48; ++y) {
      for (int x = 0; x < 64; ++x) row[size_t(x)] = (x + y) % 5 == 0;
      raster.WriteRow(y, row);
    }
    raster.CloseRas(0);
    return file;
  }
  static void Shoot(TRasterDialog& dialog, const char* file) {
    const QImage shot = WidgetOf(*dialog.Form())->grab().toImage();
    EXPECT_TRUE(shot.save(QString::fromStdString(ScreenshotPath(file)), "PNG"));
  }
  std::unique_ptr<ScopedQtGui> qt;
  testing::ScratchDir dir;
};

TEST_F(RasterDialogQtTest, TheRasterDialogOnBothTabs) {
  ElementPtr<TRaster> raster(New<TRaster>());
  raster->SetFileName(OneBitTiff());
  raster->Color = 0x0000FF;
  raster->SetActive(true);
  ASSERT_TRUE(raster->GetActive());
  ElementPtr<TRasterDialog> dialog(New<TRasterDialog>());
  dialog->SetInput(raster.get());
  dialog->SetDirectory("C:\\mapy\\rastry\\");
  dialog->SetNext(false);
  TRasterDialog_Form& form = *dialog->GetForm();
  // Must be set before DoIt, which blocks. The short waits let Qt lay out and paint before each
  // capture.
  QTimer::singleShot(0, [&] {
    QTest::qWait(20);
    Shoot(*dialog, "raster_dialog.png");
    form.ShowTab(true);
    QTest::qWait(20);
    Shoot(*dialog, "raster_dialog_all.png");
    // Back to the first tab before the colour is chosen. The raster began with 0x0000FF, so
    // finding 0x008000 afterwards proves that OK wrote it.
    form.ShowTab(false);
    form.p_Color->SetColor(0x008000);
    QTest::mouseClick(qobject_cast<QPushButton*>(WidgetOf(*form.b_OK)), Qt::LeftButton);
  });
  dialog->DoIt();
  EXPECT_EQ(dialog->Result, 1);
  EXPECT_EQ(raster->Color, 0x008000);
  EXPECT_EQ(form.l_Type->Caption(), "Binární rastr");
  EXPECT_EQ(form.l_Compres->Caption(), "CCITT Group 4");
}

}  // namespace
}  // namespace ulmar::test
