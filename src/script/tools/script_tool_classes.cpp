/*
 * Registers the script tool classes in one call by running each group's own registration function;
 * a new group needs its call added here.
 */
#include "script/tools/script_tool_classes.h"

#include "script/tools/element_tools.h"
#include "script/tools/file_tools.h"
#include "script/tools/ini_tools.h"
#include "script/tools/lookup_tables.h"
#include "script/tools/runner_tools.h"
#include "script/tools/text_tools.h"

namespace ulmar {

void RegisterScriptToolClasses() {
  RegisterIniToolClasses();
  RegisterRunnerToolClasses();
  RegisterElementToolClasses();
  RegisterTextToolClasses();
  RegisterFileToolClasses();
  RegisterLookupTableClasses();
}

}  // namespace ulmar
