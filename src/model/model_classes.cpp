/*
 * Registers the element model's classes by calling each folder's function in a fixed sequence;
 * since an entry's ID is its sequence number, moving a call changes the IDs of classes after it.
 */
#include "model/model_classes.h"

#include "model/compare/compare_model.h"
#include "model/core/core_classes.h"
#include "model/files/file_elements.h"
#include "model/register/system_register.h"
#include "model/tools/selectors.h"
#include "model/tools/tool_classes.h"
#include "model/values/value_classes.h"

namespace ulmar {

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
