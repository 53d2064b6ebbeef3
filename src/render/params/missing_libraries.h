#pragma once
// The symbol libraries and fonts that a drawing needed and did not find. Each file is said
// once as a protocol text, and the count tells the caller that a map was drawn without them.
#include <string>

namespace ulmar {

void ReportMissingLibrary(const std::string& file);
int MissingLibrariesCount();
// The next drawing says its missing files again.
void ForgetMissingLibraries();

}  // namespace ulmar
