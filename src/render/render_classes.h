#pragma once
// Registration of the rendering classes, in the order the system registers them; passed to
// LoadPackage after the geometry folder's functions.
namespace ulmar {

void RegisterRenderClasses();

}  // namespace ulmar
