#pragma once

namespace ulmar {

// The layer scripts and their tools.
void RegisterLayerScriptClasses();

}  // namespace ulmar
