#pragma once

namespace ulmar {

// The layer scripts, their tools and the layer-script editor.
void RegisterLayerScriptClasses();

}  // namespace ulmar
