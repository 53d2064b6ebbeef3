#include "platform/canvas/span_painter.h"

#include "platform/canvas/pen_mode.h"

namespace ulmar {

namespace {

template <TPenMode kMode>
void PaintMode(TBitmap& bitmap, const SpanList& spans, uint32_t rgb, TBrushStyle pattern) {
  const uint8_t b = GetBValue(rgb), g = GetGValue(rgb), r = GetRValue(rgb);
  const bool hatched = pattern != bsSolid;
  for (const Span& s : spans) {
    uint8_t* p = bitmap.ScanLine(s.Y) + size_t(s.X0) * 3;
    for (int32_t x = s.X0; x < s.X1; ++x, p += 3) {
      if (hatched && !HatchCovers(pattern, x, s.Y)) continue;
      if constexpr (kMode == pmCopy) {
        p[0] = b;
        p[1] = g;
        p[2] = r;
      } else {
        const uint32_t dst = uint32_t(p[2]) | (uint32_t(p[1]) << 8) | (uint32_t(p[0]) << 16);
        const uint32_t v = ApplyPenMode(kMode, rgb, dst);
        p[0] = GetBValue(v);
        p[1] = GetGValue(v);
        p[2] = GetRValue(v);
      }
    }
  }
}

template <int kFirst = 0>
void Dispatch(TPenMode mode, TBitmap& bitmap, const SpanList& spans, uint32_t rgb,
              TBrushStyle pattern) {
  if constexpr (kFirst < 16) {
    if (mode == TPenMode(kFirst))
      PaintMode<TPenMode(kFirst)>(bitmap, spans, rgb, pattern);
    else
      Dispatch<kFirst + 1>(mode, bitmap, spans, rgb, pattern);
  }
}

}  // namespace

void PaintSpans(TBitmap& bitmap, const SpanList& spans, uint32_t rgb, TPenMode mode,
                TBrushStyle pattern) {
  if (mode == pmNop || spans.empty()) return;
  Dispatch(mode, bitmap, spans, rgb, pattern);
}

}  // namespace ulmar
