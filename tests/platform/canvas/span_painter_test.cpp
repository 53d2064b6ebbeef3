// The span painter, which writes whole words of pixels, against one pixel at a time through
// the pen mode and the hatch: every mode, solid and hatched, spans of every length from any
// column, spans reaching outside the bitmap.
#include "platform/canvas/span_painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "platform/canvas/pen_mode.h"

namespace ulmar {
namespace {

// A bitmap of varied pixels, so that modes reading the pixel see every bit pattern.
TBitmap Noise(int width, int height, uint32_t seed) {
  TBitmap b(width, height);
  std::mt19937 random(seed);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) b.SetPixelRGB(x, y, random() & 0xFFFFFF);
  return b;
}

void PaintPixelByPixel(TBitmap& b, const SpanList& spans, uint32_t rgb, TPenMode mode,
                       TBrushStyle pattern) {
  if (mode == pmNop) return;
  for (const Span& s : spans) {
    if (s.Y < 0 || s.Y >= b.Height()) continue;
    for (int32_t x = std::max(s.X0, 0); x < std::min(s.X1, b.Width()); ++x)
      if (pattern == bsSolid || HatchCovers(pattern, x, s.Y))
        b.SetPixelRGB(x, s.Y, ApplyPenMode(mode, rgb, b.Pixel(x, s.Y)));
  }
}

TEST(SpanPainter, WordsGiveWhatPixelsGiveInEveryModeAndPattern) {
  constexpr int kWidth = 101, kHeight = 20;
  SpanList spans;
  for (int y = 0; y < kHeight; ++y)  // lengths 0 .. 101 from columns 0 .. 19
    for (int x0 = y % 20; x0 <= kWidth; x0 += 37) spans.push_back({y, x0, x0 + y * 5 + x0 % 7});
  spans.push_back({3, -10, 50});      // from the left of the bitmap
  spans.push_back({4, 90, 500});      // beyond its right edge
  spans.push_back({-1, 0, kWidth});   // above it
  spans.push_back({kHeight, 0, 10});  // below it
  spans.push_back({5, 40, 30});       // empty
  const uint32_t colour = 0x3A95C6;
  for (const TBrushStyle pattern : {bsSolid, bsHorizontal, bsFDiagonal, bsDiagCross}) {
    for (int mode = 0; mode < 16; ++mode) {
      TBitmap ours = Noise(kWidth, kHeight, 5);
      TBitmap expected = ours;
      PaintSpans(ours, spans, colour, TPenMode(mode), pattern);
      PaintPixelByPixel(expected, spans, colour, TPenMode(mode), pattern);
      EXPECT_TRUE(ours == expected) << "mode " << mode << ", pattern " << int(pattern);
    }
  }
}

TEST(SpanPainter, RowPaddingIsLeftAlone) {
  TBitmap b(5, 2);  // 15 bytes of pixels in rows of 16
  ASSERT_EQ(b.RowStride(), 16u);
  b.ScanLine(0)[15] = 0x5A;
  PaintSpans(b, {{0, 0, 5}, {1, 0, 5}}, 0x123456, pmCopy, bsSolid);
  EXPECT_EQ(b.ScanLine(0)[15], 0x5A);
  EXPECT_EQ(b.Pixel(4, 0), 0x123456u);
  EXPECT_EQ(b.Pixel(0, 1), 0x123456u);
}

}  // namespace
}  // namespace ulmar
