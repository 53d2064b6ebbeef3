#include "platform/canvas/span_painter.h"

#include <algorithm>
#include <cstring>

#include "platform/canvas/pen_mode.h"

namespace ulmar {

namespace {

// 16 pixels of the pen colour: a whole number of pixels in a whole number of words.
constexpr size_t kRunBytes = 48;
constexpr size_t kRunWords = kRunBytes / sizeof(uint64_t);

struct PenRun {
  uint8_t bytes[kRunBytes];
  uint64_t words[kRunWords];
  explicit PenRun(uint32_t rgb) {
    for (size_t i = 0; i < kRunBytes; i += 3) {
      bytes[i] = GetBValue(rgb);
      bytes[i + 1] = GetGValue(rgb);
      bytes[i + 2] = GetRValue(rgb);
    }
    std::memcpy(words, bytes, kRunBytes);
  }
};

// Bytes [p, p + count) of one row, whole pixels: whole runs a word at a time, the rest
// pixel by pixel.
template <TPenMode kMode>
void FillBytes(uint8_t* p, size_t count, const PenRun& pen) {
  size_t i = 0;
  if constexpr (kMode == pmCopy) {
    for (; i + kRunBytes <= count; i += kRunBytes) std::memcpy(p + i, pen.bytes, kRunBytes);
  } else {
    for (; i + kRunBytes <= count; i += kRunBytes) {
      uint64_t d[kRunWords];
      std::memcpy(d, p + i, kRunBytes);
      for (size_t k = 0; k < kRunWords; ++k) d[k] = PenModeBits(kMode, pen.words[k], d[k]);
      std::memcpy(p + i, d, kRunBytes);
    }
  }
  const uint8_t b = pen.bytes[0], g = pen.bytes[1], r = pen.bytes[2];
  for (; i < count; i += 3) {
    p[i] = PenModeBits(kMode, b, p[i]);
    p[i + 1] = PenModeBits(kMode, g, p[i + 1]);
    p[i + 2] = PenModeBits(kMode, r, p[i + 2]);
  }
}

template <TPenMode kMode>
void PaintMode(TBitmap& bitmap, const SpanList& spans, uint32_t rgb, TBrushStyle pattern) {
  const PenRun pen(rgb);
  const bool hatched = pattern != bsSolid;
  const int32_t width = bitmap.Width(), height = bitmap.Height();
  for (const Span& s : spans) {
    // Clipped once per span to the bitmap, whatever the rasteriser handed over.
    const int32_t x0 = std::max(s.X0, 0), x1 = std::min(s.X1, width);
    if (s.Y < 0 || s.Y >= height || x1 <= x0) continue;
    uint8_t* p = bitmap.ScanLine(s.Y) + size_t(x0) * 3;
    if (!hatched) {
      FillBytes<kMode>(p, size_t(x1 - x0) * 3, pen);
      continue;
    }
    // The pattern's row for this line, one bit per column of the 8x8 cell.
    unsigned row = 0;
    for (int32_t hx = 0; hx < 8; ++hx) row |= unsigned(HatchCovers(pattern, hx, s.Y)) << hx;
    for (int32_t x = x0; x < x1; ++x, p += 3)
      if (row >> (x & 7) & 1) FillBytes<kMode>(p, 3, pen);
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
