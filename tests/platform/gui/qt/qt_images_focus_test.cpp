// The Qt peers of image lists and of the leave event: the pictures of tree and list views
// drawn beside their items (the selected picture on a selected node, the transparent colour
// left out), and the focus leaving a widget for another reaching the model.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "platform/gui/image_list.h"
#include "platform/gui/qt/qt_gui.h"
#include "platform/gui/views.h"
#include "qt_test_support.h"

namespace ulmar {
namespace {

// A square of the colour in a grey frame of 3 pixels.
TBitmap Framed(TColor color) {
  TBitmap bitmap(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // The inside runs from 3 to 12 on both axes, 10 x 10 pixels, which is the 100 the tests
      // count.
      const bool frame = x < 3 || y < 3 || x > 12 || y > 12;
      bitmap.SetPixelRGB(x, y, frame ? RGB(128, 128, 128) : color);
    }
  return bitmap;
}

// How many pixels of the colour the row band holds.
int Count(const QImage& shot, QRect band, QColor color) {
  // Each match adds 1, as a bool turned into an int. The bottom and right of a QRect lie inside
  // it, hence the <= in both loops.
  int count = 0;
  for (int y = band.top(); y <= band.bottom(); ++y)
    for (int x = band.left(); x <= band.right(); ++x) count += shot.pixelColor(x, y) == color;
  return count;
}

class QtImagesTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The grey of the frame, so that a frame pixel showing up in a grab means the transparent
    // colour was not left out.
    images.TransparentColor = RGB(128, 128, 128);
    // The red picture gets index 0 and the blue one index 1, which the tests use below.
    images.Add(Framed(RGB(255, 0, 0)));
    images.Add(Framed(RGB(0, 0, 255)));
    form.SetBounds(0, 0, 240, 160);
  }
  ScopedQtGui gui;
  TForm form;
  TImageList images;
};

TEST_F(QtImagesTest, TreeNodesShowTheirPicturesAndTheSelectedOneWhenSelected) {
  auto& tree = form.Create<TTreeView>("Tree");
  tree.SetAlign(TAlign::alClient);
  // The selection is to show whether or not the tree has the focus, which this test does not
  // arrange.
  tree.HideSelection = false;
  tree.SetImages(&images);
  TTreeNode& first = tree.AddChild(nullptr, "first");
  first.SetImageIndex(0);
  first.SetSelectedIndex(1);
  TTreeNode& second = tree.AddChild(nullptr, "second");
  second.SetImageIndex(0);
  tree.AddChild(nullptr, "none");
  form.Show();
  auto* widget = dynamic_cast<QTreeWidget*>(WidgetOf(tree));
  ASSERT_NE(widget, nullptr);
  // The item's rectangle is relative to the viewport, but the grab covers the whole widget; the
  // shift by the viewport's position makes up for the frame around it.
  auto band = [&](int row) {
    return widget->visualItemRect(widget->topLevelItem(row)).translated(widget->viewport()->pos());
  };
  QImage shot = widget->grab().toImage();
  ASSERT_TRUE(shot.save(QString::fromStdString(ScreenshotPath("tree_images.png")), "PNG"));
  const QColor red(255, 0, 0), blue(0, 0, 255), grey(128, 128, 128);
  // The count is exact: a picture scaled, blended or clipped would not give 100 pixels of pure
  // red.
  EXPECT_EQ(Count(shot, band(0), red), 100) << "the 10 x 10 inside of the picture";
  EXPECT_EQ(Count(shot, band(1), red), 100);
  EXPECT_EQ(Count(shot, band(2), red), 0) << "a node without a picture";
  EXPECT_EQ(Count(shot, band(0), grey), 0) << "the transparent frame";

  tree.SetSelected(&first);
  // A grab is a still picture, so a new one is needed after each change of the model.
  shot = widget->grab().toImage();
  // The selected node swaps index 0 for its selected index 1: blue takes the place of red and does
  // not join it.
  EXPECT_EQ(Count(shot, band(0), blue), 100);
  EXPECT_EQ(Count(shot, band(0), red), 0);
  // An index of -1 takes the picture away; the list itself stays set.
  second.SetImageIndex(-1);
  shot = widget->grab().toImage();
  EXPECT_EQ(Count(shot, band(1), red), 0) << "a change of the index shows";
}

TEST_F(QtImagesTest, ListItemsShowTheirPictures) {
  auto& view = form.Create<TListView>("List");
  view.SetAlign(TAlign::alClient);
  view.ViewStyle = TViewStyle::vsList;
  view.SetImages(&images);
  TListItem item{"blue", {}, 0};
  item.ImageIndex = 1;
  view.AddItem(item);
  // The image index is left at its default here, so this row shows no picture although the view
  // has a list.
  view.AddItem({"plain", {}, 0});
  form.Show();
  auto* widget = dynamic_cast<QTreeWidget*>(WidgetOf(view));
  ASSERT_NE(widget, nullptr);
  const QImage shot = widget->grab().toImage();
  auto band = [&](int row) {
    return widget->visualItemRect(widget->topLevelItem(row)).translated(widget->viewport()->pos());
  };
  // Row 0 holds the inside of the blue picture, and row 1 holds none of it.
  EXPECT_EQ(Count(shot, band(0), QColor(0, 0, 255)), 100);
  EXPECT_EQ(Count(shot, band(1), QColor(0, 0, 255)), 0);
}

TEST(QtFocus, TheFocusLeavingAWidgetForAnotherReachesTheModel) {
  ScopedQtGui gui;
  TForm form;
  form.SetBounds(0, 0, 240, 120);
  // The panel holds "a" and the form holds "b", so moving between the two edits also crosses the
  // edge of the panel.
  auto& panel = form.Create<TPanel>("panel");
  panel.SetBounds(0, 0, 240, 60);
  auto& a = panel.Create<TEdit>("a");
  a.SetBounds(4, 4, 100, 22);
  auto& b = form.Create<TEdit>("b");
  b.SetBounds(4, 70, 100, 22);
  std::vector<std::string> exits;
  // All three controls write to one list, so it shows the order of the events as well as their
  // number.
  for (TControl* control :
       {static_cast<TControl*>(&panel), static_cast<TControl*>(&a), static_cast<TControl*>(&b)})
    control->OnExit = [&](TComponent& sender) { exits.push_back(sender.Name()); };
  form.Show();
  QWidget* window = WidgetOf(form);
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  WidgetOf(a)->setFocus(Qt::MouseFocusReason);
  EXPECT_TRUE(a.Focused()) << "the model's focus follows";
  // The focus came from none of the three controls, so there is nothing to leave yet.
  EXPECT_TRUE(exits.empty());
  WidgetOf(b)->setFocus(Qt::TabFocusReason);
  EXPECT_TRUE(b.Focused());
  // Moving to "b" leaves the edit and the panel around it, the inner one first.
  EXPECT_EQ(exits, (std::vector<std::string>{"a", "panel"}));
  // the model's focus moves Qt's
  exits.clear();
  a.SetFocus();
  EXPECT_TRUE(WidgetOf(a)->hasFocus());
  // On the way back "b" alone is left, since it sits on the form itself; entering the panel is no
  // exit.
  EXPECT_EQ(exits, std::vector<std::string>{"b"});
  // another window taking the focus, and giving it back, leaves the form's focus where it is
  exits.clear();
  // A plain Qt window with no model behind it: the form loses the activation, but its own focused
  // control stays the same.
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  EXPECT_TRUE(a.Focused());
  // The model's focus moves while the window is inactive, so Qt has to take it over when the
  // window comes back.
  b.SetFocus();
  // Cleared after the move, so that the last check covers the return of the window alone, which
  // must not count as leaving a control.
  exits.clear();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  EXPECT_TRUE(WidgetOf(b)->hasFocus()) << "the model's focus, given while the window was away";
  EXPECT_TRUE(b.Focused());
  EXPECT_TRUE(exits.empty());
}

}  // namespace
}  // namespace ulmar
