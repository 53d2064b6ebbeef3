#include "render/params/missing_libraries.h"

#include <set>

#include "model/core/world_hooks.h"

namespace ulmar {
namespace {

std::set<std::string>& Missing() {
  static std::set<std::string> files;
  return files;
}

}  // namespace

void ReportMissingLibrary(const std::string& file) {
  if (!Missing().insert(file).second) return;
  PostProtocolText("Soubor knihovny symbolů nebo fontu nenalezen: " + file);
}

int MissingLibrariesCount() { return static_cast<int>(Missing().size()); }

void ForgetMissingLibraries() { Missing().clear(); }

}  // namespace ulmar
