#pragma once
// The interpret script of the geometry renderers, for models that bring none: areas filled,
// lines drawn, points and texts marked.
#include "render/scripts/interpret_script.h"

namespace ulmar {

// A new script (the caller's); NoRect is given to every renderer of it.
TInterpretScript* CreateGeometryInterpretScript(bool noRect = false);
// The geometry renderers into the script's current pass.
void AddGeometryInterprets(TInterpretScript* script);

}  // namespace ulmar
