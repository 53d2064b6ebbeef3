#pragma once
// File names that symbol libraries name inside the symbol-library directory.
#include <string>

namespace ulmar {

// The directory, "\" and the name; empty when the name is absolute (a drive, a leading
// separator) or climbs out through "..", because library files come from outside.
std::string LibraryFilePath(const std::string& directory, const std::string& name);

}  // namespace ulmar
