#pragma once
// Registration of the sister-format classes.
namespace ulmar {

void RegisterSisterClasses();

}  // namespace ulmar
