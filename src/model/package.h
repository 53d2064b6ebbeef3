#pragma once
// Loading the package: every folder's classes registered, in the subsystem order, before
// any world or window exists. Registration order is observable (an entry's ID is its
// sequence number), so it is explicit here and never left to static initialisation.
#include <initializer_list>

namespace ulmar {

using RegisterClassesFunction = void (*)();

// Registers this folder's classes, then calls the higher folders' registration functions
// in the order given (the program passes them in subsystem order). Each folder registers
// once: a later call registers only the folders that no call named before.
void LoadPackage(std::initializer_list<RegisterClassesFunction> higherFolders = {});
bool PackageLoaded();

}  // namespace ulmar
