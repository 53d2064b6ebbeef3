/*
 * Supplies the class definition of the script's element variable under "command_line".
 */
#include "script/line/element_var.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TElementVar, "command_line")

}  // namespace ulmar
