#pragma once
// What the backend's tests share: where their screenshots go, mouse events sent to a
// widget as the user's, and a picture looked for in a screenshot.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QString>
#include <string>

#include "platform/canvas/bitmap.h"

namespace ulmar {

// The path of a screenshot in the build tree's screenshot folder, made on first use.
inline std::string ScreenshotPath(const char* name) {
  const QString where = QString::fromUtf8(ULMAR_SCREENSHOTS);
  QDir().mkpath(where);
  return (where + "/" + name).toStdString();
}

inline void Send(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
                 Qt::MouseButtons held, Qt::KeyboardModifiers modifiers = {}) {
  QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, held, modifiers);
  QApplication::sendEvent(widget, &event);
}

// Whether the picture stands pixel for pixel somewhere in the image.
inline bool ShowsPicture(const QImage& image, const TBitmap& picture) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  for (int top = 0; top + picture.Height() <= rgb.height(); ++top)
    for (int left = 0; left + picture.Width() <= rgb.width(); ++left) {
      bool same = true;
      for (int y = 0; y < picture.Height() && same; ++y)
        for (int x = 0; x < picture.Width() && same; ++x) {
          const QRgb pixel = rgb.pixel(left + x, top + y);
          same = uint32_t(qRed(pixel) | qGreen(pixel) << 8 | qBlue(pixel) << 16) ==
                 (picture.Pixel(x, y) & 0xFFFFFF);
        }
      if (same) return true;
    }
  return false;
}

}  // namespace ulmar
