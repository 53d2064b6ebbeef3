// The model explorer and the property editor in Qt: the explorer's tree opened on screen
// fills lazily, and screenshots of both windows.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QTreeWidget>

#include "line/line_script_test_support.h"
#include "platform/gui/qt/qt_gui.h"
#include "qt_test_support.h"
#include "workbench/explorer/explorer.h"
#include "workbench/explorer/property_editor.h"

namespace ulmar::test {
namespace {

class ExplorerWindowsQtTest : public LineScriptTest {
protected:
  ScopedQtGui gui;
};

void Shoot(TForm& form, const char* name) {
  QTest::qWait(20);
  const QImage shot = WidgetOf(form)->grab().toImage();
  EXPECT_FALSE(shot.isNull());
  EXPECT_TRUE(shot.save(QString::fromStdString(ScreenshotPath(name)), "PNG"));
}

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
  editor->Form()->PageControl->SetActivePage(editor->Form()->AscSheet);
  Shoot(*editor->Form(), "workbench_property_editor.png");
}

}  // namespace
}  // namespace ulmar::test
