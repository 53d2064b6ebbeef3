/*
 * Enters the register classes in the class registry: the selector as a tool, the other three as
 * plain classes.
 */
#include "exchange/register/register_classes.h"

#include "exchange/register/registers.h"
#include "model/core/class_registry.h"

namespace ulmar {

void RegisterRegisterClasses() {
  RegisterUlmarClass(TRegister::StaticClass());
  RegisterUlmarClass(TBlockRegister::StaticClass());
  RegisterUlmarClass(TRegisteredGeometryElement::StaticClass());
  RegisterToolClass<TRegisterObjectSelector>();
}

}  // namespace ulmar
