#pragma once
// Registration of the element core's classes, in the order the system registers them: the
// element classes, then the registry's own.

namespace ulmar {

void RegisterElementClasses();
void RegisterRegistryClasses();

}  // namespace ulmar
