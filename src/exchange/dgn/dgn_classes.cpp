/*
 * Registers the import as a tool and its text record as an ordinary class.
 */
#include "exchange/dgn/dgn_classes.h"

#include "exchange/dgn/dgn_import.h"
#include "model/core/class_registry.h"

namespace ulmar {

void RegisterDgnClasses() {
  RegisterToolClass<TDGNImport>();
  RegisterUlmarClass(TtmpText::StaticClass());
}

}  // namespace ulmar
