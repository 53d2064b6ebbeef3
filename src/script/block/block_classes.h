#pragma once
// Registration of the block-structured language's run-time classes.
namespace ulmar {

void RegisterBlockClasses();

}  // namespace ulmar
