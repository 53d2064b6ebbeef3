/*
 * Defines the shared globals; after ClearStringSettings `_USR` is empty, not "USR", and
 * DBTransLiterate keeps its value.
 */
#include "model/text/string_settings.h"

namespace ulmar {

std::string RootDirectory;
std::string _USR = "USR";
bool DBTransLiterate = false;

void ClearStringSettings() {
  RootDirectory.clear();
  _USR.clear();
}

void ResetStringSettings() {
  RootDirectory.clear();
  _USR = "USR";
  DBTransLiterate = false;
}

}  // namespace ulmar
