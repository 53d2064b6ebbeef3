/*
 * Builds paths for files that symbol libraries name, and asks an installed getter for the
 * directory they start from.
 */
#include "render/symbols/library_names.h"

namespace ulmar {

namespace {
std::string (*directory_source)() = nullptr;
}  // namespace

std::string SymbolLibraryDirectory() {
  return directory_source ? directory_source() : std::string();
}

void SetSymbolLibraryDirectorySource(std::string (*source)()) { directory_source = source; }

std::string LibraryFilePath(const std::string& directory, const std::string& name) {
  if (name.empty() || name[0] == '\\' || name[0] == '/' || name.find(':') != std::string::npos)
    return {};
  size_t from = 0;
  // A name without separators is one part. In "a\..\b" the second part runs from 2 to 4 and is
  // refused; "a..b" passes.
  while (from <= name.size()) {
    size_t to = name.find_first_of("\\/", from);
    if (to == std::string::npos) to = name.size();
    if (name.compare(from, to - from, "..") == 0 && to - from == 2) return {};
    from = to + 1;
  }
  std::string path = directory;
  if (!path.empty() && path.back() != '\\') path += '\\';
  return path + name;
}

}  // namespace ulmar
