#pragma once
// File names that symbol libraries name inside the symbol-library directory.
#include <string>

namespace ulmar {

// The directory, "\" and the name; empty when the name is absolute (a drive, a leading
// separator) or climbs out through "..", because library files come from outside.
std::string LibraryFilePath(const std::string& directory, const std::string& name);

// The symbol-library directory. The setting lies with the exchange of the sister product's
// data, which installs its getter; without one it is empty (the root of relative paths).
std::string SymbolLibraryDirectory();
void SetSymbolLibraryDirectorySource(std::string (*source)());

}  // namespace ulmar
