#pragma once
// Registration of the geometry classes, in the order the system registers them; passed to
// LoadPackage before the higher folders' functions.
namespace ulmar {

void RegisterGeometryClasses();

}  // namespace ulmar
