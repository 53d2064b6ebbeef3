#pragma once
// Registration of the editing classes, in the order the system registers them; passed to
// LoadPackage after the lower folders' functions.
namespace ulmar {

void RegisterEditingClasses();

}  // namespace ulmar
