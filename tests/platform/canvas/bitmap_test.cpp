/*
 * Pins down the pixel layout, size limits and memory budget of TBitmap and the clip that follows
 * its size, plus system colours and font height arithmetic.
 */
#include <gtest/gtest.h>

#include "platform/canvas/bitmap.h"
#include "platform/canvas/canvas.h"

namespace ulmar {
namespace {

TEST(Bitmap, RowsArePaddedBlueGreenRedAndStartWhite) {
  TBitmap b(5, 3);
  EXPECT_EQ(b.RowStride(), 16u);  // 15 bytes rounded up to 4
  EXPECT_EQ(b.Pixel(4, 2), 0xFFFFFFu);
  b.SetPixelRGB(1, 2, RGB(10, 20, 30));
  // Three bytes a pixel, so pixel 1 starts at offset 3.
  const uint8_t* p = b.ScanLine(2) + 3;
  EXPECT_EQ(p[0], 30);  // blue first
  EXPECT_EQ(p[1], 20);
  EXPECT_EQ(p[2], 10);
  EXPECT_EQ(TColor(b.Pixel(1, 2)), RGB(10, 20, 30));
}

TEST(Bitmap, CreationBeyondTheBudgetFailsAndFreesItsShare) {
  BitmapBudget budget(100 * 1000);
  TBitmap small(100, 100, &budget);  // 30,000 bytes
  EXPECT_EQ(budget.InUse(), 30000u);
  // Needs 120,000 bytes on top of 30,000, over the 100,000 allowed; the use must stay as it was.
  EXPECT_THROW(TBitmap(200, 200, &budget), EOutOfResources);
  EXPECT_EQ(budget.InUse(), 30000u);
  {
    TBitmap second(100, 200, &budget);  // 60,000: still fits
    EXPECT_EQ(budget.InUse(), 90000u);
  }
  EXPECT_EQ(budget.InUse(), 30000u);
}

TEST(Bitmap, FailedResizeKeepsTheOldPixels) {
  BitmapBudget budget(4000);
  TBitmap b(10, 10, &budget);
  b.SetPixelRGB(3, 3, 0x123456);
  // 100 rows of 300 bytes exceed 4000, while the old 10 rows of 32 fit.
  EXPECT_THROW(b.SetSize(100, 100), EOutOfResources);
  EXPECT_EQ(b.Width(), 10);
  EXPECT_EQ(b.Pixel(3, 3), 0x123456u);
}

TEST(Bitmap, AbsurdSizesAreRefusedWithoutAllocating) {
  EXPECT_THROW(TBitmap(-1, 10), EOutOfResources);
  EXPECT_THROW(TBitmap(1 << 21, 1), EOutOfResources);
  // 3 * 2^40 bytes, a product that would wrap to 0 in 32 bits.
  EXPECT_THROW(TBitmap(1 << 20, 1 << 20), EOutOfResources);
}

TEST(Bitmap, CanvasFollowsTheSizeAndTheClipStartsAsTheSurface) {
  TBitmap b(20, 10);
  EXPECT_EQ(b.Canvas().ClipRect(), (TRect{0, 0, 20, 10}));
  b.SetSize(30, 40);
  EXPECT_EQ(b.Canvas().ClipRect(), (TRect{0, 0, 30, 40}));
  // Cut to the surface: right 100 becomes 30 and bottom 100 becomes 40.
  b.Canvas().SetClipRect({5, 5, 100, 100});
  EXPECT_EQ(b.Canvas().ClipRect(), (TRect{5, 5, 30, 40}));
}

TEST(Colour, SystemColoursComeFromTheFixedTable) {
  EXPECT_EQ(ColorToRGB(clWindow), 0xFFFFFFu);
  EXPECT_EQ(ColorToRGB(clWindowText), 0u);
  EXPECT_EQ(ColorToRGB(clBtnFace), uint32_t(RGB(212, 208, 200)));
  EXPECT_EQ(ColorToRGB(SystemColor(200)), 0u);
  EXPECT_EQ(ColorToRGB(clRed), 0x0000FFu);
}

TEST(Font, SizeAndHeightFollowTheResolution) {
  TFont f;
  f.SetSize(8);
  EXPECT_EQ(f.Height(), -11);  // 8 * 96 / 72 = 10.67
  f.SetSize(10);
  // 10 * 96 / 72 = 13.33; the way back, 9.75, rounds to 10 again.
  EXPECT_EQ(f.Height(), -13);
  EXPECT_EQ(f.Size(), 10);
  f.PixelsPerInch = 300;
  // Set again so that the height is worked out for the new resolution.
  f.SetSize(10);
  EXPECT_EQ(f.Height(), -42);  // 41.67
}

}  // namespace
}  // namespace ulmar
