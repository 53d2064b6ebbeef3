#pragma once
// The process-wide settings that the text and path helpers share.
#include <string>

namespace ulmar {

// Base directory of relative paths; empty means the directory of the host executable.
// Set by the host component when it is activated.
extern std::string RootDirectory;
// Name of the current user edit layer.
extern std::string _USR;
// Transliteration switch for text fields of DBF attribute tables.
extern bool DBTransLiterate;

// What the package does at unload: the two text settings are cleared.
void ClearStringSettings();
// Back to the values at load ("", "USR", false); for tests.
void ResetStringSettings();

}  // namespace ulmar
