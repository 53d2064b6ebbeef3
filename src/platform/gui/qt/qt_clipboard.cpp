// The system's clipboard. Its text is Unicode and its lines end in LF; the model's editors
// end theirs in CR LF and put them back on pasting.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/gui/qt/qt_gui.h"

namespace ulmar {

QtClipboard::QtClipboard() {
  QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, &context_,
                   [] { ClipboardChanged(); });
}

std::optional<std::string> QtClipboard::Text() const {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data || !data->hasText()) return std::nullopt;
  return data->text().toStdString();
}

void QtClipboard::SetText(const std::string& utf8) {
  std::string lf;
  for (size_t i = 0; i < utf8.size(); ++i)
    if (utf8[i] != '\r' || i + 1 >= utf8.size() || utf8[i + 1] != '\n') lf += utf8[i];
  QGuiApplication::clipboard()->setText(QString::fromStdString(lf));
}

void QtClipboard::Clear() { QGuiApplication::clipboard()->clear(); }

}  // namespace ulmar
