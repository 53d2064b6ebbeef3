#pragma once
// Registration of the cadastre tools, in the order the system registers them; passed to
// LoadPackage after the lower folders' functions.
namespace ulmar {

void RegisterCadastreToolsClasses();

}  // namespace ulmar
