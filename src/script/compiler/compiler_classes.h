#pragma once

namespace ulmar {

// The debugger back end's tools, in their order.
void RegisterCompilerClasses();

}  // namespace ulmar
