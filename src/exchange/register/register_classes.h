#pragma once
// Registration of the register classes.
namespace ulmar {

void RegisterRegisterClasses();

}  // namespace ulmar
