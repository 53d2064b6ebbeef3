// The print dialog in Qt: its preview shows the sheets of a desktop over the desktop's frame
// while the dialog runs modally, and a screenshot of it; Storno leaves no job.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "cartography/desktops/desktops.h"
#include "platform/canvas/virtual_printer.h"
#include "platform/gui/qt/qt_gui.h"
#include "qt_test_support.h"
#include "render/devices/canvas_device.h"
#include "render/universal/universal_interpret.h"
#include "shell/printing/print_dialog.h"
#include "shell/printing/print_tool.h"
#include "shell_test_support.h"
#include "support/scratch_dir.h"

namespace ulmar::test {
namespace {

TEST_F(ShellTest, ThePrintDialogShowsItsPreviewInQt) {
  ScopedQtGui qt;
  ulmar::testing::ScratchDir dir;
  Printer().SetPaper(210, 297);
  Printer().SetResolution(100, 100);
  Printer().OutputDirectory = dir.Path().string();
  auto* model = New<TEntity>();
  root->AddElement(model);
  auto* desktop = New<TDesktop>();
  desktop->SetByDoubleRect({0, 0, 0.420, 0.297});
  model->AddElement(desktop);
  auto* interpret = New<TUniversalInterpret>();
  root->AddElement(interpret);
  auto* screen = New<TCanvasDevice>();
  interpret->Reset(screen);
  interpret->SetInput(model);
  ElementPtr<TPrint> print(New<TPrint>());
  print->SetInput(interpret);
  print->FileName = dir.File("preview.pdf");
  QImage shot;
  QTimer::singleShot(0, [&] {
    QTest::qWait(50);  // the preview drawn after the form is shown
    TPrnDlg* form = print->Dialog()->PrnDlg();
    shot = WidgetOf(*form)->grab().toImage();
    EXPECT_TRUE(shot.save(QString::fromStdString(ScreenshotPath("shell_print_dialog.png")), "PNG"));
    QTest::mouseClick(qobject_cast<QPushButton*>(WidgetOf(*form->CancelBtn)), Qt::LeftButton);
  });
  print->DoIt();
  EXPECT_FALSE(print->Succeeded());
  EXPECT_FALSE(std::filesystem::exists(dir.File("preview.pdf")));
  ASSERT_FALSE(shot.isNull());
  // The preview's corner is the grey page, its middle a white sheet under the frame.
  const QImage preview = shot.copy(8, 8, 234, 226);
  EXPECT_EQ(preview.pixelColor(1, 1), QColor(0x80, 0x80, 0x80));
  EXPECT_EQ(preview.pixelColor(60, 113), QColor(Qt::white));
  int red = 0;
  for (int y = 0; y < preview.height(); ++y)
    for (int x = 0; x < preview.width(); ++x) red += preview.pixelColor(x, y) == QColor(Qt::red);
  EXPECT_GT(red, 100) << "the desktop's frame";
  interpret->Reset(nullptr);
  screen->Free();
  Printer().OutputDirectory.clear();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace ulmar::test
