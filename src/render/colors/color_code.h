#pragma once
// The 16-bit colour code shared with the sister product's block format: 0 ... 32767 is an
// index into the system palette; with bit 15 set, -code holds a 5-5-5 RGB colour (red in
// bits 10-14, green in 5-9, blue in 0-4).
#include <cstdint>

#include "platform/canvas/color.h"

namespace ulmar {

// The code of black, which no palette index and no other RGB code names: bit 15 alone
// (-code wraps to itself and holds three zero components).
constexpr int16_t kBlackColorCode = INT16_MIN;

constexpr bool IsRGBColorCode(int16_t code) { return code < 0; }

// 0 for a palette index; else each 5-bit component c becomes c * 8, 31 becoming 255.
TColor FenraWtoWinColor(int16_t code);
// The three low bits of each component dropped. A colour whose components all fall below 8
// gives kBlackColorCode: the plain formula gives 0, palette index 0, which is white.
int16_t WinColorToFenraW(TColor color);
// The colour every renderer and symbol draws with: an RGB code decoded, a palette index
// looked up in the system palette, black past its end.
TColor DejBarvicku(int16_t code);
// An RGB code unchanged; a palette index as the RGB code of its colour.
int16_t DejBarvickuFenraW(int16_t code);

}  // namespace ulmar
