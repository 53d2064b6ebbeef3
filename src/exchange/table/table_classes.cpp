/*
 * Puts the table element class and the table-creating tool into the class registry in one call.
 */
#include "exchange/table/table_classes.h"

#include "exchange/table/create_table_tool.h"
#include "exchange/table/dataset_element.h"
#include "model/core/class_registry.h"

namespace ulmar {

void RegisterTableClasses() {
  RegisterUlmarClass(TDBTableElement::StaticClass());
  RegisterToolClass<TCreateTable>();
}

}  // namespace ulmar
