#include "model/model_classes.h"

#include "model/class_registry.h"
#include "model/compare_model.h"
#include "model/entity.h"
#include "model/file_elements.h"
#include "model/name_element.h"
#include "model/owner_entity.h"
#include "model/selectors.h"
#include "model/system_register.h"
#include "model/tool_classes.h"
#include "model/ulmar_message.h"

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

void RegisterRegistryClasses() {
  RegisterUlmarClass(TUlmarClass::StaticClass());
  RegisterUlmarClass(TUlmarClasses::StaticClass());
  RegisterUlmarClass(TUlmarClassProperty::StaticClass());
}

void RegisterModelClasses() {
  RegisterElementClasses();
  RegisterRegistryClasses();
  RegisterTypeClasses();
  RegisterPropertyClasses();
  RegisterSystemRegisterClasses();
  RegisterFileClasses();
  RegisterToolClasses();
  RegisterSelectorClasses();
  RegisterCompareClasses();
}

}  // namespace ulmar
