#include "render/colors/color_code.h"

#include "render/render_test_support.h"

namespace ulmar::test {
namespace {

using ColorCode = RenderTest;

TEST_F(ColorCode, DecodesCodesAndPaletteIndexes) {
  struct Case {
    int16_t code;
    TColor expected;
  };
  const Case cases[] = {
      {0, clWhite},                   // palette index 0
      {13, clBlack},                  // palette index 13
      {11, RGB(255, 0, 0)},           // palette index 11
      {16, clBlack},                  // past the palette's end
      {32767, clBlack},               // far past it
      {-31744, RGB(255, 0, 0)},       // red in bits 10-14
      {-992, RGB(0, 255, 0)},         // green in bits 5-9
      {-31, RGB(0, 0, 255)},          // blue in bits 0-4
      {-(16 << 10), RGB(128, 0, 0)},  // c * 8
      {-(30 << 5), RGB(0, 240, 0)},   // 30 * 8, only 31 becomes 255
      {kBlackColorCode, clBlack},     // -32768 wraps to itself: no component set
  };
  for (const Case& c : cases) EXPECT_EQ(DejBarvicku(c.code), c.expected) << c.code;
}

TEST_F(ColorCode, PaletteIndexIsNoRGBCode) {
  EXPECT_EQ(FenraWtoWinColor(0), 0);
  EXPECT_EQ(FenraWtoWinColor(11), 0);
  EXPECT_EQ(FenraWtoWinColor(32767), 0);
}

TEST_F(ColorCode, EncodesColours) {
  struct Case {
    TColor color;
    int16_t expected;
  };
  const Case cases[] = {
      {RGB(255, 0, 0), -31744},
      {RGB(0, 0, 255), -31},
      {RGB(8, 8, 8), -((1 << 10) | (1 << 5) | 1)},
      {RGB(15, 16, 23), -((1 << 10) | (2 << 5) | 2)},  // three low bits dropped
      {RGB(255, 255, 255), -32767},
      // Near black would be 0, palette index 0, white: it is black instead.
      {RGB(7, 7, 7), kBlackColorCode},
      {clBlack, kBlackColorCode},
  };
  for (const Case& c : cases) EXPECT_EQ(WinColorToFenraW(c.color), c.expected) << c.color;
  EXPECT_EQ(DejBarvicku(WinColorToFenraW(RGB(7, 7, 7))), clBlack);
}

TEST_F(ColorCode, EveryRGBCodeRoundTrips) {
  for (int code = -1; code >= -32768; --code) {
    const int16_t c = static_cast<int16_t>(code);
    ASSERT_EQ(WinColorToFenraW(FenraWtoWinColor(c)), c) << code;
  }
}

TEST_F(ColorCode, PaletteIndexesBecomeRGBCodes) {
  EXPECT_EQ(DejBarvickuFenraW(-5), -5);
  EXPECT_EQ(DejBarvickuFenraW(11), -31744);
  EXPECT_EQ(DejBarvickuFenraW(13), kBlackColorCode);  // black from the palette stays black
  EXPECT_EQ(DejBarvickuFenraW(99), kBlackColorCode);  // past the end: black
  EXPECT_EQ(DejBarvickuFenraW(0), -32767);            // white
}

TEST_F(ColorCode, IndexesFollowTheSystemPalette) {
  SystemColorPalette()->PutColor(0, RGB(1, 2, 3));
  EXPECT_EQ(DejBarvicku(0), RGB(1, 2, 3));
  SystemColorPalette()->NextColor(RGB(9, 9, 9));
  EXPECT_EQ(DejBarvicku(16), RGB(9, 9, 9));
}

}  // namespace
}  // namespace ulmar::test
