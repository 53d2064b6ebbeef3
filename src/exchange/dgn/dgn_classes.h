#pragma once
// Registration of the DGN import's classes.
namespace ulmar {

void RegisterDgnClasses();

}  // namespace ulmar
