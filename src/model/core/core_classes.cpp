/*
 * Hands the class records of the element core to the class registry in two separate calls, so that
 * these classes can be looked up and created by name.
 */
#include "model/core/core_classes.h"

#include "model/core/class_registry.h"
#include "model/core/entity.h"
#include "model/core/name_element.h"
#include "model/core/owner_entity.h"
#include "model/core/ulmar_message.h"

namespace ulmar {

void RegisterElementClasses() {
  RegisterUlmarClass(TElement::StaticClass());
  RegisterUlmarClass(TNameElement::StaticClass());
  RegisterUlmarClass(TOwnerElement::StaticClass());
  RegisterUlmarClass(TEntity::StaticClass());
  RegisterUlmarClass(TNameEntity::StaticClass());
  RegisterUlmarClass(TOwnerEntity::StaticClass());
  RegisterUlmarClass(TEnvelopeEntity::StaticClass());
  RegisterUlmarClass(TQuickEntity::StaticClass());
  RegisterUlmarClass(TUlmarMessage::StaticClass());
  // TAliases, TAliasElement and TUlmarTextMessage are not registered.
}

// TUlmarInstance, declared in the same header as these, is not registered here, so this call alone
// does not let it be created by name.
void RegisterRegistryClasses() {
  RegisterUlmarClass(TUlmarClass::StaticClass());
  RegisterUlmarClass(TUlmarClasses::StaticClass());
  RegisterUlmarClass(TUlmarClassProperty::StaticClass());
}

}  // namespace ulmar
