#include "script/script_classes.h"

namespace ulmar {

void RegisterScriptClasses() {}

}  // namespace ulmar
