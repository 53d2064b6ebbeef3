#include "exchange/sister/sister_code_pages.h"

#include <cstdlib>

#include "model/text/path_helpers.h"
#include "platform/files/paths.h"

namespace ulmar {

const std::vector<std::string>& EnumTraits<TCodePage>::Names() {
  static const std::vector<std::string> names{"cpIBM", "cpLatin2", "cpKamenickych", "cpWindows"};
  return names;
}

TCodePage DefaultCodePage = cpLatin2;

namespace {
std::string InitialPathOfLibraries() {
  if (const char* value = std::getenv("ULMAR_LIBRARIES"); value && *value)
    return AddBackSlash(FromHostPath(value));
  return ExecPath() + "KNIHOVNY\\";
}
// Taken on first use: the program's path is not known while statics are made.
std::string& PathOfLibraries() {
  static std::string path = InitialPathOfLibraries();
  return path;
}
}  // namespace

std::string GetPathOfLibraries() { return PathOfLibraries(); }
void SetPathOfLibraries(const std::string& directory) { PathOfLibraries() = directory; }

}  // namespace ulmar
