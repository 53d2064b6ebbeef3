// Peers of the syntax editor and of the up-down control. The editor's undo is the model's,
// so the widget keeps none of its own; its columns are cells of the model's character
// width, the font's letter spacing making up the difference to the font's own advance; the
// line numbers stand in a gutter of the model's width, and the tab and enter keys indent as
// the options say. The selection is the model's too, and cutting, copying and pasting go
// through the form's actions (the editor's own when the form has none for the key), so the
// model's rules for the clipboard hold.
#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPalette>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextOption>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "platform/gui/forms.h"
#include "platform/gui/qt/memo_peer.h"
#include "platform/gui/qt/qt_keys.h"
#include "platform/gui/qt/qt_text.h"
#include "platform/gui/syntax_edit.h"
#include "platform/gui/up_down.h"

namespace ulmar {
namespace {

// Positions in the widget's text (UTF-16, LF line ends) and in the model's (UTF-8 or
// Windows-1250 bytes, CR LF line ends).
int WidgetPosition(const std::string& text, size_t offset, bool unicode) {
  // Counts the UTF-16 units before the byte offset. In "a\r\nb", offset 3 gives 2, as the CR has
  // no counterpart in the widget.
  int units = 0;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // A UTF-8 continuation byte belongs to a character already counted at its lead byte.
    if (text[i] == '\r' || (unicode && (byte & 0xC0) == 0x80)) continue;
    // A lead byte of 0xF0 or more starts a four-byte character, which UTF-16 holds as a surrogate
    // pair. In the one-byte code page each byte is one unit.
    units += unicode && byte >= 0xF0 ? 2 : 1;
  }
  return units;
}

// The inverse of WidgetPosition: position 2 in "a\r\nb" gives offset 3, and position 1 gives
// offset 1, before the CR. A position past the end gives the length of the text.
size_t ModelOffset(const std::string& text, int position, bool unicode) {
  size_t i = 0;
  for (int units = 0; i < text.size() && units < position;) {
    const auto byte = static_cast<unsigned char>(text[i++]);
    if (byte == '\r') continue;
    units += unicode && byte >= 0xF0 ? 2 : 1;
    if (unicode)
      while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
  }
  return i;
}

class SyntaxEditWidget : public QPlainTextEdit {
public:
  SyntaxEditWidget(TSyntaxEdit& edit, QWidget* parent)
      : QPlainTextEdit(parent), edit_(edit), life_(edit.LifeToken()), gutter_(new Gutter(*this)) {
    // The gutter is a separate widget and must follow the text: it scrolls by the same distance,
    // or repaints the same strip when nothing scrolled.
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
      if (dy)
        gutter_->scroll(0, dy);
      else
        gutter_->update(0, rect.y(), gutter_->width(), rect.height());
    });
  }
  // The gutter's width (0: none) and font.
  void SetGutter(int width, const QFont& font) {
    // Sync calls this at each change of the model, so equal values must not cause a new layout.
    if (width == gutter_width_ && font == gutter_->font()) return;
    gutter_width_ = width;
    gutter_->setFont(font);
    gutter_->setVisible(width > 0);
    // Moves the text to the right, which frees the strip that the gutter covers.
    setViewportMargins(width, 0, 0, 0);
    PlaceGutter();
  }
  QWidget* GutterWidget() const { return gutter_; }

protected:
  void resizeEvent(QResizeEvent* event) override {
    QPlainTextEdit::resizeEvent(event);
    PlaceGutter();
  }
  void keyPressEvent(QKeyEvent* event) override {
    // The widget can outlive its control. Once the token has expired, the control must not be
    // touched and keys get Qt's plain handling.
    TSyntaxEdit* edit = life_.expired() ? nullptr : &edit_;
    if (edit && ClipboardKey(*edit, *event)) return;
    const bool plain = event->modifiers() == Qt::NoModifier;
    if (edit && !isReadOnly() && plain && event->key() == Qt::Key_Tab && edit->Has(eoWantTabs) &&
        !edit->Has(eoUseTabs)) {
      // Blanks up to the next tab stop.
      const QTextCursor cursor = textCursor();
      const QString text = cursor.block().text().left(cursor.positionInBlock());
      // Columns takes text in the model's own encoding, so the conversion depends on Unicode.
      const std::string before = edit->Unicode ? text.toStdString() : FromQt(text);
      const int column = edit->Columns(before);
      // With a tab size of 4 and 6 columns before the cursor, 4 - 6 % 4 = 2 blanks lead to column
      // 8. Exactly on a stop, a full 4 are inserted.
      insertPlainText(QString(edit->TabSize() - column % edit->TabSize(), QChar(' ')));
      return;
    }
    if (edit && !isReadOnly() && plain &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        edit->Has(eoAutoIndent)) {
      // The new line starts where the text of the line before does.
      const QString line = textCursor().block().text();
      // Blanks and tabs are copied as they are, so the new line keeps the same mixture.
      qsizetype indent = 0;
      while (indent < line.size() && (line[indent] == ' ' || line[indent] == '\t')) ++indent;
      insertPlainText("\n" + line.left(indent));
      return;
    }
    QPlainTextEdit::keyPressEvent(event);
  }

  // Pasting from the context menu or with Shift+Insert.
  void insertFromMimeData(const QMimeData* source) override {
    // Comparing the pointers tells a paste from other sources such as a drop. A paste goes through
    // the model, and the rest is left to Qt.
    if (!life_.expired() && source == QGuiApplication::clipboard()->mimeData())
      edit_.PasteFromClipboard();
    else
      QPlainTextEdit::insertFromMimeData(source);
  }

private:
  // Cut, copy and paste: the form's actions for the key, else the editor's own.
  static bool ClipboardKey(TSyntaxEdit& edit, QKeyEvent& event) {
    const bool cut = event.matches(QKeySequence::Cut), copy = event.matches(QKeySequence::Copy),
               paste = event.matches(QKeySequence::Paste);
    if (!cut && !copy && !paste) return false;
    TForm* form = edit.ParentForm();
    const uint16_t key = VirtualKey(event.key());
    // The form has the first say; true means that it handled the key, and the editor must not act
    // a second time.
    if (form && key && form->UserKeyDown(key, ShiftState(event.modifiers()))) return true;
    if (cut)
      edit.CutToClipboard();
    else if (copy)
      edit.CopyToClipboard();
    else
      edit.PasteFromClipboard();
    // Reports the key as handled in each of the three cases, so Qt's own clipboard code does not
    // run as well.
    return true;
  }

  // Passes its painting to the editor, because the block geometry is available only through
  // protected members of QPlainTextEdit. It stays hidden until SetGutter gives it a width.
  class Gutter : public QWidget {
  public:
    explicit Gutter(SyntaxEditWidget& owner) : QWidget(&owner), owner_(owner) { hide(); }

  protected:
    void paintEvent(QPaintEvent* event) override { owner_.PaintGutter(*event); }

  private:
    SyntaxEditWidget& owner_;
  };

  void PlaceGutter() {
    const QRect area = contentsRect();
    gutter_->setGeometry(area.left(), area.top(), gutter_width_, area.height());
  }
  void PaintGutter(const QPaintEvent& event) {
    QPainter painter(gutter_);
    painter.fillRect(event.rect(), palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    const int height = gutter_->fontMetrics().height();
    QTextBlock block = firstVisibleBlock();
    // Moves the block from document to viewport coordinates. The top margin is 0, so the same y
    // holds in the gutter.
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    // Walks the blocks downwards and stops below the area to repaint, so the cost depends on what
    // is visible and not on the length of the text.
    while (block.isValid() && top <= event.rect().bottom()) {
      const int bottom = top + qRound(blockBoundingRect(block).height());
      // The number stands at the block's first row, 4 pixels from the gutter's right edge. Block
      // numbers count from 0, line numbers from 1.
      if (block.isVisible() && bottom >= event.rect().top())
        painter.drawText(0, top, gutter_width_ - 4, height, Qt::AlignRight,
                         QString::number(block.blockNumber() + 1));
      block = block.next();
      top = bottom;
    }
  }

  TSyntaxEdit& edit_;
  // Watches the control's life without prolonging it.
  std::weak_ptr<const void> life_;
  Gutter* gutter_;
  int gutter_width_ = 0;
};

class SyntaxEditPeer : public MemoPeer {
public:
  SyntaxEditPeer(TSyntaxEdit& edit, SyntaxEditWidget* widget)
      : MemoPeer(edit, widget), e(edit), editor_(widget) {
    widget->setUndoRedoEnabled(false);
    const auto selected = [this] {
      // Sync moves the cursor too, which emits the same signals. Without this test the widget's
      // intermediate positions would overwrite the model's selection.
      if (Syncing()) return;
      const QTextCursor cursor = w->textCursor();
      // The anchor goes first and the moving end second, so the direction of the selection is
      // passed on.
      e.UserSetSelection(ModelOffset(e.Text(), cursor.anchor(), e.Unicode),
                         ModelOffset(e.Text(), cursor.position(), e.Unicode));
    };
    QObject::connect(widget, &QPlainTextEdit::selectionChanged, selected);
    // A cursor that moves without selecting changes the position alone, so both signals are
    // needed.
    QObject::connect(widget, &QPlainTextEdit::cursorPositionChanged, selected);
  }
  void Sync() override {
    // The text must be in the widget before positions in it are set below.
    MemoPeer::Sync();
    const std::string& text = e.Text();
    const int start = WidgetPosition(text, e.SelStart(), e.Unicode),
              end = WidgetPosition(text, e.SelStart() + e.SelLength(), e.Unicode);
    QTextCursor cursor = w->textCursor();
    // Only the two ends are compared, so a selection the user drew backwards is left as it is when
    // it matches.
    if (cursor.selectionStart() != start || cursor.selectionEnd() != end) {
      // The character count includes the final paragraph separator, so the last valid position is
      // one less.
      const int last = int(w->document()->characterCount()) - 1;
      const bool back = cursor.position() < cursor.anchor();
      // The first call sets the anchor and the second moves the other end away from it, which
      // keeps a backward selection backward.
      cursor.setPosition(std::min(back ? end : start, last));
      cursor.setPosition(std::min(back ? start : end, last), QTextCursor::KeepAnchor);
      w->setTextCursor(cursor);
    }
    editor_->SetGutter(e.Has(eoLineNumbers) ? e.GutterWidth : 0, ToQtFont(e.GutterFont));
    w->setOverwriteMode(!e.Has(eoInserting));
    w->setTabChangesFocus(!e.Has(eoWantTabs));
    if (e.ReadOnly)
      w->setTextInteractionFlags(e.Has(eoShowCursorWhileReadOnly)
                                     ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                     : Qt::TextSelectableByMouse);
    QFont font = w->font();
    // Spacing left from an earlier Sync would count in the measurement, so it is cleared first. If
    // M is 7.2 wide and a cell is 8, each character gets 0.8 more.
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    const qreal natural = QFontMetricsF(font).horizontalAdvance(QChar('M'));
    font.setLetterSpacing(QFont::AbsoluteSpacing, e.CharWidth() - natural);
    // Setting a font lays the text out again, so an equal one is not set.
    if (!(font == w->font())) w->setFont(font);
    // A hidden selection is drawn only while the editor has the focus.
    QPalette colors = QApplication::palette(w);
    if (e.Has(eoHideSelection)) {
      colors.setColor(QPalette::Inactive, QPalette::Highlight,
                      colors.color(QPalette::Inactive, QPalette::Base));
      colors.setColor(QPalette::Inactive, QPalette::HighlightedText,
                      colors.color(QPalette::Inactive, QPalette::Text));
    }
    if (colors != w->palette()) w->setPalette(colors);
    QTextOption option = w->document()->defaultTextOption();
    QTextOption::Flags flags = option.flags();
    flags.setFlag(QTextOption::ShowTabsAndSpaces, e.Has(eoShowControlChars));
    flags.setFlag(QTextOption::ShowLineAndParagraphSeparators, e.Has(eoShowControlChars));
    option.setFlags(flags);
    // Converts cells to pixels: 4 columns of 8 pixels put the stops 32 apart.
    option.setTabStopDistance(qreal(e.TabSize() * e.CharWidth()));
    w->document()->setDefaultTextOption(option);
  }

protected:
  // The offsets are measured in the new text and not in the model's, which still holds the old
  // one, because the widget's cursor already stands in the new text.
  bool UserSetText(const std::string& crlf) override {
    const QTextCursor cursor = w->textCursor();
    return e.UserEdit(crlf, ModelOffset(crlf, cursor.anchor(), e.Unicode),
                      ModelOffset(crlf, cursor.position(), e.Unicode));
  }

private:
  TSyntaxEdit& e;
  SyntaxEditWidget* editor_;
};

class UpDownPeer : public KindPeer<TUpDown, QWidget> {
public:
  UpDownPeer(TUpDown& updown, QWidget* widget) : KindPeer(updown, widget) {
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const bool up : {true, false}) {
      auto* arrow = new QToolButton(widget);
      arrow->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
      arrow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
      // Holding the arrow down repeats clicked, and with it the step.
      arrow->setAutoRepeat(true);
      QObject::connect(arrow, &QToolButton::clicked, [this, up] { c.UserStep(up); });
      layout->addWidget(arrow);
    }
  }
};

}  // namespace

// Returns null for a control that is neither of the two, so the caller has to test the result.
std::unique_ptr<WidgetPeer> MakeEditorPeer(TControl& control, QWidget* parent) {
  if (auto* x = dynamic_cast<TSyntaxEdit*>(&control))
    return std::make_unique<SyntaxEditPeer>(*x, new SyntaxEditWidget(*x, parent));
  if (auto* x = dynamic_cast<TUpDown*>(&control))
    return std::make_unique<UpDownPeer>(*x, new QWidget(parent));
  return nullptr;
}

}  // namespace ulmar
