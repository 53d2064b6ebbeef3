#pragma once
// The memo's peer: a plain text edit whose text the model holds with CR LF line ends, the
// user's typing and caret going back to the model.
#include <QPlainTextEdit>
#include <QTextCursor>

#include "platform/gui/qt/qt_text.h"
#include "platform/gui/qt/widget_peer.h"

namespace ulmar {

class MemoPeer : public KindPeer<TMemo, QPlainTextEdit> {
public:
  MemoPeer(TMemo& memo, QPlainTextEdit* widget) : KindPeer(memo, widget) {
    QObject::connect(widget, &QPlainTextEdit::textChanged, [this] {
      if (Syncing()) return;
      std::string text = FromWidget();
      std::string crlf;
      for (char ch : text) ch == '\n' ? crlf += "\r\n" : crlf += ch;
      if (!UserSetText(crlf)) Changed();
    });
    QObject::connect(widget, &QPlainTextEdit::cursorPositionChanged, [this] {
      const QTextCursor cursor = w->textCursor();
      c.UserSetCaret(cursor.blockNumber() + 1, cursor.positionInBlock() + 1);
    });
  }
  void Sync() override {
    std::string lf;
    for (char ch : c.Text())
      if (ch != '\r') lf += ch;
    if (FromWidget() != lf) w->setPlainText(c.Unicode ? QString::fromStdString(lf) : ToQt(lf));
    w->setReadOnly(c.ReadOnly);
    w->setLineWrapMode(c.WordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  }

protected:
  // The user's text with CR LF line ends; whether the model took it.
  virtual bool UserSetText(const std::string& crlf) { return c.UserSetText(crlf); }
  std::string FromWidget() const {
    return c.Unicode ? w->toPlainText().toStdString() : FromQt(w->toPlainText());
  }
};

}  // namespace ulmar
