#pragma once
// Registration of the table classes.
namespace ulmar {

void RegisterTableClasses();

}  // namespace ulmar
