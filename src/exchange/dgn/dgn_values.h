#pragma once
// The value encodings of MicroStation V7 design files: longs stored as two little-endian
// 16-bit words high word first, VAX D-floats, Radix-50 names, and the mapping of DGN colour
// indexes and fonts onto the sister format's.
#include <cstdint>
#include <string>

namespace ulmar {

// The 4 bytes at p as a long of the file (high word first).
int32_t DgnLong(const uint8_t* p);
// The raw value with its two 16-bit halves swapped.
uint32_t SwapLong(uint32_t raw);
// The 8 bytes of a VAX D-float at p as an IEEE double; the three lowest fraction bits drop.
double VaxToIeee(const uint8_t* p);
// Six characters from two words.
std::string RadixToAscii(uint16_t first, uint16_t second);
// The system palette index (0-15) of a DGN colour index (0-255).
int16_t DgnColor(uint8_t index);
// The sister format's font and the slant in degrees of a DGN font number.
void DgnFont(int32_t dgn_font, uint8_t& fenra_font, double& slant_degrees);

}  // namespace ulmar
