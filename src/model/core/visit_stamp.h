#pragma once
// The visit stamp of whole-tree walks: a walk draws a new BaseID and marks each element it
// reaches by setting its ID to it, so that an element shared by several containers is
// visited once.
#include <cstdint>

namespace ulmar {

// The current stamp; 0 until the first walk.
extern int32_t BaseID;

// A new stamp in -31999 .. -3: never 0 (the saver's first number), -1 (a fresh element) or
// -2 (the by-value marker), never the previous stamp, and never a value that a live element
// still holds as its ID, so that no element is taken as visited before the walk reaches it.
void ResetBaseID();

// Makes the stamps reproducible (tests); the generator is otherwise seeded once from the
// clock.
void SeedBaseIDGenerator(uint32_t seed);

}  // namespace ulmar
