#pragma once
// What the backend's tests share: where their screenshots go, and mouse events sent to a
// widget as the user's.
#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QString>
#include <string>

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

}  // namespace ulmar
