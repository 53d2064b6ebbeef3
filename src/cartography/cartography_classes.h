#pragma once
// Registration of the coordinate-system folder: the identical points and transformations
// by class name, and the world of coordinate systems as the world that the running system
// creates (the coordinate systems themselves are not registered). Passed to LoadPackage
// after the lower folders' functions.
namespace ulmar {

void RegisterCartographyClasses();

}  // namespace ulmar
