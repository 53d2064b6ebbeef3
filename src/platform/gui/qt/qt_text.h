#pragma once
// The one place where the system's Windows-1250 texts meet the toolkit's Unicode, and its
// colour values (system colours included) the toolkit's colours.
#include <QColor>
#include <QString>
#include <string>

#include "platform/canvas/color.h"

namespace ulmar {

QString ToQt(const std::string& text);
std::string FromQt(const QString& text);
QColor ToQtColor(TColor color);

}  // namespace ulmar
