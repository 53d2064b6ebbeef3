#pragma once
// The one place where the system's Windows-1250 texts meet the toolkit's Unicode, and its
// colour values (system colours included) and fonts the toolkit's.
#include <QColor>
#include <QFont>
#include <QString>
#include <string>

#include "platform/canvas/color.h"
#include "platform/canvas/drawing_tools.h"

namespace ulmar {

QString ToQt(const std::string& text);
std::string FromQt(const QString& text);
QColor ToQtColor(TColor color);
// The font by name, size (0: the toolkit's) and style.
QFont ToQtFont(const TFont& font);

}  // namespace ulmar
