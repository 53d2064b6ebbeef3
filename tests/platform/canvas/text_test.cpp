/*
 * Draws text on bitmaps and compares the inked pixels with the extents the canvas reports, for
 * faces, heights, styles, turned text and extreme sizes. The helper Draw sets up the font, writes
 * at (100, 150) without a background and returns both the ink and the extent. Tests that need an
 * opaque cell, a noisy background or another resolution set up their own bitmaps. The accented
 * literals have to stay single Windows-1250 bytes when the file is edited.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "canvas_test_support.h"
#include "platform/canvas/raster_canvas.h"

namespace ulmar {
namespace {

using test::BoxOf;
using test::PixelSet;
using test::PixelsNot;
using test::PixelsOf;

// Ink ends at the edge of the bitmap, 200 pixels right of where the text starts, while the extent
// is measured. Long texts are therefore compared by extent.
struct Drawn {
  PixelSet ink;
  TSize extent;
};

Drawn Draw(std::string_view text, int height = -24, int escapement = 0, const char* face = "Arial",
           TFontStyles style = 0) {
  TBitmap b(300, 300);
  TCanvas& c = b.Canvas();
  c.Font().Name = face;
  c.Font().SetHeight(height);
  c.Font().Escapement = escapement;
  c.Font().Style = style;
  // With a solid brush the cell would be filled too, and its pixels could count as ink.
  c.Brush().Style = bsClear;
  c.TextOut(100, 150, text);
  return {PixelsNot(b), c.TextExtent(text)};
}

TEST(Text, CzechLettersGetTheirOwnGlyphs) {
  // The literals are Windows-1250 bytes; each accented letter must find its glyph, not the
  // box of a missing one, and carry its accent above the plain letter.
  const struct {
    const char* accented;
    const char* plain;
  } letters[] = {{"ř", "r"}, {"ů", "u"}, {"Ž", "Z"}};
  const PixelSet missing = Draw("\x81").ink;  // a control character: no glyph
  for (const auto& l : letters) {
    // Saved as UTF-8 these letters would take two bytes each and the test would draw other glyphs,
    // so it stops here.
    ASSERT_EQ(std::string(l.accented).size(), 1u);  // one byte: Windows-1250
    const Drawn accented = Draw(l.accented), plain = Draw(l.plain);
    ASSERT_FALSE(accented.ink.empty()) << l.plain;
    EXPECT_NE(accented.ink, missing) << l.plain;
    // y grows downwards, so a smaller Top means that the accented letter reaches higher; the equal
    // Bottom shows that both stand on the same line.
    EXPECT_LT(BoxOf(accented.ink).Top, BoxOf(plain.ink).Top) << l.plain;
    EXPECT_EQ(BoxOf(accented.ink).Bottom, BoxOf(plain.ink).Bottom) << l.plain;
  }
}

TEST(Text, ExtentIsTheCellThatOpaqueTextFills) {
  const std::string text = "Žluťoučký kůň řeže";
  TBitmap b(400, 100);
  TCanvas& c = b.Canvas();
  c.Font().SetHeight(-20);
  c.Brush().Color = clRed;
  c.TextOut(10, 20, text);
  const TSize extent = c.TextExtent(text);
  const TRect cell{10, 20, 10 + extent.cx, 20 + extent.cy};
  // The red background and the black letters together are the pixels that are not white, and their
  // box must be the cell, neither smaller nor larger.
  EXPECT_EQ(BoxOf(PixelsNot(b)), cell);
  const PixelSet ink = PixelsOf(b, 0);
  const TRect box = BoxOf(ink);
  EXPECT_GE(box.Left, cell.Left);
  EXPECT_LE(box.Right, cell.Right);
  EXPECT_GE(box.Top, cell.Top);
  EXPECT_LE(box.Bottom, cell.Bottom);
  EXPECT_LE(box.Left - cell.Left, 3);  // the ink starts and ends near the cell's ends
  EXPECT_LE(cell.Right - box.Right, 3);
  EXPECT_EQ(c.TextWidth(text), extent.cx);
  EXPECT_EQ(c.TextHeight(text), extent.cy);
  EXPECT_EQ(c.PenPos(), (TPoint{0, 0}));  // TextOut leaves the pen position alone
}

TEST(Text, QuarterTurnSwapsTheExtentAndTurnsTheCell) {
  const std::string text = "Kůň";
  const Drawn flat = Draw(text), up = Draw(text, -24, 900);
  // Escapement counts tenths of a degree, so 900 is a quarter turn and the extent is that of the
  // turned box.
  EXPECT_EQ(up.extent.cx, flat.extent.cy);
  EXPECT_EQ(up.extent.cy, flat.extent.cx);
  // Turned counter-clockwise about the cell's top-left corner (100, 150): the text runs up.
  const TRect cell{100, 150 - flat.extent.cx, 100 + flat.extent.cy, 150};
  // A flat extent of w x h becomes columns 100 to 100 + h and rows 150 - w to 150, because the
  // corner the text hangs from stays in place.
  const TRect box = BoxOf(up.ink);
  EXPECT_GE(box.Left, cell.Left);
  EXPECT_LE(box.Right, cell.Right);
  EXPECT_GE(box.Top, cell.Top - 1);
  EXPECT_LE(box.Bottom, cell.Bottom + 1);
  EXPECT_NEAR(double(box.Height()), double(BoxOf(flat.ink).Width()), 2.0);
  // An opaque turned cell covers exactly the turned extent.
  TBitmap b(300, 300);
  TCanvas& c = b.Canvas();
  c.Font().SetHeight(-24);
  c.Font().Escapement = 900;
  c.Brush().Color = clRed;
  c.TextOut(100, 150, text);
  EXPECT_EQ(BoxOf(PixelsNot(b)), cell);
}

TEST(Text, DesktopFacesMapToMetricCompatibleFaces) {
  const std::string text = "Hranice katastrálního území";
  EXPECT_EQ(Draw(text, -16, 0, "Arial").extent, Draw(text, -16, 0, "Liberation Sans").extent);
  EXPECT_EQ(Draw(text, -16, 0, "Times New Roman").extent,
            Draw(text, -16, 0, "Liberation Serif").extent);
  // These differences show that the equal extents above do not come from one fallback face serving
  // every name.
  EXPECT_NE(Draw(text, -16, 0, "Arial").extent.cx, Draw(text, -16, 0, "DejaVu Sans").extent.cx);
  EXPECT_NE(Draw(text, -16, 0, "Arial").extent.cx, Draw(text, -16, 0, "Courier New").extent.cx);
  EXPECT_FALSE(Draw(text, -16, 0, "No Such Face At All").ink.empty());  // the fallback
}

TEST(Text, HeightIsTheEmOrTheCellAndSizeFollowsTheResolution) {
  // A negative height is that of the em, a positive one that of the whole cell, so the same 40
  // gives a larger cell when negative.
  const Drawn em = Draw("M", -40), cell = Draw("M", 40);
  EXPECT_GT(em.extent.cy, 40);  // ascent + descent exceed the em
  EXPECT_NEAR(cell.extent.cy, 40, 1);
  TBitmap screen(10, 10), print(10, 10);
  print.Canvas().SetLogPixels(300, 300);
  screen.Canvas().Font().SetSize(10);
  print.Canvas().Font().SetSize(10);
  const double ratio = double(print.Canvas().TextHeight("Ag")) / screen.Canvas().TextHeight("Ag");
  // 10 points are 13.3 pixels at 96 dpi and 41.7 at 300. Rounding to whole pixels weighs more on
  // the small size, hence the tolerance.
  EXPECT_NEAR(ratio, 300.0 / 96.0, 0.15);
}

TEST(Text, StylesChangeTheGlyphs) {
  const Drawn plain = Draw("Parcela"),
              bold = Draw("Parcela", -24, 0, "Arial", FontStyleBit(fsBold));
  EXPECT_GT(bold.ink.size(), plain.ink.size());
  const Drawn under = Draw("Parcela", -24, 0, "Arial", FontStyleBit(fsUnderline));
  // No letter of this word goes below the baseline, so only the underline can move the bottom
  // edge.
  EXPECT_GT(BoxOf(under.ink).Bottom, BoxOf(plain.ink).Bottom);
  EXPECT_EQ(under.extent, plain.extent);
  const Drawn struck = Draw("Parcela", -24, 0, "Arial", FontStyleBit(fsStrikeOut));
  EXPECT_GT(struck.ink.size(), plain.ink.size());
}

TEST(Text, TransparentTextKeepsTheBackgroundAndHugeTextReturnsAtOnce) {
  TBitmap b(100, 60);
  test::PaintNoise(b);
  const TBitmap before(b);
  TCanvas& c = b.Canvas();
  c.Brush().Style = bsClear;
  c.TextOut(5, 5, "abc");
  size_t changed = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 100; ++x)
      if (b.Pixel(x, y) != before.Pixel(x, y)) {
        ++changed;
        // A changed pixel must be pure black: the letters are drawn without blending into the
        // noise.
        EXPECT_EQ(b.Pixel(x, y), 0u);
      }
  EXPECT_GT(changed, 20u);
  const auto start = std::chrono::steady_clock::now();
  // This height stays set for both calls below. The first also starts at the ends of the 32-bit
  // range, where adding any extent in 32 bits would overflow.
  c.Font().SetHeight(-50000000);
  c.TextOut(INT32_MIN, INT32_MAX, "Obrovský popis");
  c.TextOut(0, 0, "Obrovský popis");
  EXPECT_GT(c.TextWidth("Obrovský popis"), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

}  // namespace
}  // namespace ulmar
