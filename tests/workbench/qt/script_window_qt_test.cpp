// The script window in Qt: the text typed into the real editor (characters outside the code
// page kept), F9 on the window running it, and a screenshot.
#include <gtest/gtest.h>

#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include "line/line_script_test_support.h"
#include "platform/gui/qt/qt_gui.h"
#include "qt_test_support.h"
#include "workbench/script/script_window.h"

namespace ulmar::test {
namespace {

class ScriptWindowQtTest : public LineScriptTest {
protected:
  ScopedQtGui gui;
};

TEST_F(ScriptWindowQtTest, TypedRunAndWrittenAsAPicture) {
  TCommandLineDlg window;
  window.SetBounds(0, 0, 640, 420);  // whatever the ini file beside the test holds
  window.SetFE(R);
  window.Show();
  auto* editor = qobject_cast<QPlainTextEdit*>(WidgetOf(*window.SyntaxEdit));
  ASSERT_NE(editor, nullptr);
  editor->setFocus();
  editor->setPlainText(QString::fromUtf8(u8"ACTIVEELEMENT.B.NAME\nACTIVEELEMENT.A.NAME // ā"));
  const std::string typed =
      reinterpret_cast<const char*>(u8"ACTIVEELEMENT.B.NAME\r\nACTIVEELEMENT.A.NAME // ā");
  EXPECT_EQ(window.SyntaxEdit->Text(), typed);
  EXPECT_TRUE(window.Modified());
  editor->setPlainText(QString::fromUtf8(u8"ACTIVEELEMENT.B.NAME\nACTIVEELEMENT.A.NAME"));
  QTextCursor cursor = editor->textCursor();
  cursor.setPosition(editor->document()->findBlockByNumber(1).position() + 3);
  editor->setTextCursor(cursor);
  EXPECT_EQ(window.StatusBar->Panels()[0].Text, "2 : 4") << "the caret's line and column";
  QTest::mouseClick(qobject_cast<QPushButton*>(WidgetOf(*window.b_Run)), Qt::LeftButton);
  EXPECT_EQ(window.Results(), std::vector<std::string>{"A"});
  QTest::qWait(20);
  const QImage shot = WidgetOf(window)->grab().toImage();
  EXPECT_FALSE(shot.isNull());
  EXPECT_TRUE(
      shot.save(QString::fromStdString(ScreenshotPath("workbench_script_window.png")), "PNG"));
}

}  // namespace
}  // namespace ulmar::test
