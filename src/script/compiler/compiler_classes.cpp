/*
 * Sets up the class definitions of both debugger managers and registers them as tools, breakpoint
 * manager first.
 */
#include "script/compiler/compiler_classes.h"

#include "script/compiler/debug_managers.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TBreakpointManager, "language")
ULMAR_DEFINE_CLASS(TWatchManager, "language")

void RegisterCompilerClasses() {
  RegisterToolClass<TBreakpointManager>();
  RegisterToolClass<TWatchManager>();
}

}  // namespace ulmar
