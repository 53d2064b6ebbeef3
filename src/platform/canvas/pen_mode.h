#pragma once
// The 16 pen modes as bitwise operations on the 24 colour bits of pen and pixel: exact per
// channel, so exclusive-or drawn twice gives the pixel back.
#include <cstdint>

#include "platform/canvas/drawing_tools.h"

namespace ulmar {

constexpr uint32_t ApplyPenMode(TPenMode mode, uint32_t pen, uint32_t dst) {
  uint32_t v = 0;
  switch (mode) {
    case pmBlack: v = 0; break;
    case pmWhite: v = ~0u; break;
    case pmNop: v = dst; break;
    case pmNot: v = ~dst; break;
    case pmCopy: v = pen; break;
    case pmNotCopy: v = ~pen; break;
    case pmMergePenNot: v = pen | ~dst; break;
    case pmMaskPenNot: v = pen & ~dst; break;
    case pmMergeNotPen: v = ~pen | dst; break;
    case pmMaskNotPen: v = ~pen & dst; break;
    case pmMerge: v = pen | dst; break;
    case pmNotMerge: v = ~(pen | dst); break;
    case pmMask: v = pen & dst; break;
    case pmNotMask: v = ~(pen & dst); break;
    case pmXor: v = pen ^ dst; break;
    case pmNotXor: v = ~(pen ^ dst); break;
  }
  return v & 0xFFFFFF;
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
