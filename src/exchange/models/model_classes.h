#pragma once

namespace ulmar {

// The model builder of layer scripts and the dynamic models.
void RegisterModelByScriptClasses();

}  // namespace ulmar
