#pragma once
// What the backend's tests share: where their screenshots go.
#include <QDir>
#include <QString>
#include <string>

namespace ulmar {

// The path of a screenshot in the build tree's screenshot folder, made on first use.
inline std::string ScreenshotPath(const char* name) {
  const QString where = QString::fromUtf8(ULMAR_SCREENSHOTS);
  QDir().mkpath(where);
  return (where + "/" + name).toStdString();
}

}  // namespace ulmar
