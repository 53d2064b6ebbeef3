/*
 * Remembers reported file names and lack texts in two process-wide sets, posting a protocol text
 * only for a new entry, until ForgetMissingLibraries empties both.
 */
#include "render/params/missing_libraries.h"

#include <set>

#include "model/core/world_hooks.h"

namespace ulmar {
namespace {

std::set<std::string>& Missing() {
  static std::set<std::string> files;
  return files;
}

std::set<std::string>& Lacks() {
  static std::set<std::string> texts;
  return texts;
}

}  // namespace

void ReportMissingLibrary(const std::string& file) {
  if (!Missing().insert(file).second) return;
  PostProtocolText("Soubor knihovny symbolů nebo fontu nenalezen: " + file);
}

// Counts distinct file names; lack texts are not included.
int MissingLibrariesCount() { return static_cast<int>(Missing().size()); }

void ReportLibraryLack(const std::string& text) {
  if (Lacks().insert(text).second) PostProtocolText(text);
}

void ForgetMissingLibraries() {
  Missing().clear();
  Lacks().clear();
}

}  // namespace ulmar
