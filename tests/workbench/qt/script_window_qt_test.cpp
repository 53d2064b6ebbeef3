// The script window in Qt: the text typed into the real editor (characters outside the code
// page kept), F9 on the window running it, a screenshot, and the selection made with the keys
// cut, copied and pasted through the system's clipboard by the window's actions.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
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
  // Lives through SetUp, the test and TearDown, so the windows made in a test body are gone before
  // it.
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
  // Qt separates the lines with LF, the model with CRLF; the text expected from the model differs
  // from the typed one in just that.
  editor->setPlainText(QString::fromUtf8(u8"ACTIVEELEMENT.B.NAME\nACTIVEELEMENT.A.NAME // ā"));
  const std::string typed =
      reinterpret_cast<const char*>(u8"ACTIVEELEMENT.B.NAME\r\nACTIVEELEMENT.A.NAME // ā");
  EXPECT_EQ(window.SyntaxEdit->Text(), typed);
  EXPECT_TRUE(window.Modified());
  // The ā goes before the run, because the window refuses to run a text with a character its code
  // page lacks.
  editor->setPlainText(QString::fromUtf8(u8"ACTIVEELEMENT.B.NAME\nACTIVEELEMENT.A.NAME"));
  QTextCursor cursor = editor->textCursor();
  // Block 1 is the second line, and three characters into it the caret stands at column 4, as the
  // status bar counts both from 1.
  cursor.setPosition(editor->document()->findBlockByNumber(1).position() + 3);
  editor->setTextCursor(cursor);
  EXPECT_EQ(window.StatusBar->Panels()[0].Text, "2 : 4") << "the caret's line and column";
  QTest::mouseClick(qobject_cast<QPushButton*>(WidgetOf(*window.b_Run)), Qt::LeftButton);
  // Two lines are run and the panel holds only the last one's result.
  EXPECT_EQ(window.Results(), std::vector<std::string>{"A"});
  QTest::qWait(20);
  const QImage shot = WidgetOf(window)->grab().toImage();
  EXPECT_FALSE(shot.isNull());
  EXPECT_TRUE(
      shot.save(QString::fromStdString(ScreenshotPath("workbench_script_window.png")), "PNG"));
}

TEST_F(ScriptWindowQtTest, TheKeysCopyAndPasteThroughTheSystemsClipboard) {
  TCommandLineDlg window;
  window.Show();
  auto* editor = qobject_cast<QPlainTextEdit*>(WidgetOf(*window.SyntaxEdit));
  ASSERT_NE(editor, nullptr);
  editor->setFocus();
  // The clipboard belongs to the whole system and may hold text from elsewhere, so it is emptied
  // before the paste action is checked.
  QGuiApplication::clipboard()->clear();
  EXPECT_FALSE(window.EditPasteAction->Enabled());
  QTest::keyClicks(editor, "ACTIVEELEMENT.A.NAME");
  EXPECT_FALSE(window.EditCopyAction->Enabled());
  // Five steps to the left with Shift select the five characters of ".NAME" from the end of the
  // line.
  for (int i = 0; i < 5; ++i) QTest::keyClick(editor, Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(window.SyntaxEdit->SelText(), ".NAME");
  EXPECT_TRUE(window.EditCopyAction->Enabled()) << "the model hears the widget's selection";
  QTest::keyClick(editor, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral(".NAME"));
  EXPECT_EQ(editor->toPlainText(), QStringLiteral("ACTIVEELEMENT.A"));
  EXPECT_EQ(window.EditUndoAction->Hint(), "Undo text deletion");
  EXPECT_TRUE(window.EditPasteAction->Enabled()) << "the system's clipboard holds text";
  QTest::keyClick(editor, Qt::Key_Home);
  // ACTIVEELEMENT has 13 letters, so 13 steps from the line's start select the word without the
  // dot.
  for (int i = 0; i < 13; ++i) QTest::keyClick(editor, Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("ACTIVEELEMENT"));
  // End without Shift drops the selection; otherwise Return would replace the copied word with a
  // line break.
  QTest::keyClick(editor, Qt::Key_End);
  QTest::keyClick(editor, Qt::Key_Return);
  QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
  QTest::keyClicks(editor, ".B.NAME");
  EXPECT_EQ(window.SyntaxEdit->Text(), "ACTIVEELEMENT.A\r\nACTIVEELEMENT.B.NAME");
  EXPECT_EQ(editor->toPlainText(), QStringLiteral("ACTIVEELEMENT.A\nACTIVEELEMENT.B.NAME"));
  // The second line is 13 + 7 = 20 characters long, so the caret behind it is at column 21.
  EXPECT_EQ(window.StatusBar->Panels()[0].Text, "2 : 21");
  QGuiApplication::clipboard()->clear();
  // No key or action of the window made this change; the action has to follow the clipboard's own
  // signal.
  EXPECT_FALSE(window.EditPasteAction->Enabled()) << "another program's change is heard";
}

}  // namespace
}  // namespace ulmar::test
