/*
 * Converts colours between 16-bit codes and RGB; negative codes are decoded by arithmetic, the
 * others looked up in the system palette.
 */
#include "render/colors/color_code.h"

#include "render/colors/color_palette.h"

namespace ulmar {

namespace {

uint8_t Expand(uint32_t component) {
  return component == 31 ? 255 : static_cast<uint8_t>(component * 8);
}

}  // namespace

TColor FenraWtoWinColor(int16_t code) {
  if (!IsRGBColorCode(code)) return 0;
  // Widened before negation, as -INT16_MIN does not fit 16 bits. Code -31 gives v = 31, which is
  // full blue.
  const uint32_t v = static_cast<uint16_t>(-static_cast<int32_t>(code));
  return RGB(Expand((v >> 10) & 31), Expand((v >> 5) & 31), Expand(v & 31));
}

int16_t WinColorToFenraW(TColor color) {
  const uint32_t rgb = static_cast<uint32_t>(color);
  const uint32_t v = (uint32_t(GetRValue(rgb) / 8) << 10) | (uint32_t(GetGValue(rgb) / 8) << 5) |
                     uint32_t(GetBValue(rgb) / 8);
  if (v == 0) return kBlackColorCode;
  // v is 1 to 32767 here, so the result is always negative and can't be mistaken for a palette
  // index.
  return static_cast<int16_t>(-static_cast<int32_t>(v));
}

TColor DejBarvicku(int16_t code) {
  if (IsRGBColorCode(code)) return FenraWtoWinColor(code);
  TColorPalette* palette = SystemColorPalette();
  if (code >= palette->ElementsCount()) return clBlack;
  return palette->GetColor(code);
}

int16_t DejBarvickuFenraW(int16_t code) {
  if (IsRGBColorCode(code)) return code;
  return WinColorToFenraW(DejBarvicku(code));
}

}  // namespace ulmar
