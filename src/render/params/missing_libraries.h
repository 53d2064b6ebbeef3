#pragma once
// The symbol libraries and fonts that a drawing needed and did not find. Each file is said
// once as a protocol text, and the count tells the caller that a map was drawn without them.
#include <string>

namespace ulmar {

void ReportMissingLibrary(const std::string& file);
int MissingLibrariesCount();
// Another text on what a library lacks (a character a font cannot show), posted once.
void ReportLibraryLack(const std::string& text);
// The next drawing says its missing files and lacks again.
void ForgetMissingLibraries();

}  // namespace ulmar
