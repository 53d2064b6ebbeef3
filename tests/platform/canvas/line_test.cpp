#include <gtest/gtest.h>

#include <chrono>
#include <random>

#include "canvas_test_support.h"
#include "platform/canvas/raster_canvas.h"

namespace ulmar {
namespace {

using test::PixelSet;
using test::PixelsNot;

PixelSet DrawLine(TPoint a, TPoint b, int size = 40) {
  TBitmap bitmap(size, size);
  TCanvas& c = bitmap.Canvas();
  c.Pen().Color = clBlack;
  c.MoveTo(a.X, a.Y);
  c.LineTo(b.X, b.Y);
  return PixelsNot(bitmap);
}

TEST(Line, EndPixelIsNotDrawnInAnyDirection) {
  const TPoint centre{20, 20};
  for (const TPoint end : {TPoint{30, 20}, TPoint{10, 20}, TPoint{20, 5}, TPoint{20, 33},
                           TPoint{27, 24}, TPoint{12, 29}, TPoint{25, 10}, TPoint{14, 14}}) {
    const PixelSet pixels = DrawLine(centre, end);
    const int64_t steps = std::max(std::abs(end.X - centre.X), std::abs(end.Y - centre.Y));
    EXPECT_EQ(int64_t(pixels.size()), steps) << end.X << "," << end.Y;
    EXPECT_TRUE(pixels.count({centre.X, centre.Y}));
    EXPECT_FALSE(pixels.count({end.X, end.Y}));
  }
}

TEST(Line, ShallowLineStepsOnePixelPerColumn) {
  const PixelSet expected = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}};  // to (5, 2)
  EXPECT_EQ(DrawLine({0, 0}, {5, 2}), expected);
}

TEST(Line, PenPositionMovesAndPolylineSharesVerticesOnce) {
  TBitmap b(20, 20);
  TCanvas& c = b.Canvas();
  c.Pen().Mode = pmXor;
  c.Pen().Color = clWhite;
  const TPoint square[5] = {{2, 2}, {12, 2}, {12, 12}, {2, 12}, {2, 2}};
  c.Polyline(square);
  // Every border pixel is turned exactly once: 40 black pixels, corners included.
  EXPECT_EQ(test::PixelsOf(b, 0).size(), 40u);
  c.MoveTo(1, 1);
  c.LineTo(5, 1);
  EXPECT_EQ(c.PenPos(), (TPoint{5, 1}));
}

TEST(Line, ClippedLineHasThePixelsOfTheWholeLine) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> coord(-30, 70);
  for (int i = 0; i < 300; ++i) {
    const TPoint a{coord(rng), coord(rng)}, z{coord(rng), coord(rng)};
    TBitmap full(40, 40), clipped(40, 40);
    full.Canvas().MoveTo(a.X, a.Y);
    full.Canvas().LineTo(z.X, z.Y);
    const TRect clip{7, 11, 29, 23};
    clipped.Canvas().SetClipRect(clip);
    clipped.Canvas().MoveTo(a.X, a.Y);
    clipped.Canvas().LineTo(z.X, z.Y);
    PixelSet inside;
    for (const auto& p : PixelsNot(full))
      if (clip.Contains(p.first, p.second)) inside.insert(p);
    ASSERT_EQ(PixelsNot(clipped), inside) << a.X << "," << a.Y << " " << z.X << "," << z.Y;
  }
}

TEST(Line, HugeCoordinatesReturnAtOnce) {
  TBitmap b(100, 100);
  TCanvas& c = b.Canvas();
  const auto start = std::chrono::steady_clock::now();
  c.MoveTo(INT32_MIN, 50);
  c.LineTo(INT32_MAX, 50);  // the whole row 50
  c.MoveTo(INT32_MIN, INT32_MIN);
  c.LineTo(INT32_MAX, INT32_MAX);  // the diagonal passes near the surface
  c.MoveTo(INT32_MIN, INT32_MAX);
  c.LineTo(INT32_MAX - 7, INT32_MIN + 3);
  c.Pen().Width = 9;
  c.MoveTo(INT32_MIN, 10);
  c.LineTo(INT32_MAX, 10);
  const TPoint far[3] = {{INT32_MIN, INT32_MIN}, {INT32_MAX, 0}, {0, INT32_MAX}};
  c.Polyline(far);
  c.Pen().Width = 1;
  c.Brush().Style = bsClear;  // so that the fills leave row 50 to the first line
  c.Polygon(far);
  c.Ellipse(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
  c.Rectangle(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
  // Without a pen the box loses a pixel at the right and bottom, but never below the range.
  c.Pen().Style = psClear;
  c.Brush().Style = bsSolid;
  c.Ellipse(INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_LT(elapsed, std::chrono::seconds(1));
  for (int x = 0; x < 100; ++x) EXPECT_EQ(b.Pixel(x, 50), 0u) << x;
}

TEST(Line, StyledPensDashOnlyWhenThin) {
  struct Case {
    TPenStyle style;
    int width;
    size_t pixels;  // of a 60-pixel horizontal line
  };
  const Case cases[] = {{psSolid, 1, 60},      {psDot, 1, 30},        {psDash, 1, 48},
                        {psDashDot, 0, 33},    {psDashDotDot, 1, 39}, {psClear, 1, 0},
                        {psInsideFrame, 1, 60}};
  for (const Case& k : cases) {
    TBitmap b(70, 10);
    TCanvas& c = b.Canvas();
    c.Pen().Style = k.style;
    c.Pen().Width = k.width;
    c.MoveTo(0, 5);
    c.LineTo(60, 5);
    EXPECT_EQ(PixelsNot(b).size(), k.pixels) << kPenStyleNames[k.style];
  }
  // Three pixels wide and dotted: drawn solid, three rows of 60 plus the round caps.
  TBitmap b(80, 20);
  TCanvas& c = b.Canvas();
  c.Pen().Style = psDot;
  c.Pen().Width = 3;
  c.MoveTo(10, 10);
  c.LineTo(70, 10);
  for (int x = 10; x <= 70; ++x)
    for (int y = 9; y <= 11; ++y) EXPECT_EQ(b.Pixel(x, y), 0u) << x << "," << y;
}

TEST(Line, WidePenHasItsWidthAndRoundCaps) {
  for (const int width : {2, 3, 4, 7}) {
    TBitmap b(60, 60);
    TCanvas& c = b.Canvas();
    c.Pen().Width = width;
    c.MoveTo(30, 10);
    c.LineTo(30, 50);
    // Across the middle the stroke is exactly width pixels.
    int across = 0;
    for (int x = 0; x < 60; ++x) across += b.Pixel(x, 30) == 0;
    EXPECT_EQ(across, width);
    // The caps reach about half the width beyond both ends, and are narrower there.
    const TRect box = test::BoxOf(PixelsNot(b));
    EXPECT_NEAR(box.Top, 10 - width / 2.0, 1.0);
    EXPECT_NEAR(box.Bottom, 51 + width / 2.0, 1.0);
    if (width >= 4) {
      int tip = 0;
      for (int x = 0; x < 60; ++x) tip += b.Pixel(x, box.Top) == 0;
      EXPECT_LT(tip, width);
    }
  }
}

TEST(Line, WidePolylinePaintsEachPixelOnce) {
  TBitmap b(60, 60);
  test::PaintNoise(b);
  const TBitmap before(b);
  TCanvas& c = b.Canvas();
  c.Pen().Width = 6;
  c.Pen().Mode = pmXor;
  c.Pen().Color = clWhite;
  const TPoint zigzag[5] = {{5, 5}, {50, 20}, {10, 30}, {55, 55}, {5, 50}};
  c.Polyline(zigzag);
  TBitmap once(b);
  // XOR with white inverts; a pixel painted twice would show its old value again.
  size_t unchanged_inside = 0;
  TBitmap solid(60, 60);
  solid.Canvas().Pen().Width = 6;
  solid.Canvas().Polyline(zigzag);
  for (const auto& [x, y] : test::PixelsOf(solid, 0))
    unchanged_inside += once.Pixel(x, y) == before.Pixel(x, y);
  EXPECT_EQ(unchanged_inside, 0u);
  c.Polyline(zigzag);
  EXPECT_TRUE(b == before);
}

// Rows handed over at once draw what a MoveTo and LineTo for each draw, and leave the pen
// where they leave it: a dashed line drawn on from there runs on as after the single lines.
TEST(Line, RowLinesDrawAsOneLineEach) {
  struct Case {
    const char* name;
    TPenMode mode;
    int width;
    TPenStyle style;
  };
  const Case cases[] = {
      {"copy", pmCopy, 1, psSolid}, {"xor", pmXor, 1, psSolid},    {"wide", pmCopy, 3, psSolid},
      {"dashed", pmCopy, 1, psDot}, {"clear", pmCopy, 1, psClear},
  };
  // Inside, across the clip's edges, outside it, and off the bitmap.
  const Span spans[] = {{5, 2, 30},  {6, 2, 30},  {8, -40, 100}, {12, 20, 21},
                        {1, 10, 20}, {45, 0, 10}, {31, 5, 25},   {20, 10, 30}};
  for (const Case& c : cases) {
    TBitmap one(40, 40), rows(40, 40);
    test::PaintNoise(one);
    test::PaintNoise(rows);
    for (TBitmap* b : {&one, &rows}) {
      TCanvas& canvas = b->Canvas();
      canvas.SetClipRect({3, 3, 36, 32});
      canvas.Pen().Mode = c.mode;
      canvas.Pen().Width = c.width;
      canvas.Pen().Style = c.style;
      canvas.Pen().Color = clRed;
    }
    for (const Span& s : spans) {
      one.Canvas().MoveTo(s.X0, s.Y);
      one.Canvas().LineTo(s.X1, s.Y);
    }
    rows.Canvas().RowLines(spans);
    EXPECT_EQ(rows.Canvas().PenPos(), one.Canvas().PenPos()) << c.name;
    for (TBitmap* b : {&one, &rows}) {
      b->Canvas().Pen().Style = psDash;
      b->Canvas().LineTo(30, 4);
    }
    EXPECT_TRUE(rows == one) << c.name;
  }
}

}  // namespace
}  // namespace ulmar
