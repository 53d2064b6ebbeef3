#pragma once
// Registration of the application shell's classes, in the order the system registers them;
// passed to LoadPackage after the lower folders' functions.
namespace ulmar {

void RegisterShellClasses();

}  // namespace ulmar
