// The syntax editor in Qt: columns in cells of the model's character width, the options
// the widget can show, the line numbers' gutter, tab and enter indenting, the widget's typing
// becoming the model's undo steps, the selection and the system's clipboard shared with the
// model, a hidden selection and control characters drawn, and the up-down control's arrows stepping
// the model.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>

#include "platform/application/user_service.h"
#include "platform/gui/qt/qt_gui.h"
#include "platform/gui/syntax_edit.h"
#include "platform/gui/up_down.h"

namespace ulmar {
namespace {

// Both sides of one editor are held here: edit is the model and widget the Qt control that shows
// it. The tests act on one and read the other, so a failure points at the link between the two. If
// the cast in SetUp gives null, the assertion ends the set-up and the test's body does not run.
class QtSyntaxEditTest : public ::testing::Test {
protected:
  void SetUp() override {
    form.SetBounds(0, 0, 300, 200);
    edit = &form.Create<TSyntaxEdit>("Edit");
    edit->SetAlign(TAlign::alClient);
    TFont font = edit->Font();
    // A family of fixed pitch is needed because the columns are checked by measuring ten different
    // letters; in a proportional face they would not all be one cell wide. Asking Qt for the
    // system's own avoids naming a font the machine may lack.
    font.Name = QFontDatabase::systemFont(QFontDatabase::FixedFont).family().toStdString();
    font.SetHeight(-13);
    edit->SetFont(font);
    form.Show();
    widget = dynamic_cast<QPlainTextEdit*>(WidgetOf(*edit));
    ASSERT_NE(widget, nullptr);
  }
  // The members are destroyed in reverse order, so the form goes before the user and the gui it
  // was made under. The two pointers below own nothing.
  ScopedQtGui gui;
  ScopedHeadlessUser user;  // the refusals' boxes, answered
  TForm form;
  TSyntaxEdit* edit = nullptr;
  QPlainTextEdit* widget = nullptr;
};

TEST_F(QtSyntaxEditTest, ColumnsAreCellsOfTheCharacterWidth) {
  // The ten letters must measure 80, 120 and 50 pixels in turn, within one pixel over the whole
  // run. The metrics are built after SetCharWidth because a QFontMetricsF keeps the font it was
  // made from.
  for (int width : {8, 12, 5}) {
    SCOPED_TRACE(width);
    edit->SetCharWidth(width);
    const QFontMetricsF metrics(widget->font());
    EXPECT_NEAR(metrics.horizontalAdvance(QStringLiteral("abcdefghij")),
                edit->TextWidth("abcdefghij"), 1.0);
    // A tab from the line's start is eight cells with the default tab size, so the stops are 64,
    // 96 and 40 pixels apart.
    EXPECT_DOUBLE_EQ(widget->document()->defaultTextOption().tabStopDistance(),
                     edit->TextWidth("\t"));
  }
}

TEST_F(QtSyntaxEditTest, TheOptionsTheWidgetCanShowFollowTheModel) {
  EXPECT_FALSE(widget->overwriteMode());
  EXPECT_FALSE(widget->tabChangesFocus());
  EXPECT_FALSE(widget->isUndoRedoEnabled()) << "the model keeps the steps";
  // One assignment clears two bits and sets a third. The widget's first two flags are the inverse
  // of the model's: overwriteMode is on when eoInserting is off, tabChangesFocus when eoWantTabs
  // is off.
  edit->SetOptions((edit->Options() & ~(eoInserting | eoWantTabs)) | eoShowControlChars);
  EXPECT_TRUE(widget->overwriteMode());
  EXPECT_TRUE(widget->tabChangesFocus());
  EXPECT_TRUE(widget->document()->defaultTextOption().flags() & QTextOption::ShowTabsAndSpaces);
}

TEST_F(QtSyntaxEditTest, TypingInTheWidgetIsUndoneByTheModel) {
  widget->setFocus();
  QTest::keyClicks(widget, "abc");
  EXPECT_EQ(edit->Text(), "abc");
  ASSERT_TRUE(edit->CanUndo());
  EXPECT_EQ(edit->UndoReason(), TUndoReason::crInsert);
  // The three keys make one grouped step, so a single Undo empties the widget and a single Redo
  // brings all of "abc" back.
  ASSERT_TRUE(edit->Undo());
  EXPECT_EQ(widget->toPlainText(), QString());
  ASSERT_TRUE(edit->Redo());
  EXPECT_EQ(widget->toPlainText(), QStringLiteral("abc"));
}

TEST_F(QtSyntaxEditTest, TheSelectionAndTheSystemsClipboardAreTheModels) {
  // Omega is not in Windows-1250, so both the editor and its clipboard must be Unicode here or the
  // copy and the paste would be refused.
  edit->Unicode = true;
  edit->UnicodeClipboard = true;
  widget->setFocus();
  widget->insertPlainText(QString::fromUtf8(u8"žluť\u03A9 kůň"));  // typed
  QTest::keyClick(widget, Qt::Key_Home);
  // Five steps to the right select five characters, which are eight bytes in the model: two each
  // for ž, ť and omega, one each for l and u.
  for (int i = 0; i < 5; ++i) QTest::keyClick(widget, Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(edit->SelText(), reinterpret_cast<const char*>(u8"žluť\u03A9"));
  EXPECT_EQ(edit->SelStart(), 0u);
  QTest::keyClick(widget, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(u8"žluť\u03A9"));
  QTest::keyClick(widget, Qt::Key_End);
  EXPECT_FALSE(edit->HasSelection());
  QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit->Text(), reinterpret_cast<const char*>(u8"žluť\u03A9 kůňžluť\u03A9"));
  EXPECT_EQ(widget->toPlainText(), QString::fromUtf8(u8"žluť\u03A9 kůňžluť\u03A9"));
  EXPECT_EQ(edit->UndoReason(), TUndoReason::crInsert);
  // The widget counts UTF-16 units and the model bytes: 5 + 1 + 3 + 5 gives position 14, while the
  // model's text is 22 bytes long.
  EXPECT_EQ(widget->textCursor().position(), 14) << "the caret after the pasted text";

  // The model's selection is the widget's; cutting it is a deletion the widget shows.
  edit->SetSelection(12, 4);  // "ň" and "ž" in UTF-8 bytes, after "žluťΩ ků"
  // Bytes 12 to 16 of the model are positions 8 to 10 in the widget, so the offsets have to be
  // converted on the way.
  EXPECT_EQ(widget->textCursor().selectedText(), QString::fromUtf8(u8"ňž"));
  QTest::keyClick(widget, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(u8"ňž"));
  EXPECT_EQ(widget->toPlainText(), QString::fromUtf8(u8"žluť\u03A9 kůluť\u03A9"));
  EXPECT_EQ(edit->UndoReason(), TUndoReason::crDelete);
  ASSERT_TRUE(edit->Undo());
  EXPECT_EQ(widget->textCursor().selectedText(), QString::fromUtf8(u8"ňž"));

  // Lines pasted from the system's clipboard end in CR LF in the model.
  QGuiApplication::clipboard()->setText("a\nb");
  EXPECT_TRUE(edit->CanPaste());
  widget->selectAll();
  EXPECT_EQ(edit->SelLength(), edit->Text().size());
  QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit->Text(), "a\r\nb");
  // Blocks are counted from zero, so 1 is the second line, where the pasted "b" stands.
  EXPECT_EQ(widget->textCursor().blockNumber(), 1);
}

TEST_F(QtSyntaxEditTest, TheMouseSelectsInTheModel) {
  edit->SetText("alpha beta\r\ngamma");
  QTextCursor at = widget->textCursor();
  // Position 8 lies inside "beta", which covers 6 to 10; the double click there must take the
  // whole word.
  at.setPosition(8);
  const QPoint word = widget->cursorRect(at).center();
  QTest::mouseDClick(widget->viewport(), Qt::LeftButton, Qt::NoModifier, word);
  EXPECT_EQ(edit->SelText(), "beta");
  at.setPosition(6);
  // The extra pixel moves the click off the boundary and onto the "b", so that position 6 is the
  // nearest one.
  QTest::mouseClick(widget->viewport(), Qt::LeftButton, Qt::NoModifier,
                    widget->cursorRect(at).center() + QPoint(1, 0));
  EXPECT_FALSE(edit->HasSelection());
  EXPECT_EQ(edit->SelStart(), 6u);
  // Qt counts the line end as one position, so "gamma" starts at 11 and 13 is after "ga". In the
  // model the same end is two bytes, CR and LF.
  at.setPosition(13);
  QTest::mouseClick(widget->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                    widget->cursorRect(at).center());
  QString shown = widget->textCursor().selectedText();
  // selectedText gives a line end as U+2029, which has to become CR LF before the text can be
  // compared with the model's.
  shown.replace(QChar(0x2029), QStringLiteral("\r\n"));
  EXPECT_TRUE(shown.startsWith("beta\r\n")) << "shift and a click stretch it over the line end";
  EXPECT_EQ(edit->SelText(), shown.toStdString());
  EXPECT_EQ(edit->CaretLine(), 2);
}

TEST_F(QtSyntaxEditTest, APasteTheCodePageCannotHoldIsRefused) {
  widget->setFocus();
  QTest::keyClicks(widget, "ab");
  // The "x" would fit the code page and only omega does not, yet the paste is refused as a whole:
  // no "x" is left in the text, and the one message names the character.
  QGuiApplication::clipboard()->setText(QString::fromUtf8(u8"x\u03A9"));
  QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(widget->toPlainText(), QStringLiteral("ab"));
  EXPECT_EQ(edit->Text(), "ab");
  ASSERT_EQ(user->Texts().size(), 1u);
  EXPECT_NE(user->Texts()[0].find("U+03A9"), std::string::npos);
  QGuiApplication::clipboard()->setText(QString::fromUtf8(u8"ž"));
  widget->paste();  // as the context menu does
  // The same paste goes through for ž, which is the single byte 9E in Windows-1250.
  EXPECT_EQ(edit->Text(), "ab\x9E");
}

TEST_F(QtSyntaxEditTest, ControlCharactersAreDrawnWhenTheOptionIsOn) {
  edit->SetText("a\tb c\r\nd");
  // The short wait lets pending events, repaints among them, run before the picture is taken.
  const auto shot = [&] {
    QTest::qWait(10);
    return widget->viewport()->grab().toImage();
  };
  const QImage plain = shot();
  edit->SetOptions(edit->Options() | eoShowControlChars);
  EXPECT_TRUE(widget->document()->defaultTextOption().flags() &
              QTextOption::ShowLineAndParagraphSeparators);
  const QImage shown = shot();
  EXPECT_NE(plain, shown) << "tabs, blanks and line ends drawn";
  edit->SetOptions(edit->Options() & ~eoShowControlChars);
  EXPECT_EQ(shot(), plain);
}

TEST_F(QtSyntaxEditTest, AHiddenSelectionIsDrawnOnlyWithTheFocus) {
  // Qt paints with the Inactive colour group while the widget's window is not the active one, so a
  // selection is hidden by changing that group alone.
  const auto inactive = [&](QPalette::ColorRole role) {
    return widget->palette().color(QPalette::Inactive, role);
  };
  EXPECT_NE(inactive(QPalette::Highlight), inactive(QPalette::Base));
  edit->SetOptions(edit->Options() | eoHideSelection);
  // The selection vanishes by taking the colours of ordinary text on the ordinary ground. The
  // Active group must keep a highlight of its own, or the selection would be lost with the focus
  // too.
  EXPECT_EQ(inactive(QPalette::Highlight), inactive(QPalette::Base));
  EXPECT_EQ(inactive(QPalette::HighlightedText), inactive(QPalette::Text));
  EXPECT_NE(widget->palette().color(QPalette::Active, QPalette::Highlight),
            inactive(QPalette::Base));
  edit->SetOptions(edit->Options() & ~eoHideSelection);
  EXPECT_NE(inactive(QPalette::Highlight), inactive(QPalette::Base));
}

TEST_F(QtSyntaxEditTest, LineNumbersStandInAGutterOfTheModelsWidth) {
  edit->SetText("a\r\nb\r\nc");
  ASSERT_TRUE(edit->Has(eoLineNumbers));
  QTest::qWait(10);
  EXPECT_GE(widget->viewport()->x(), edit->GutterWidth);
  // Counts the pixels in the gutter's columns, over the upper half of the widget, that differ from
  // the ground. The ground is sampled just left of the viewport, so the count does not depend on
  // the palette's colours.
  auto inked = [&] {
    const QImage shot = widget->grab().toImage();
    const QColor ground = shot.pixelColor(widget->viewport()->x() - 2, 2);
    int count = 0;
    for (int y = 0; y < shot.height() / 2; ++y)
      for (int x = 0; x < edit->GutterWidth; ++x) count += shot.pixelColor(x, y) != ground;
    return count;
  };
  EXPECT_GT(inked(), 20) << "the numbers drawn";
  edit->SetOptions(edit->Options() & ~eoLineNumbers);
  QTest::qWait(10);
  // With the numbers off the viewport moves back to the left, and only a narrow margin may remain.
  EXPECT_LT(widget->viewport()->x(), 10);
}

TEST_F(QtSyntaxEditTest, TabAndEnterIndentAsTheOptionsSay) {
  widget->setFocus();
  // Each case switches options on and off against the defaults. With a tab size of 8, Tab after
  // "ab" adds six blanks to reach column 8, or one tab character with eoUseTabs. Enter after "  x"
  // repeats the two leading blanks only with eoAutoIndent.
  const struct {
    TSyntaxEditOptions on, off;
    const char* before;
    Qt::Key key;
    const char* after;
  } cases[] = {
      {0, eoUseTabs, "ab", Qt::Key_Tab, "ab      "},
      {eoUseTabs, 0, "ab", Qt::Key_Tab, "ab\t"},
      {eoAutoIndent, 0, "  x", Qt::Key_Return, "  x\r\n  "},
      {0, eoAutoIndent, "  x", Qt::Key_Return, "  x\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.after);
    // Starting from the defaults each time keeps one case's options out of the next.
    edit->SetOptions((TSyntaxEdit::kDefaultOptions | c.on) & ~c.off);
    edit->SetText(c.before);
    // The key acts at the caret, so it is put after the text first.
    widget->moveCursor(QTextCursor::End);
    QTest::keyClick(widget, c.key);
    EXPECT_EQ(edit->Text(), c.after);
  }
}

// The position starts at 4, the bottom of the range. Two clicks on the first arrow make it 6 and
// one on the second makes it 5, which the edit shows. The count is asserted first because the
// arrows are then indexed.
TEST(QtUpDown, TheArrowsStepThePositionShownInTheEdit) {
  ScopedQtGui gui;
  TForm form;
  form.SetBounds(0, 0, 200, 100);
  auto& text = form.Create<TEdit>("Edit2");
  text.SetBounds(4, 4, 40, 22);
  auto& updown = form.Create<TUpDown>("UpDown1");
  updown.SetBounds(44, 4, 16, 22);
  updown.SetRange(4, 32);
  updown.SetAssociate(&text);
  form.Show();
  const QList<QToolButton*> arrows = WidgetOf(updown)->findChildren<QToolButton*>();
  ASSERT_EQ(arrows.size(), 2);
  arrows[0]->click();
  arrows[0]->click();
  EXPECT_EQ(updown.Position(), 6);
  arrows[1]->click();
  EXPECT_EQ(text.Text(), "5");
}

}  // namespace
}  // namespace ulmar
