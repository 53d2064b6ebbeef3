/*
 * Drives the watch window and the find dialog through their real Qt widgets and compares the
 * widgets with the models behind them. Expressions stand in the grid's first column and their
 * values, read from the active element when the rows are run, in the second. The model's cells are
 * addressed by column and row, the Qt table's items by row and column, so the same cell has its
 * indexes swapped.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "line/line_script_test_support.h"
#include "platform/gui/qt/qt_gui.h"
#include "qt_test_support.h"
#include "workbench/script/syntax_find_dialog.h"
#include "workbench/script/watch_form.h"

namespace ulmar::test {
namespace {

class WatchWindowQtTest : public LineScriptTest {
protected:
  ScopedQtGui gui;
};

TEST_F(WatchWindowQtTest, TheWatchWindowShowsItsValuesAndIsWrittenAsAPicture) {
  TWatchForm form;
  form.SetActiveElement(B);
  form.SG->SetCell(0, 0, "Name");
  form.SG->SetCell(0, 1, "I");
  form.SG->SetCell(0, 2, "{I * 2}");
  form.SG->SetCell(0, 3, "FREE()");
  form.Show();
  auto* grid = dynamic_cast<QTableWidget*>(WidgetOf(*form.SG));
  ASSERT_TRUE(grid);
  // A double click in the window runs the rows (the view takes it only after a press).
  const QPoint at = grid->visualItemRect(grid->item(0, 0)).center();
  QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(form.SG->Cell(1, 1), "3");
  EXPECT_EQ(grid->item(1, 1)->text(), "3");
  EXPECT_EQ(grid->item(2, 1)->text(), "6");
  EXPECT_TRUE(grid->item(3, 1)->text().startsWith("Refused"));

  const QImage shot = WidgetOf(form)->grab().toImage();
  const std::string path = ScreenshotPath("watch_window.png");
  ASSERT_TRUE(shot.save(QString::fromStdString(path), "PNG"));
  EXPECT_EQ(QImage(QString::fromStdString(path)).size(), QSize(428, 217));
}

TEST_F(WatchWindowQtTest, AnEditInTheGridReachesTheModel) {
  TWatchForm form;
  form.SetActiveElement(C);
  form.Show();
  auto* grid = dynamic_cast<QTableWidget*>(WidgetOf(*form.SG));
  // Row 4 of column 0 is Cell(0, 4) in the model.
  grid->item(4, 0)->setText("I");  // as the cell editor commits it
  EXPECT_EQ(form.SG->Cell(0, 4), "I");
  form.Run();
  EXPECT_EQ(grid->item(4, 1)->text(), "5");
}

TEST_F(WatchWindowQtTest, TheFindDialogRunsModallyInQt) {
  TSyntaxFindDialog dialog;
  // ShowModal blocks until the dialog is closed, so the click is queued beforehand and fires once
  // the modal event loop runs.
  QTimer::singleShot(0, [&] {
    dialog.FindTextComboBox->UserSetText("needle");
    QTest::mouseClick(dynamic_cast<QWidget*>(WidgetOf(*dialog.OKButton)), Qt::LeftButton);
  });
  EXPECT_EQ(dialog.ShowModal(), mrOk);
  EXPECT_EQ(dialog.FindTextComboBox->Items()[0], "needle");
}

}  // namespace
}  // namespace ulmar::test
