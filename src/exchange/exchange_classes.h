#pragma once
// Registration of the persistence and exchange classes, in the order the system registers
// them; passed to LoadPackage after the lower folders' functions.
namespace ulmar {

void RegisterExchangeClasses();

}  // namespace ulmar
