/*
 * Runs the form models against real Qt widgets and checks both directions: what the model sets is
 * read back from the widget, and input sent to the widget is read back from the model. WidgetOf
 * leads from a control to its Qt peer. Blocking calls such as ShowModal and Ask are played by zero
 * timers queued beforehand, which fire inside the event loop those calls run. Two tests free a
 * form from within its own event handler, and the canvas test goes through a written picture file.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <string>
#include <utility>
#include <vector>

#include "platform/application/user_service.h"
#include "platform/canvas/canvas.h"
#include "platform/gui/actions.h"
#include "platform/gui/grids.h"
#include "platform/gui/menus.h"
#include "platform/gui/pages.h"
#include "platform/gui/paint_box.h"
#include "platform/gui/qt/qt_gui.h"
#include "platform/gui/qt/qt_keys.h"
#include "platform/gui/views.h"
#include "qt_test_support.h"

namespace ulmar {
namespace {

// Gives null when the widget is of another class, so EXPECT_TRUE on the result checks the kind of
// the peer as well as its presence.
template <class W>
W* As(TControl& control) {
  return dynamic_cast<W*>(WidgetOf(control));
}

class QtBackendTest : public ::testing::Test {
protected:
  // Declared before the form, so that the backend is there when the form is made and still there
  // when it is destroyed.
  ScopedQtGui gui;
  TForm form;
};

TEST_F(QtBackendTest, EveryControlKindGetsAWidgetWhereTheModelPlacesIt) {
  form.SetCaption("Všechny prvky");
  form.SetBounds(10, 10, 640, 480);
  auto& label = form.Create<TLabel>("Label");
  label.SetCaption("Popis:");
  auto& button = form.Create<TButton>("Button");
  button.SetBounds(100, 8, 75, 25);
  auto& edit = form.Create<TEdit>("Edit");
  auto& memo = form.Create<TMemo>("Memo");
  auto& check = form.Create<TCheckBox>("Check");
  auto& group = form.Create<TGroupBox>("Group");
  auto& radio = group.Create<TRadioButton>("Radio");
  auto& radios = form.Create<TRadioGroup>("Radios");
  radios.SetItems({"a", "b"});
  auto& combo = form.Create<TComboBox>("Combo");
  auto& list = form.Create<TListBox>("List");
  auto& grid = form.Create<TStringGrid>("Grid");
  auto& header = form.Create<THeaderControl>("Header");
  header.AddSection("Property", 200);
  auto& tree = form.Create<TTreeView>("Tree");
  tree.AddChild(nullptr, "World");
  auto& view = form.Create<TListView>("View");
  auto& pages = form.Create<TPageControl>("Pages");
  auto& sheet = pages.Create<TTabSheet>("Sheet");
  auto& on_sheet = sheet.Create<TButton>("OnSheet");
  on_sheet.SetBounds(5, 5, 60, 20);
  auto& status = form.Create<TStatusBar>("Status");
  status.AddPanel("ready", 100);
  auto& paint = form.Create<TPaintBox>("Paint");
  form.Show();

  EXPECT_TRUE(As<QMainWindow>(form));
  EXPECT_EQ(WidgetOf(form)->windowTitle(), QString::fromUtf8(u8"Všechny prvky"));
  EXPECT_EQ(As<QLabel>(label)->text(), "Popis:");
  EXPECT_TRUE(As<QPushButton>(button));
  EXPECT_EQ(WidgetOf(button)->geometry(), QRect(100, 8, 75, 25));
  EXPECT_TRUE(As<QLineEdit>(edit));
  EXPECT_TRUE(As<QPlainTextEdit>(memo));
  EXPECT_TRUE(As<QCheckBox>(check));
  EXPECT_TRUE(As<QGroupBox>(group));
  EXPECT_EQ(WidgetOf(radio)->parentWidget(), WidgetOf(group));
  EXPECT_TRUE(As<QRadioButton>(radio));
  // The two items of the group became two radio buttons within its box.
  EXPECT_EQ(As<QGroupBox>(radios)->findChildren<QRadioButton*>().size(), 2);
  EXPECT_TRUE(As<QComboBox>(combo));
  EXPECT_TRUE(As<QListWidget>(list));
  EXPECT_TRUE(As<QTableWidget>(grid));
  EXPECT_EQ(As<QHeaderView>(header)->sectionSize(0), 200);
  EXPECT_EQ(As<QTreeWidget>(tree)->topLevelItemCount(), 1);
  EXPECT_TRUE(As<QTreeWidget>(view));
  // Geometry in Qt is relative to the parent widget, so the button keeps the bounds it was given
  // on its sheet.
  EXPECT_EQ(WidgetOf(on_sheet)->geometry(), QRect(5, 5, 60, 20));
  // The sheet starts below the strip of tabs, whose height the model fixes.
  EXPECT_EQ(WidgetOf(sheet)->geometry().top(), TPageControl::kTabHeight);
  // QRect::bottom is the last row inside the rectangle: a bar ending with a client area 480 high
  // has its bottom at 479.
  EXPECT_EQ(WidgetOf(status)->geometry().bottom(), 479);
  EXPECT_TRUE(WidgetOf(paint));
  // The bounds of the form give the size of its client area, without counting the window's frame.
  EXPECT_EQ(ClientWidget(form)->size(), QSize(640, 480));

  // A control made after the window shows gets its widget too.
  auto& late = form.Create<TButton>("Late");
  // The caption is set after the widget was made, so it has to arrive as a change and not as part
  // of the first build.
  late.SetCaption("Later");
  EXPECT_EQ(As<QPushButton>(late)->text(), "Later");
}

TEST_F(QtBackendTest, InputThroughQtReachesTheModelsHandlers) {
  auto& button = form.Create<TButton>("Button");
  auto& check = form.Create<TCheckBox>("Check");
  check.SetTop(40);
  check.SetCaption("Check");
  auto& edit = form.Create<TEdit>("Edit");
  edit.SetTop(70);
  int clicks = 0;
  button.OnClick = [&](TComponent&) { ++clicks; };
  form.Show();
  // QTest sends the event straight to the widget, so the position of the pointer on the screen
  // plays no part.
  QTest::mouseClick(As<QPushButton>(button), Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
  // The point lies near the left edge, by the box and its caption; a check box ignores clicks
  // beyond them, and the middle of a wide control may be there.
  QTest::mouseClick(As<QCheckBox>(check), Qt::LeftButton, {}, QPoint(6, 8));
  EXPECT_TRUE(check.Checked());
  QTest::keyClicks(As<QLineEdit>(edit), "abc");
  EXPECT_EQ(edit.Text(), "abc");
  button.SetEnabled(false);
  // Qt drops mouse input to a disabled widget, so the count stays at the 1 reached above.
  QTest::mouseClick(As<QPushButton>(button), Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
}

TEST_F(QtBackendTest, StateChangesInTheModelShowInTheWidgets) {
  auto& edit = form.Create<TEdit>("Edit");
  auto& combo = form.Create<TComboBox>("Combo");
  auto& grid = form.Create<TStringGrid>("Grid");
  auto& box = form.Create<TCheckBox>("Box");
  form.Show();
  edit.SetText("Žluťoučký kůň");
  EXPECT_EQ(As<QLineEdit>(edit)->text(), QString::fromUtf8(u8"Žluťoučký kůň"));
  combo.AddHistory("first");
  // The latest history entry goes to the top: "second" lands at 0 and moves "first" down to 1.
  combo.AddHistory("second");
  EXPECT_EQ(As<QComboBox>(combo)->count(), 2);
  EXPECT_EQ(As<QComboBox>(combo)->itemText(0), "second");
  // SetCell takes the column first and Qt's item takes the row first, so cell (2, 1) of the model
  // is item (1, 2) of the table.
  grid.SetCell(2, 1, "cell");
  EXPECT_EQ(As<QTableWidget>(grid)->item(1, 2)->text(), "cell");
  box.SetChecked(true);
  EXPECT_TRUE(As<QCheckBox>(box)->isChecked());
  box.SetVisible(false);
  // Asks whether the box would show if the client area did, so the answer rests on its own hidden
  // state and not on that of the window.
  EXPECT_FALSE(WidgetOf(box)->isVisibleTo(ClientWidget(form)));
  form.SetCaption("New caption");
  EXPECT_EQ(WidgetOf(form)->windowTitle(), "New caption");
}

TEST_F(QtBackendTest, TheUsersResizeAndCloseBoxGoThroughTheModel) {
  form.SetBounds(0, 0, 300, 200);
  auto& right = form.Create<TButton>("Right");
  right.SetBounds(200, 10, 75, 25);
  // Anchored to the right but not to the left, the button moves with the right edge and keeps its
  // width.
  right.SetAnchors(akTop | akRight);
  bool may_close = false;
  // The handler reads may_close by reference, so the same form can refuse the first close and
  // accept the second.
  form.OnCloseQuery = [&](TComponent&, bool& can) { can = may_close; };
  form.Show();
  WidgetOf(form)->resize(400, 250);
  // Lets pending resize events arrive before the model is asked for its size.
  QApplication::processEvents();
  EXPECT_EQ(form.Width(), 400);
  EXPECT_EQ(form.Height(), 250);
  // The form grew from 300 to 400, so the left edge moves by the same 100, from 200 to 300.
  EXPECT_EQ(WidgetOf(right)->geometry().left(), 300);
  WidgetOf(form)->close();
  // A refused close must leave both sides as they were: a hidden window over a model that still
  // counts as visible would be out of step.
  EXPECT_TRUE(form.Visible());
  EXPECT_TRUE(WidgetOf(form)->isVisible());
  may_close = true;
  WidgetOf(form)->close();
  EXPECT_FALSE(form.Visible());
  EXPECT_FALSE(WidgetOf(form)->isVisible());
}

TEST_F(QtBackendTest, KeysNoWidgetTakesReachTheFormsShortcutsAndButtons) {
  auto& edit = form.Create<TEdit>("Edit");
  auto& ok = form.Create<TButton>("OK");
  ok.SetTop(40);
  ok.SetDefault(true);
  ok.ModalResult = mrOk;
  auto& list = form.Create<TActionList>("Actions");
  TAction& find = list.Add("Find", "Find");
  find.SetShortCut(TextToShortCut("Ctrl+F"));
  int finds = 0;
  find.OnExecute = [&](TComponent&) { ++finds; };
  // The shortcuts of the list are looked up by the form, so the list has to be added to it before
  // the key arrives.
  form.AddActionList(&list);
  // Queued before ShowModal, which returns only when the form closes; the keys are played inside
  // its loop.
  QTimer::singleShot(0, [&] {
    // Both keys go to the line edit, which has no use for them: Ctrl+F travels on to the action's
    // shortcut and Return to the default button, whose ModalResult ends the run.
    QTest::keyClick(As<QLineEdit>(edit), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClick(As<QLineEdit>(edit), Qt::Key_Return);
  });
  EXPECT_EQ(form.ShowModal(), mrOk);
  EXPECT_EQ(finds, 1);
}

TEST(QtBackendLifetime, AHandlerMayFreeTheFormWhoseButtonWasClicked) {
  ScopedQtGui gui;
  auto* form = new TForm;
  auto& close = form->Create<TButton>("Close");
  close.SetCaption("Close");
  // The pointer is cleared before the delete begins, so nothing the handler captured is needed
  // once the button and its form are going, and the test can see that the handler ran.
  close.OnClick = [&form](TComponent&) { delete std::exchange(form, nullptr); };
  form->Show();
  // A QPointer turns null when its object is destroyed, so the end of the window can be seen
  // without touching freed memory.
  QPointer<QWidget> window = WidgetOf(*form);
  QTest::mouseClick(As<QPushButton>(close), Qt::LeftButton);
  EXPECT_EQ(form, nullptr);
  // No event loop runs here, so deletions put off with deleteLater are carried out by hand; after
  // them the window must be gone.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
}

TEST(QtBackendLifetime, AHandlerMayFreeTheFormFromAGridsDoubleClick) {
  ScopedQtGui gui;
  auto* form = new TForm;
  auto& grid = form->Create<TStringGrid>("Grid");
  grid.OnDblClick = [&form](TComponent&) { delete std::exchange(form, nullptr); };
  form->Show();
  auto* table = As<QTableWidget>(grid);
  // visualItemRect is given in the coordinates of the viewport, which is why the mouse events
  // below go to the viewport and not to the table.
  const QPoint at = table->visualItemRect(table->item(1, 1)).center();
  QTest::mousePress(table->viewport(), Qt::LeftButton, {}, at);
  // The handler frees the form while Qt is still delivering this event to the table, so the
  // delivery has to end without going back to the form or the grid.
  QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(form, nullptr);
  // Carries out any deferred deletion while the GUI still exists.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(QtKeys, QtKeysMapToThePlatformsVirtualKeys) {
  // Letters and digits map to their character codes and the function keys run on from VK_F1, so
  // F12 is VK_F1 + 11. Both Enter keys share VK_RETURN, and a key without a counterpart, here the
  // menu key, gives 0.
  const std::vector<std::pair<int, uint16_t>> cases = {
      {Qt::Key_A, 'A'},
      {Qt::Key_7, '7'},
      {Qt::Key_F1, VK_F1},
      {Qt::Key_F12, VK_F1 + 11},
      {Qt::Key_Enter, VK_RETURN},
      {Qt::Key_Return, VK_RETURN},
      {Qt::Key_Escape, VK_ESCAPE},
      {Qt::Key_Delete, VK_DELETE},
      {Qt::Key_Down, VK_DOWN},
      {Qt::Key_Space, VK_SPACE},
      {Qt::Key_Menu, 0},
  };
  for (const auto& [qt, vk] : cases) EXPECT_EQ(VirtualKey(qt), vk) << qt;
  // Modifiers are translated as a set, so two held together give both flags.
  EXPECT_EQ(ShiftState(Qt::ShiftModifier | Qt::ControlModifier), TShiftState(ssShift | ssCtrl));
}

TEST_F(QtBackendTest, AModalFormRunsInQtUntilAButtonGivesItsResult) {
  auto& ok = form.Create<TButton>("OK");
  ok.ModalResult = mrOk;
  QTimer::singleShot(0, [&] { QTest::mouseClick(As<QPushButton>(ok), Qt::LeftButton); });
  EXPECT_EQ(form.ShowModal(), mrOk);
  EXPECT_FALSE(WidgetOf(form)->isVisible());
  // The same form is shown a second time, so the result of the first run must not end this one;
  // closing the window counts as cancelling.
  QTimer::singleShot(0, [&] { WidgetOf(form)->close(); });
  EXPECT_EQ(form.ShowModal(), mrCancel);
  // The close box of a modal window whose close query refuses keeps the window and its run.
  int queries = 0;
  // The first query gives 1 > 1, a refusal, and the second 2 > 1, an agreement.
  form.OnCloseQuery = [&](TComponent&, bool& can) { can = ++queries > 1; };
  // The inner timer is set after the first close has been refused and fires in the same modal run,
  // which proves that the run goes on. Its own close is the one that ends it.
  QTimer::singleShot(0, [&] {
    WidgetOf(form)->close();
    QTimer::singleShot(0, [&] {
      EXPECT_TRUE(WidgetOf(form)->isVisible());
      EXPECT_EQ(form.ModalResult(), mrNone);
      WidgetOf(form)->close();
    });
  });
  EXPECT_EQ(form.ShowModal(), mrCancel);
  EXPECT_EQ(queries, 2);
}

TEST_F(QtBackendTest, TheMainMenuShowsAsTheMenuBarAndRunsTheChosenItem) {
  auto& menu = form.Create<TMainMenu>("Menu");
  TMenuItem& file = menu.Items().Add("File", "&File");
  TMenuItem& open = file.Add("Open", "&Open");
  int opened = 0;
  open.OnClick = [&](TComponent&) { ++opened; };
  form.SetMenu(&menu);
  form.Show();
  auto* window = As<QMainWindow>(form);
  // An item at the top level becomes a menu of the bar, and its sub-items become the actions of
  // that menu.
  ASSERT_EQ(window->menuBar()->actions().size(), 1);
  QMenu* shown = window->menuBar()->actions()[0]->menu();
  ASSERT_TRUE(shown);
  ASSERT_EQ(shown->actions().size(), 1);
  // Triggering the action stands for the user's choice and has to end in the OnClick of the
  // model's item.
  shown->actions()[0]->trigger();
  EXPECT_EQ(opened, 1);
  file.Add("Save", "&Save");  // a change of the menu shows at once
  // The menu is looked up from the bar again, so the check holds even if the change built a new
  // one in place of the menu held in "shown".
  EXPECT_EQ(window->menuBar()->actions()[0]->menu()->actions().size(), 2);
  open.SetEnabled(false);
  EXPECT_FALSE(window->menuBar()->actions()[0]->menu()->actions()[0]->isEnabled());
}

TEST_F(QtBackendTest, MessageBoxesAreQtBoxesAndGiveTheButtonPressed) {
  // Ask blocks until it is answered, so the press is queued first and finds the box as the active
  // modal widget.
  QTimer::singleShot(0, [] {
    auto* box = dynamic_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text(), QString::fromUtf8(u8"Smazat vrstvu?"));
    box->button(QMessageBox::No)->click();
  });
  EXPECT_EQ(Ask("Smazat vrstvu?", MessageButtons::YesNoCancel), DialogAnswer::No);
}

TEST_F(QtBackendTest, EveryMouseMoveOverAPictureReachesTheModel) {
  form.SetBounds(40, 30, 300, 200);
  auto& image = form.Create<TImage>("Image");
  image.SetBounds(10, 20, 200, 150);
  std::vector<std::pair<int, int>> moves;
  image.OnMouseMove = [&](TComponent&, TShiftState, int x, int y) { moves.emplace_back(x, y); };
  form.Show();
  // The point is in the coordinates of the picture's widget, and the handler is expected to get
  // the same pair.
  QTest::mouseMove(WidgetOf(image), QPoint(30, 40));
  ASSERT_FALSE(moves.empty()) << "a move without a button reaches the model";
  // Qt may deliver more than one move, so the last one is compared.
  EXPECT_EQ(moves.back(), (std::pair{30, 40}));
  // The cursor position is kept in screen coordinates, so the client point has to be converted
  // before the two compare.
  EXPECT_EQ(MouseCursorPos(), image.ClientToScreen({30, 40}));
}

TEST_F(QtBackendTest, ACanvasControlShowsWhatWasDrawnAndIsWrittenAsAPicture) {
  form.SetCaption("Canvas");
  form.SetBounds(0, 0, 200, 120);
  TPaintBox& surface = form.Surface();
  surface.OnPaint = [](TComponent& sender) {
    TCanvas& canvas = static_cast<TPaintBox&>(sender).Canvas();
    canvas.Brush().Color = clWhite;
    canvas.FillRect({0, 0, 200, 120});
    // Brush and pen keep their values until changed, so each colour has to be set before the shape
    // it fills.
    canvas.Brush().Color = RGB(0, 128, 0);
    canvas.Pen().Color = clBlack;
    const TPoint ring[] = {{20, 100}, {100, 10}, {180, 100}};
    canvas.Polygon(ring);
    canvas.Brush().Color = RGB(255, 0, 0);
    // The square does not meet the triangle: at row 25 the triangle's left side is near column 87,
    // well past the square's end at 40.
    canvas.Rectangle(10, 10, 40, 40);
  };
  form.Show();
  // Paints the surface before the grab, so that the picture is taken of the finished drawing.
  surface.Repaint();
  const QImage shot = WidgetOf(surface)->grab().toImage();
  const std::string path = ScreenshotPath("canvas_control.png");
  ASSERT_TRUE(shot.save(QString::fromStdString(path), "PNG"));
  // The colours are read from the file just written, so the checks cover the saving as well as the
  // drawing.
  const QImage back(QString::fromStdString(path));
  ASSERT_EQ(back.size(), QSize(200, 120));
  // At row 80 the triangle runs from about column 38 to 162, so column 100 is well inside its
  // green. The other two points lie in the red square and on the white ground; all three keep
  // clear of the black outlines.
  EXPECT_EQ(back.pixelColor(100, 80), QColor(0, 128, 0));
  EXPECT_EQ(back.pixelColor(25, 25), QColor(255, 0, 0));
  EXPECT_EQ(back.pixelColor(190, 10), QColor(255, 255, 255));
}

}  // namespace
}  // namespace ulmar
