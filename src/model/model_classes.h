#pragma once
// Registration of the element core's classes, in the order the system registers them: the
// element classes, then the registry's own.
namespace ulmar {

void RegisterElementClasses();
void RegisterRegistryClasses();
// The typed value elements and their lists (model/value_lists.cpp).
void RegisterTypeClasses();
// The property bag (model/property_elements.cpp).
void RegisterPropertyClasses();
// Everything of this folder, in order; called once by LoadPackage.
void RegisterModelClasses();

}  // namespace ulmar
