// The model explorer and the property editor in Qt: the explorer's tree opened on screen
// fills lazily and shows the class models' pictures, the directory chooser's new-directory
// edit hides when the user's focus leaves it, and screenshots of the windows.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QTreeWidget>

#include "line/line_script_test_support.h"
#include "model/register/system_register.h"
#include "model/world/world.h"
#include "platform/canvas/picture_io.h"
#include "platform/files/paths.h"
#include "platform/gui/qt/qt_gui.h"
#include "qt_test_support.h"
#include "support/scratch_dir.h"
#include "workbench/explorer/explorer.h"
#include "workbench/explorer/property_editor.h"
#include "workbench/explorer/select_dir_dialog.h"

namespace ulmar::test {
namespace {

// The Qt gui is a member, so it is there before SetUp runs and until after TearDown, and outlives
// the forms that a test body holds as locals.
class ExplorerWindowsQtTest : public LineScriptTest {
protected:
  ScopedQtGui gui;
};

// Takes the form's picture off its widget and writes it as a PNG under the given name. The short
// wait runs the event loop first, so that pending layout and paint events are handled before the
// grab.
void Shoot(TForm& form, const char* name) {
  QTest::qWait(20);
  const QImage shot = WidgetOf(form)->grab().toImage();
  EXPECT_FALSE(shot.isNull());
  EXPECT_TRUE(shot.save(QString::fromStdString(ScreenshotPath(name)), "PNG"));
}

// The root node gets its children when it is expanded, so the count of 3 is taken only after
// expandItem. The cast gives null if the view is not a QTreeWidget, and the assertions stop the
// test before such a pointer or a missing root is used.
TEST_F(ExplorerWindowsQtTest, TheExplorerAndThePropertyEditorShown) {
  ElementPtr<TExplorer> explorer(New<TExplorer>());
  explorer->SetInput(R);
  explorer->DoIt();
  auto* tree = qobject_cast<QTreeWidget*>(WidgetOf(*explorer->Form()->TreeView));
  ASSERT_NE(tree, nullptr);
  ASSERT_EQ(tree->topLevelItemCount(), 1);
  tree->expandItem(tree->topLevelItem(0));
  EXPECT_EQ(tree->topLevelItem(0)->childCount(), 3);
  Shoot(*explorer->Form(), "workbench_explorer.png");

  ElementPtr<TObjectPropertyEditor> editor(New<TObjectPropertyEditor>());
  A->S = "Smrk ztepilý";
  editor->SetInput(A);
  editor->DoIt();
  // The page is chosen before the grab, since the picture shows just the active sheet.
  editor->Form()->PageControl->SetActivePage(editor->Form()->AscSheet);
  Shoot(*editor->Form(), "workbench_property_editor.png");
}

TEST_F(ExplorerWindowsQtTest, TheTreeShowsThePicturesOfTheClassModels) {
  // A red square in a grey frame, the grey transparent.
  ulmar::testing::ScratchDir dir;
  TBitmap bitmap(16, 16);
  // The frame is three pixels wide: x and y from 3 to 12 are red, which makes 10 * 10 = 100 red
  // pixels, the number counted below.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      bitmap.SetPixelRGB(x, y, x < 3 || y < 3 || x > 12 || y > 12 ? RGB(128, 128, 128) : clRed);
  SaveBmp(bitmap, dir.File("red.bmp"));
  World->GetSysReg()->GetImages()->AddString(FromHostPath(dir.File("red.bmp")));
  TRegisterClassModels* models = World->GetSysReg()->GetClassModels();
  models->SetNewClassName("TTestElem");
  // Both indexes are 0, so the picture just added has to be the first in the list. The selected
  // index is set too, so that a node shows the same picture whether it is selected or not.
  models->GetActualClassModel()->ImageIndex = 0;
  models->GetActualClassModel()->ImageSelectedIndex = 0;

  ElementPtr<TExplorer> explorer(New<TExplorer>());
  explorer->SetInput(R);
  explorer->DoIt();
  auto* tree = qobject_cast<QTreeWidget*>(WidgetOf(*explorer->Form()->TreeView));
  ASSERT_NE(tree, nullptr);
  tree->expandItem(tree->topLevelItem(0));
  ASSERT_EQ(tree->topLevelItem(0)->childCount(), 3);
  QTest::qWait(20);
  const QImage shot = tree->grab().toImage();
  EXPECT_TRUE(shot.save(QString::fromStdString(ScreenshotPath("workbench_explorer_images.png"))));
  for (QTreeWidgetItem* item : {tree->topLevelItem(0), tree->topLevelItem(0)->child(2)}) {
    SCOPED_TRACE(item->text(0).toStdString());
    // visualItemRect answers in the viewport's coordinates while the grab covers the whole tree
    // widget, so the band is moved by the viewport's place in it.
    const QRect band = tree->visualItemRect(item).translated(tree->viewport()->pos());
    int red = 0, grey = 0;
    for (int y = band.top(); y <= band.bottom(); ++y)
      for (int x = band.left(); x <= band.right(); ++x) {
        red += shot.pixelColor(x, y) == QColor(255, 0, 0);
        grey += shot.pixelColor(x, y) == QColor(128, 128, 128);
      }
    // Exactly 100 also proves that the picture is drawn once and unscaled.
    EXPECT_EQ(red, 100) << "the picture's inside beside the node";
    EXPECT_EQ(grey, 0) << "its frame transparent";
  }
}

TEST_F(ExplorerWindowsQtTest, TheNewDirectoryEditHidesWhenTheUsersFocusLeavesIt) {
  Tf_SelectDir form;
  form.Show();
  QWidget* window = WidgetOf(form);
  window->activateWindow();
  // Qt gives the keyboard focus only within an active window; without this wait the focus changes
  // below might not happen.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  ASSERT_TRUE(form.NewDir->UserClick());
  ASSERT_TRUE(form.NewDirPanel->Visible());
  WidgetOf(*form.ed_NewDir)->setFocus(Qt::MouseFocusReason);
  QTest::keyClicks(WidgetOf(*form.ed_NewDir), "Jedle");
  EXPECT_EQ(form.ed_NewDir->Text(), "Jedle");
  EXPECT_TRUE(WidgetOf(*form.NewDirPanel)->isVisible());
  WidgetOf(*form.DirList)->setFocus(Qt::MouseFocusReason);
  EXPECT_TRUE(form.DirList->Focused());
  // The model and the widget are both asked, as either could hide without the other. The typed
  // name is dropped as well.
  EXPECT_FALSE(form.NewDirPanel->Visible());
  EXPECT_FALSE(WidgetOf(*form.NewDirPanel)->isVisible());
  EXPECT_EQ(form.ed_NewDir->Text(), "");
}

}  // namespace
}  // namespace ulmar::test
