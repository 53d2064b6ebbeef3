// The layer-script editor in a Qt window: its controls shown, a click on a real button edits
// the current row, and a screenshot of the window.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QWidget>

#include "platform/gui/qt/qt_gui.h"
#include "qt_test_support.h"
#include "workbench/layers/layer_import_dialog.h"

namespace ulmar::test {
namespace {

TEST(LayerEditorWindow, ShownInQtAndEditedByClicks) {
  ScopedQtGui gui;
  TLayerImportForm form;
  form.SetRows({"LIN=kraj\\*.BLK", "!DRUH=1,2", "ARE=parcely.shp"});
  form.Show();
  QWidget* window = WidgetOf(form);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  auto* plus = qobject_cast<QPushButton*>(WidgetOf(*form.PlusButton));
  ASSERT_NE(plus, nullptr);
  EXPECT_EQ(plus->text(), "+");
  QTest::mouseClick(plus, Qt::LeftButton);
  EXPECT_EQ(form.Grid->Cell(0, 0), "LIN=+kraj\\*.BLK");
  QTest::mouseClick(WidgetOf(*form.BangButton), Qt::LeftButton);
  EXPECT_EQ(form.Grid->Cell(0, 0), "LIN=+kraj\\*.BLK") << "a layer line has no ! to turn";
  const QImage shot = window->grab().toImage();
  EXPECT_FALSE(shot.isNull());
  EXPECT_TRUE(shot.save(QString::fromStdString(ScreenshotPath("layer_editor.png")), "PNG"));
  form.Hide();
}

}  // namespace
}  // namespace ulmar::test
