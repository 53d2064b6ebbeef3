#pragma once
// The one place where the system's Windows-1250 texts meet the toolkit's Unicode.
#include <QString>
#include <string>

namespace ulmar {

QString ToQt(const std::string& text);
std::string FromQt(const QString& text);

}  // namespace ulmar
