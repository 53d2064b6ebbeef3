#pragma once

namespace ulmar {

// The workbench's tools: the layer-script editor.
void RegisterWorkbenchClasses();

}  // namespace ulmar
