#pragma once
// The 16 pen modes as bitwise operations on the 24 colour bits of pen and pixel: exact per
// channel, so exclusive-or drawn twice gives the pixel back.
#include <cstdint>

#include "platform/canvas/drawing_tools.h"

namespace ulmar {

// The mode on any width of bits at once: every mode is bitwise, so a word of several
// pixels' bytes gives each byte what one pixel at a time would.
template <class Bits>
constexpr Bits PenModeBits(TPenMode mode, Bits pen, Bits dst) {
  switch (mode) {
    case pmBlack: return Bits(0);
    case pmWhite: return Bits(~Bits(0));
    case pmNop: return dst;
    case pmNot: return Bits(~dst);
    case pmCopy: return pen;
    case pmNotCopy: return Bits(~pen);
    case pmMergePenNot: return Bits(pen | ~dst);
    case pmMaskPenNot: return Bits(pen & ~dst);
    case pmMergeNotPen: return Bits(~pen | dst);
    case pmMaskNotPen: return Bits(~pen & dst);
    case pmMerge: return Bits(pen | dst);
    case pmNotMerge: return Bits(~(pen | dst));
    case pmMask: return Bits(pen & dst);
    case pmNotMask: return Bits(~(pen & dst));
    case pmXor: return Bits(pen ^ dst);
    case pmNotXor: return Bits(~(pen ^ dst));
  }
  return dst;
}

constexpr uint32_t ApplyPenMode(TPenMode mode, uint32_t pen, uint32_t dst) {
  return PenModeBits(mode, pen, dst) & 0xFFFFFF;
}

// Whether the hatch of a brush covers the surface pixel (x, y); the 8x8 patterns are aligned
// to the surface origin, so neighbouring fills continue each other's lines.
constexpr bool HatchCovers(TBrushStyle style, int32_t x, int32_t y) {
  const int32_t hx = x & 7, hy = y & 7;
  switch (style) {
    case bsHorizontal: return hy == 0;
    case bsVertical: return hx == 0;
    case bsFDiagonal: return hx == hy;
    case bsBDiagonal: return hx == 7 - hy;
    case bsCross: return hx == 0 || hy == 0;
    case bsDiagCross: return hx == hy || hx == 7 - hy;
    default: return true;
  }
}

}  // namespace ulmar
