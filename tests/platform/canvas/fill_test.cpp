/*
 * Checks filled and framed shapes by drawing on small bitmaps and reading the pixels back, often
 * as sets. Expected results come from plain rectangles, from a second bitmap drawn another way or
 * from drawing twice in XOR, so there are no stored pictures to maintain. Where the fill is judged
 * alone, the pen is switched off with psClear. Bitmaps start white and much of the ink is black,
 * so a pixel value of 0 usually means painted.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "canvas_test_support.h"
#include "platform/canvas/raster_canvas.h"

namespace ulmar {
namespace {

using test::PixelSet;
using test::PixelsNot;
using test::PixelsOf;
using test::RectPixels;

TEST(Polygon, FillsPixelCentresInsideSoRightAndBottomStayOut) {
  TBitmap b(30, 30);
  TCanvas& c = b.Canvas();
  c.Pen().Style = psClear;
  c.Brush().Color = clBlack;
  const TPoint square[4] = {{5, 5}, {15, 5}, {15, 12}, {5, 12}};
  c.Polygon(square);
  // The centre of pixel 14 is at 14.5, inside the edge at 15, while that of pixel 15 is at 15.5,
  // outside. The result is 10 by 7 pixels.
  EXPECT_EQ(PixelsNot(b), RectPixels({5, 5, 15, 12}));
}

TEST(Polygon, TwoTrianglesSharingAnEdgeNeitherOverlapNorLeaveAGap) {
  TBitmap b(40, 40);
  TCanvas& c = b.Canvas();
  c.Pen().Style = psClear;
  c.Pen().Mode = pmXor;
  // XOR with white turns a white pixel black and a second hit turns it white again. An overlap and
  // a gap therefore both show up as a black pixel missing from the comparison.
  c.Brush().Color = clWhite;
  const TPoint first[3] = {{3, 2}, {37, 9}, {11, 35}};
  const TPoint second[3] = {{37, 9}, {11, 35}, {36, 38}};
  c.Polygon(first);
  c.Polygon(second);
  TBitmap whole(40, 40);
  whole.Canvas().Pen().Style = psClear;
  whole.Canvas().Brush().Color = clBlack;
  // Corners in order around the outline, which makes the shared edge from (37, 9) to (11, 35) a
  // diagonal of this shape.
  const TPoint quad[4] = {{3, 2}, {37, 9}, {36, 38}, {11, 35}};
  whole.Canvas().Polygon(quad);
  EXPECT_EQ(PixelsOf(b, 0), PixelsOf(whole, 0));
}

TEST(Polygon, EvenOddAndWindingDifferOnASelfOverlappingStar) {
  const TPoint star[5] = {{50, 5}, {79, 95}, {2, 39}, {98, 39}, {21, 95}};
  auto fill = [&](TPolyFillMode mode) {
    TBitmap b(100, 100);
    TCanvas& c = b.Canvas();
    c.Pen().Style = psClear;
    c.Brush().Color = clBlack;
    c.SetPolyFillMode(mode);
    c.Polygon(star);
    return b;
  };
  const TBitmap alternate = fill(pfAlternate), winding = fill(pfWinding);
  // The outline goes round the middle twice in the same direction: an even count leaves it empty
  // under the alternate rule, a winding number other than zero fills it.
  EXPECT_EQ(alternate.Pixel(50, 55), 0xFFFFFFu);  // the pentagon in the middle is a hole
  EXPECT_EQ(winding.Pixel(50, 55), 0u);
  EXPECT_EQ(alternate.Pixel(50, 20), 0u);  // a point of the star is filled either way
  EXPECT_EQ(winding.Pixel(50, 20), 0u);
  // Winding fills a superset; the difference is the inner pentagon.
  const PixelSet a = PixelsNot(alternate), w = PixelsNot(winding);
  // std::includes needs both ranges sorted, which std::set guarantees.
  EXPECT_TRUE(std::includes(w.begin(), w.end(), a.begin(), a.end()));
  EXPECT_GT(w.size() - a.size(), 500u);
}

TEST(Polygon, HolesOfAPolyPolygonStayTransparent) {
  TBitmap b(50, 50);
  TCanvas& c = b.Canvas();
  c.Pen().Style = psClear;
  c.Brush().Color = clBlack;
  const TPoint rings[8] = {{0, 0},   {40, 0},  {40, 40}, {0, 40},
                           {10, 10}, {30, 10}, {30, 30}, {10, 30}};
  const int counts[2] = {4, 4};
  // Both rings run the same way round, so the hole depends on the default even-odd rule. In
  // winding mode the middle would count 2 and be filled.
  c.PolyPolygon(rings, counts);
  PixelSet expected = RectPixels({0, 0, 40, 40});
  for (const auto& p : RectPixels({10, 10, 30, 30})) expected.erase(p);
  EXPECT_EQ(PixelsNot(b), expected);
  // Counts beyond the points draw nothing rather than read past them.
  const int bad[2] = {4, 9};
  TBitmap other(50, 50);
  // The counts ask for 4 + 9 = 13 points while the array holds 8. The first ring alone would be
  // valid, yet it is not drawn either.
  other.Canvas().PolyPolygon(rings, bad);
  EXPECT_TRUE(PixelsNot(other).empty());
}

TEST(Polygon, ClippedFillIsTheWholeFillInsideTheClip) {
  // The fixed seed lets a failing round, whose number is printed, come up again on the next run.
  std::mt19937 rng(3);
  // The range reaches well past the 50 pixel surface on both sides, so many edges enter the clip
  // from outside. The pen stays on, so outlines are compared too.
  std::uniform_int_distribution<int> coord(-40, 90);
  for (int i = 0; i < 100; ++i) {
    TPoint ring[6];
    for (auto& p : ring) p = {coord(rng), coord(rng)};
    TBitmap full(50, 50), clipped(50, 50);
    for (TBitmap* b : {&full, &clipped}) b->Canvas().Brush().Color = clBlack;
    const TRect clip{8, 3, 41, 37};
    clipped.Canvas().SetClipRect(clip);
    full.Canvas().Polygon(ring);
    clipped.Canvas().Polygon(ring);
    PixelSet inside;
    for (const auto& p : PixelsNot(full))
      if (clip.Contains(p.first, p.second)) inside.insert(p);
    ASSERT_EQ(PixelsNot(clipped), inside) << i;
  }
}

TEST(Brush, HatchesAlignAcrossAdjacentFills) {
  for (const TBrushStyle style :
       {bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross}) {
    TBitmap split(40, 40), whole(40, 40);
    for (TBitmap* b : {&split, &whole}) {
      b->Canvas().Brush().Style = style;
      b->Canvas().Brush().Color = clBlack;
    }
    split.Canvas().FillRect({0, 0, 13, 40});
    // The split at 13 is not a multiple of the 8 pixel period, so a pattern started afresh at the
    // left edge of this fill would be shifted against the first part.
    split.Canvas().FillRect({13, 0, 40, 40});
    whole.Canvas().FillRect({0, 0, 40, 40});
    EXPECT_TRUE(split == whole) << kBrushStyleNames[style];
    // Lines, not a solid fill, and transparent between them.
    const size_t ink = PixelsNot(whole).size();
    // The bounds are 160 and 800 of 1600 pixels. One line in every 8 pixels gives about 200, and
    // crossed lines not quite twice that.
    EXPECT_GT(ink, 40u * 40 / 10) << kBrushStyleNames[style];
    EXPECT_LT(ink, 40u * 40 / 2) << kBrushStyleNames[style];
  }
  TBitmap b(16, 16);
  b.Canvas().Brush().Style = bsFDiagonal;
  b.Canvas().Brush().Color = clBlack;
  b.Canvas().FillRect({0, 0, 16, 16});
  EXPECT_EQ(b.Pixel(3, 3), 0u);  // a diagonal runs from top-left to bottom-right
  // Eight pixels right of (3, 3) on the same row, one period of the pattern further on.
  EXPECT_EQ(b.Pixel(11, 3), 0u);
  EXPECT_EQ(b.Pixel(4, 3), 0xFFFFFFu);
}

TEST(Rectangle, HandleFromMinusFiveToPlusFiveIsTenPixels) {
  TBitmap b(40, 40);
  TCanvas& c = b.Canvas();
  c.Brush().Style = bsClear;
  c.Rectangle(20 - 5, 20 - 5, 20 + 5, 20 + 5);
  const TRect box = test::BoxOf(PixelsNot(b));
  EXPECT_EQ(box, (TRect{15, 15, 25, 25}));
  // 10 * 10 less the untouched 8 * 8 inside.
  EXPECT_EQ(PixelsNot(b).size(), 36u);  // the frame only
}

TEST(Rectangle, PenFramesBrushFillsTheInside) {
  TBitmap b(20, 20);
  TCanvas& c = b.Canvas();
  c.Pen().Color = clRed;
  c.Brush().Color = clBlue;
  // The corners are put in order first, giving 2, 4, 12, 14. The frame takes the outermost pixel
  // on each side, which leaves 8 by 8 for the brush.
  c.Rectangle(12, 14, 2, 4);  // given the other way round
  EXPECT_EQ(PixelsOf(b, ColorToRGB(clBlue)), RectPixels({3, 5, 11, 13}));
  // Ten pixels each for top and bottom, and eight more for each side, so that corners are not
  // counted twice.
  EXPECT_EQ(PixelsOf(b, ColorToRGB(clRed)).size(), 10u * 2 + 8u * 2);
  // Without a pen the platform fills one pixel less at the right and bottom.
  TBitmap n(20, 20);
  n.Canvas().Pen().Style = psClear;
  n.Canvas().Brush().Color = clBlue;
  n.Canvas().Rectangle(2, 4, 12, 14);
  EXPECT_EQ(PixelsNot(n), RectPixels({2, 4, 11, 13}));
}

TEST(Rectangle, WidePenBandIsItsWidth) {
  TBitmap b(40, 40);
  TCanvas& c = b.Canvas();
  c.Pen().Width = 3;
  c.Brush().Color = clBlue;
  c.Rectangle(10, 10, 30, 30);
  int band = 0;
  // Row 20 crosses the left and right bands but not the top or bottom. The black pen reads as 0
  // and the blue brush does not.
  for (int x = 0; x < 40; ++x) band += b.Pixel(x, 20) == 0;
  EXPECT_EQ(band, 6);  // three on each side
  EXPECT_EQ(b.Pixel(20, 20), ColorToRGB(clBlue));
}

// Far rectangles whose inner or outer edges pass the end of the coordinate range.
TEST(Rectangle, FarAtTheEndsOfTheRangeDrawsNothing) {
  struct Case {
    int x1, y1, x2, y2;
    TPenStyle style;
    int width;
  };
  const Case cases[] = {
      {INT32_MIN, 0, INT32_MIN, 50, psClear, 1},
      {0, INT32_MIN, 50, INT32_MIN, psClear, 1},
      {INT32_MAX - 1, 0, INT32_MAX, 50, psSolid, 5},
      {INT32_MIN, 0, INT32_MIN + 1, 50, psSolid, 5},
      {0, INT32_MAX - 2, 50, INT32_MAX, psInsideFrame, 9},
  };
  for (const Case& k : cases) {
    TBitmap b(60, 60);
    TCanvas& c = b.Canvas();
    c.Pen().Style = k.style;
    c.Pen().Width = k.width;
    c.Brush().Color = clBlue;
    // Moving an edge down from INT32_MIN, or out by half a pen width near INT32_MAX, leaves the
    // range of int, and signed overflow is undefined. A wrapped edge could also put a far
    // rectangle across the bitmap.
    c.Rectangle(k.x1, k.y1, k.x2, k.y2);
    EXPECT_TRUE(PixelsNot(b).empty()) << k.x1 << "," << k.y1 << " " << k.x2 << "," << k.y2;
  }
}

// A styled frame is stepped once around: in XOR it shows the same pixels as in copy mode,
// also when it is only one pixel wide or high (and a 1x1 frame still has its pixel).
TEST(Rectangle, StyledFrameTouchesEachPixelOnce) {
  // Sizes 25x15, 1x20, 28x1 and 1x1. In the thin ones opposite sides fall on the same pixels,
  // where a frame drawn as four separate lines would hit them twice.
  const TRect frames[] = {{5, 5, 30, 20}, {5, 5, 6, 25}, {5, 5, 33, 6}, {5, 5, 6, 6}};
  for (const TPenStyle style : {psDot, psDash, psDashDotDot}) {
    for (const TRect& r : frames) {
      TBitmap copied(40, 40), xored(40, 40);
      for (TBitmap* b : {&copied, &xored}) {
        TCanvas& c = b->Canvas();
        c.Pen().Style = style;
        c.Pen().Mode = b == &xored ? pmXor : pmCopy;
        c.Pen().Color = b == &xored ? clWhite : clBlack;  // white XOR white is black
        c.Brush().Style = bsClear;
        c.Rectangle(r);
      }
      // Two empty sets would compare equal and prove nothing.
      ASSERT_FALSE(PixelsNot(copied).empty());
      EXPECT_EQ(PixelsNot(xored), PixelsNot(copied))
          << kPenStyleNames[style] << " " << r.Right - r.Left << "x" << r.Bottom - r.Top;
    }
  }
}

TEST(FillRect, UsesTheBrushAndIgnoresThePenMode) {
  TBitmap b(20, 20);
  TCanvas& c = b.Canvas();
  c.Pen().Mode = pmXor;
  c.Brush().Color = clGreen;
  c.FillRect({2, 2, 8, 8});
  c.FillRect({2, 2, 8, 8});  // a second time: still green, not XORed away
  EXPECT_EQ(PixelsOf(b, ColorToRGB(clGreen)), RectPixels({2, 2, 8, 8}));
  // Unlike Rectangle, which puts swapped corners in order.
  c.FillRect({15, 15, 10, 18});  // inverted: nothing, not normalised
  c.FillRect({10, 10, 10, 18});  // empty
  EXPECT_EQ(PixelsNot(b).size(), 36u);
  c.Brush().Color = clRed;
  // The frame is one pixel wide and takes the brush colour: 5 across the top and bottom and 2 more
  // on each side make 14.
  c.FrameRect({10, 10, 15, 14});
  EXPECT_EQ(PixelsOf(b, ColorToRGB(clRed)).size(), 5u * 2 + 2u * 2);
  c.Brush().Style = bsClear;
  c.FillRect({0, 0, 20, 20});
  // The clear brush painted nothing, so the count is still the 36 of the square and the 14 of the
  // frame.
  EXPECT_EQ(PixelsNot(b).size(), 36u + 14u);
}

TEST(Ellipse, IsSymmetricAndInsideItsBox) {
  TBitmap b(50, 50);
  TCanvas& c = b.Canvas();
  c.Brush().Color = clBlue;
  c.Ellipse(5, 10, 45, 30);
  const PixelSet all = PixelsNot(b);
  EXPECT_EQ(test::BoxOf(all), (TRect{5, 10, 45, 30}));
  // Each pixel needs its partner through the centre of the box. Columns run from 5 to 44 and rows
  // from 10 to 29, so (5, 20) pairs with (44, 19).
  for (const auto& [x, y] : all) EXPECT_TRUE(all.count({5 + 44 - x, 10 + 29 - y})) << x << "," << y;
  EXPECT_EQ(b.Pixel(25, 20), ColorToRGB(clBlue));
  EXPECT_EQ(b.Pixel(25, 10), 0u);        // the outline at the top
  EXPECT_EQ(b.Pixel(5, 10), 0xFFFFFFu);  // corners of the box stay out
}

// Each primitive drawn twice in XOR gives the bitmap back exactly.
TEST(PenMode, XorDrawnTwiceRestoresTheBitmap) {
  struct Case {
    const char* name;
    // Run twice on the same canvas, so it has to set its own start point and any pen or brush
    // change itself. Some of these hold star, rings and counts by reference, which must outlive
    // the cases.
    std::function<void(TCanvas&)> draw;
  };
  const TPoint star[5] = {{30, 2}, {48, 57}, {1, 22}, {59, 22}, {12, 57}};
  const TPoint rings[8] = {{0, 0},   {50, 3},  {55, 50}, {2, 45},
                           {10, 10}, {30, 12}, {25, 30}, {12, 28}};
  const int counts[2] = {4, 4};
  const Case cases[] = {
      {"line",
       [](TCanvas& c) {
         c.MoveTo(3, 50);
         c.LineTo(57, 7);
       }},
      {"square of LineTo",
       [](TCanvas& c) {
         c.MoveTo(10, 10);
         c.LineTo(40, 10);
         c.LineTo(40, 40);
         c.LineTo(10, 40);
         c.LineTo(10, 10);
       }},
      {"wide line",
       [](TCanvas& c) {
         c.Pen().Width = 5;
         c.MoveTo(3, 3);
         c.LineTo(50, 40);
       }},
      {"dotted line",
       [](TCanvas& c) {
         c.Pen().Style = psDot;
         c.MoveTo(0, 30);
         c.LineTo(59, 31);
       }},
      {"polygon", [&](TCanvas& c) { c.Polygon(star); }},
      {"winding polygon",
       [&](TCanvas& c) {
         c.SetPolyFillMode(pfWinding);
         c.Polygon(star);
       }},
      {"hatched polypolygon",
       [&](TCanvas& c) {
         c.Brush().Style = bsDiagCross;
         c.PolyPolygon(rings, counts);
       }},
      {"rectangle", [](TCanvas& c) { c.Rectangle(5, 8, 50, 44); }},
      {"wide rectangle",
       [](TCanvas& c) {
         c.Pen().Width = 4;
         c.Rectangle(5, 8, 50, 44);
       }},
      {"ellipse", [](TCanvas& c) { c.Ellipse(4, 6, 55, 50); }},
      {"thin ellipse",
       [](TCanvas& c) {
         c.Brush().Style = bsClear;
         c.Ellipse(20, 2, 23, 58);
       }},
  };
  for (const Case& k : cases) {
    TBitmap b(60, 60);
    test::PaintNoise(b);
    // Copied before the first drawing, as the reference for both comparisons.
    const TBitmap before(b);
    TCanvas& c = b.Canvas();
    c.Pen().Color = RGB(0x5A, 0xC3, 0x0F);
    c.Brush().Color = RGB(0x11, 0x22, 0xF0);
    c.Pen().Mode = pmXor;
    k.draw(c);
    // Guards against a case that draws nothing and would pass the second check without testing
    // anything.
    EXPECT_FALSE(b == before) << k.name;
    // Restoring works when both runs touch the same pixels equally often. A pixel hit twice within
    // one run is restored as well, so this test does not show that shapes touch pixels once.
    k.draw(c);
    EXPECT_TRUE(b == before) << k.name;
  }
}

TEST(PenMode, EachModeCombinesPenAndPixelBitwise) {
  // The low bytes, 01011010 and 00111100, contain the four possible pairs of pen and pixel bits,
  // so the 16 modes give 16 different results.
  const uint32_t pen = 0x0FF05A, dst = 0x33CC3C;
  // Indexed by the numeric value of TPenMode, so the order here must follow that enumeration. The
  // mask removes the top byte that ~ sets. For example, pen ^ dst is 0x3C3C66.
  const uint32_t expected[16] = {0x000000,
                                 0xFFFFFF,
                                 dst,
                                 ~dst & 0xFFFFFF,
                                 pen,
                                 ~pen & 0xFFFFFF,
                                 (pen | ~dst) & 0xFFFFFF,
                                 pen & ~dst & 0xFFFFFF,
                                 (~pen | dst) & 0xFFFFFF,
                                 ~pen & dst & 0xFFFFFF,
                                 pen | dst,
                                 ~(pen | dst) & 0xFFFFFF,
                                 pen & dst,
                                 ~(pen & dst) & 0xFFFFFF,
                                 pen ^ dst,
                                 ~(pen ^ dst) & 0xFFFFFF};
  for (int mode = 0; mode < 16; ++mode) {
    TBitmap b(4, 4);
    b.SetPixelRGB(1, 1, dst);
    TCanvas& c = b.Canvas();
    c.Pen().Color = TColor(pen);
    c.Pen().Mode = TPenMode(mode);
    c.MoveTo(1, 1);
    // LineTo leaves out its end point, so this draws the single pixel (1, 1) and (2, 1) stays
    // white.
    c.LineTo(2, 1);
    EXPECT_EQ(b.Pixel(1, 1), expected[mode]) << kPenModeNames[mode];
    EXPECT_EQ(b.Pixel(2, 1), 0xFFFFFFu) << kPenModeNames[mode];
  }
}

TEST(Pixels, GetAndSetHonourTheClip) {
  TBitmap b(10, 10);
  TCanvas& c = b.Canvas();
  c.SetClipRect({2, 2, 6, 6});
  c.SetPixel(1, 1, clRed);
  c.SetPixel(3, 3, clRed);
  EXPECT_EQ(b.Pixel(1, 1), 0xFFFFFFu);
  EXPECT_EQ(c.GetPixel(3, 3), clRed);
  // This pixel exists on the surface but lies outside the clip, and reads the same as one off the
  // bitmap.
  EXPECT_EQ(c.GetPixel(1, 1), clNone);
  EXPECT_EQ(c.GetPixel(-5, 100), clNone);
  c.ResetClipRect();
  // White and not red: the earlier SetPixel outside the clip was dropped, not kept back.
  EXPECT_EQ(c.GetPixel(1, 1), clWhite);
}

TEST(Clip, EveryPrimitiveStaysInsideIt) {
  TBitmap b(60, 60);
  TCanvas& c = b.Canvas();
  const TRect clip{20, 15, 40, 45};
  // Set before any drawing and left in place for all of it.
  c.SetClipRect(clip);
  c.Brush().Color = clBlue;
  c.Pen().Width = 3;
  c.MoveTo(0, 0);
  c.LineTo(59, 59);
  const TPoint tri[3] = {{0, 30}, {59, 0}, {59, 59}};
  c.Polygon(tri);
  c.Rectangle(0, 0, 60, 60);
  c.Ellipse(0, 0, 60, 60);
  c.FillRect({0, 0, 60, 60});
  c.FrameRect({0, 0, 60, 60});
  c.TextOut(0, 20, "Clip clip clip clip");
  TBitmap picture(60, 60);
  picture.Canvas().Brush().Color = clRed;
  picture.Canvas().FillRect({0, 0, 60, 60});
  // Covers -3 to 57 both ways, past the clip on every side, as does the stretched copy after it.
  c.Draw(-3, -3, picture);
  c.StretchDraw({0, 0, 120, 120}, picture);
  for (const auto& [x, y] : PixelsNot(b)) ASSERT_TRUE(clip.Contains(x, y)) << x << "," << y;
  // 20 * 30 = 600 pixels, all painted. Together with the loop above this shows that the clip is
  // filled up to its edges and not merely respected.
  EXPECT_EQ(PixelsNot(b).size(), size_t(clip.Width() * clip.Height()));
}

}  // namespace
}  // namespace ulmar
