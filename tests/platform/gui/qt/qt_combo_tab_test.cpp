// The combo box's pictures and drop-down event, and the tab stops, as the Qt backend shows
// them.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <string>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/gui/image_list.h"
#include "platform/gui/qt/qt_gui.h"
#include "qt_test_support.h"

namespace ulmar {
namespace {

// Gives null for a control whose widget is not a combo box.
QComboBox* ComboOf(TControl& control) { return dynamic_cast<QComboBox*>(WidgetOf(control)); }

// A picture of one colour, with a dark frame so that it is found where it is drawn.
TBitmap Sample(int width, int height, TColor color) {
  TBitmap bitmap(width, height);
  bitmap.Canvas().Brush().Style = bsSolid;
  bitmap.Canvas().Brush().Color = 0x202020;
  bitmap.Canvas().FillRect({0, 0, width, height});
  bitmap.Canvas().Brush().Color = color;
  // Drawn over the dark fill and one pixel smaller on each side, which leaves the frame: for 30 x
  // 20 the inside is 28 x 18.
  bitmap.Canvas().FillRect({1, 1, width - 1, height - 1});
  return bitmap;
}

class QtComboTabTest : public ::testing::Test {
protected:
  ScopedQtGui gui;
  TForm form;
};

TEST_F(QtComboTabTest, AComboBoxShowsThePictureOfEachItem) {
  TImageList images;
  images.SetSize(30, 20);
  // A TColor keeps red in its lowest byte, so 0x0000FF is red and 0xFF0000 is blue.
  const TBitmap red = Sample(30, 20, 0x0000FF), blue = Sample(30, 20, 0xFF0000);
  images.Add(red);
  images.Add(blue);
  form.SetBounds(0, 0, 200, 60);
  auto& combo = form.Create<TComboBox>("Combo");
  combo.SetBounds(8, 8, 120, 26);
  combo.Style = TComboBoxStyle::csDropDownList;
  // The second argument is the index of the item's picture. It may be given before the combo box
  // has an image list and takes effect once there is one.
  combo.AddItem("red", 0);
  combo.AddItem("blue", 1);
  form.Show();
  EXPECT_TRUE(ComboOf(combo)->itemIcon(0).isNull()) << "no pictures without an image list";
  combo.SetImages(&images);
  combo.SetItemIndex(1);
  QApplication::processEvents();
  // The icon size follows the list; with a smaller one Qt would scale the pictures down and the
  // search for them in the grab would fail.
  EXPECT_EQ(ComboOf(combo)->iconSize(), QSize(30, 20));
  const QImage shot = WidgetOf(combo)->grab().toImage();
  shot.save(QString::fromStdString(ScreenshotPath("combo_with_pictures.png")), "PNG");
  EXPECT_TRUE(ShowsPicture(shot, blue)) << "the current item on its picture";
  EXPECT_FALSE(ShowsPicture(shot, red));
  // The closed box shows the current item alone, so the icons of both items are checked one by
  // one.
  for (int i = 0; i < 2; ++i) {
    const QImage icon = ComboOf(combo)->itemIcon(i).pixmap(30, 20).toImage();
    EXPECT_TRUE(ShowsPicture(icon, i == 0 ? red : blue)) << i;
  }
  // Pictures added to the list after the items still reach them.
  combo.AddItem("later", 2);
  // The list holds pictures 0 and 1, so index 2 names none yet and the item has an empty icon, not
  // an error.
  EXPECT_TRUE(ComboOf(combo)->itemIcon(2).isNull());
  images.Add(Sample(30, 20, 0x00FF00));
  combo.SetItemIndex(2);
  EXPECT_FALSE(ComboOf(combo)->itemIcon(2).isNull());
  // Without the list the icons go, though the items keep their picture indices.
  combo.SetImages(nullptr);
  EXPECT_TRUE(ComboOf(combo)->itemIcon(1).isNull());
}

TEST_F(QtComboTabTest, TheDropDownEventFillsTheListBeforeThePopupShows) {
  auto& combo = form.Create<TComboBox>("Combo");
  std::vector<int> counts_seen;
  combo.OnDropDown = [&](TComponent&) {
    // Counted before the items are set: the 0 expected below shows that the event comes while the
    // list is still empty, and the single entry that it comes once.
    counts_seen.push_back(ComboOf(combo)->count());
    combo.SetItems({"a", "b", "c"});
  };
  form.Show();
  ComboOf(combo)->showPopup();
  EXPECT_EQ(counts_seen, (std::vector<int>{0}));
  EXPECT_EQ(ComboOf(combo)->count(), 3);
  // The popup draws from the view's model, so this too must hold the new rows by the time it
  // shows.
  EXPECT_EQ(ComboOf(combo)->view()->model()->rowCount(), 3);
  EXPECT_TRUE(ComboOf(combo)->view()->isVisible()) << "the list shows, filled";
  ComboOf(combo)->hidePopup();
}

TEST_F(QtComboTabTest, TabPassesOverAControlWithoutATabStopWhichAClickStillFocuses) {
  auto& first = form.Create<TEdit>("First");
  auto& skipped = form.Create<TComboBox>("Skipped");
  skipped.SetTop(30);
  auto& next = form.Create<TEdit>("Next");
  next.SetTop(60);
  skipped.SetTabStop(false);
  form.Show();
  // Taken from a fresh combo box, since the default policy can differ between platforms.
  const Qt::FocusPolicy own = QComboBox().focusPolicy();
  // Just the tab bit is removed. For Qt::WheelFocus, 15, that leaves 14, which still holds the
  // click bit.
  EXPECT_EQ(WidgetOf(skipped)->focusPolicy(), own & ~Qt::TabFocus) << "a click still focuses it";
  EXPECT_EQ(WidgetOf(first)->focusPolicy(), QLineEdit().focusPolicy());
  QWidget* window = WidgetOf(form);
  window->activateWindow();
  // Qt moves the keyboard focus between widgets in the active window, so the keys have to wait for
  // it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  WidgetOf(first)->setFocus();
  // Each key goes to the widget that has the focus at that moment, as a user's would. Tab goes
  // from First past Skipped to Next, and Backtab takes the same way back.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), WidgetOf(next));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), WidgetOf(first));
  skipped.SetTabStop(true);
  // Setting the stop again restores the whole default policy, and Tab from First now reaches the
  // combo box.
  EXPECT_EQ(WidgetOf(skipped)->focusPolicy(), own);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), WidgetOf(skipped));
}

}  // namespace
}  // namespace ulmar
