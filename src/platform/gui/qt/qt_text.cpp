#include "platform/gui/qt/qt_text.h"

#include "platform/text/utf8.h"

namespace ulmar {

QString ToQt(const std::string& text) { return QString::fromStdString(AnsiToUtf8(text)); }

std::string FromQt(const QString& text) { return Utf8ToAnsi(text.toStdString()); }

}  // namespace ulmar
