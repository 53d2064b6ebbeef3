/*
 * Holds one program-wide pair of class pointers, null until a caller replaces the whole pair.
 */
#include "geometry/layers/imported_classes.h"

namespace ulmar {
namespace {
ImportedClasses& Classes() {
  static ImportedClasses classes;
  return classes;
}
}  // namespace

void SetImportedClasses(ImportedClasses classes) { Classes() = classes; }
const ImportedClasses& GetImportedClasses() { return Classes(); }

}  // namespace ulmar
