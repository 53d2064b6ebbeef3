#pragma once

namespace ulmar {

// The workbench's tools: the layer-script editor and the model explorer.
void RegisterWorkbenchClasses();

}  // namespace ulmar
