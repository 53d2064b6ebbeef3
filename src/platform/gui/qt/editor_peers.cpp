// Peers of the syntax editor and of the up-down control. The editor's undo is the model's,
// so the widget keeps none of its own; its columns are cells of the model's character
// width, the font's letter spacing making up the difference to the font's own advance.
#include <QFontMetricsF>
#include <QTextDocument>
#include <QTextOption>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/gui/qt/memo_peer.h"
#include "platform/gui/syntax_edit.h"
#include "platform/gui/up_down.h"

namespace ulmar {
namespace {

class SyntaxEditPeer : public MemoPeer {
public:
  SyntaxEditPeer(TSyntaxEdit& edit, QPlainTextEdit* widget) : MemoPeer(edit, widget), e(edit) {
    widget->setUndoRedoEnabled(false);
  }
  void Sync() override {
    MemoPeer::Sync();
    w->setOverwriteMode(!e.Has(eoInserting));
    w->setTabChangesFocus(!e.Has(eoWantTabs));
    if (e.ReadOnly)
      w->setTextInteractionFlags(e.Has(eoShowCursorWhileReadOnly)
                                     ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                     : Qt::TextSelectableByMouse);
    QFont font = w->font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    const qreal natural = QFontMetricsF(font).horizontalAdvance(QChar('M'));
    font.setLetterSpacing(QFont::AbsoluteSpacing, e.CharWidth() - natural);
    if (!(font == w->font())) w->setFont(font);
    QTextOption option = w->document()->defaultTextOption();
    QTextOption::Flags flags = option.flags();
    flags.setFlag(QTextOption::ShowTabsAndSpaces, e.Has(eoShowControlChars));
    option.setFlags(flags);
    option.setTabStopDistance(qreal(e.TabSize() * e.CharWidth()));
    w->document()->setDefaultTextOption(option);
  }

private:
  TSyntaxEdit& e;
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
      arrow->setAutoRepeat(true);
      QObject::connect(arrow, &QToolButton::clicked, [this, up] { c.UserStep(up); });
      layout->addWidget(arrow);
    }
  }
};

}  // namespace

std::unique_ptr<WidgetPeer> MakeEditorPeer(TControl& control, QWidget* parent) {
  if (auto* x = dynamic_cast<TSyntaxEdit*>(&control))
    return std::make_unique<SyntaxEditPeer>(*x, new QPlainTextEdit(parent));
  if (auto* x = dynamic_cast<TUpDown*>(&control))
    return std::make_unique<UpDownPeer>(*x, new QWidget(parent));
  return nullptr;
}

}  // namespace ulmar
