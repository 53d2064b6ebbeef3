/*
 * Converts texts, colours and fonts between the model and Qt, with UTF-8 as the step between ANSI
 * strings and QString in both directions.
 */
#include "platform/gui/qt/qt_text.h"

#include "platform/text/utf8.h"

namespace ulmar {

QString ToQt(const std::string& text) { return QString::fromStdString(AnsiToUtf8(text)); }

std::string FromQt(const QString& text) { return Utf8ToAnsi(text.toStdString()); }

QColor ToQtColor(TColor color) {
  const uint32_t rgb = ColorToRGB(color);
  // Red is the lowest byte: 0xFF8000 gives red 0, green 128 and blue 255.
  return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}

QFont ToQtFont(const TFont& font) {
  QFont qt(ToQt(font.Name));
  if (font.Size() > 0) qt.setPointSize(font.Size());
  qt.setBold(font.Has(fsBold));
  qt.setItalic(font.Has(fsItalic));
  qt.setUnderline(font.Has(fsUnderline));
  qt.setStrikeOut(font.Has(fsStrikeOut));
  return qt;
}

}  // namespace ulmar
