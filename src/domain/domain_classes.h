#pragma once
// Registration of the forest and cadastre classes in the system's order; passed to
// LoadPackage after the geometry classes.
namespace ulmar {

void RegisterDomainClasses();

}  // namespace ulmar
