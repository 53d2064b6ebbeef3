#pragma once
// Roman numerals as the map-sheet series write their column numbers. The forms are the
// system's own and differ from the standard ones: 490 is "XD", and a repeated letter takes
// the sign of its right-hand neighbour ("IIX" reads 8). Sheet names in existing data use
// them, so both directions keep them.
#include <string>

namespace ulmar {

// Either case; letters other than I V X L C D M are skipped. An empty text gives 0.
int RomeToInteger(const std::string& text);
// An empty text for a value below 1.
std::string IntegerToRome(int value);

}  // namespace ulmar
