/*
 * Checks how the root square of a quadtree is chosen and enlarged, from the rounding helpers up to
 * the two functions that return a 32-bit origin and width. Fixed tables give exact results, and
 * random runs check what must hold for any input, such as covering the given range. The last tests
 * cover results that do not fit 32 bits, which must raise an exception and not wrap around.
 */
#include "geometry/plane/quad_root.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/exception.h"

namespace ulmar {
namespace {

using namespace quad_root;

TEST(QuadRootRules, LowerUpperPow2AboveAligned) {
  // A whole number other than 0 is still pushed outwards: Lower(-3) is -4 and Upper(3) is 4,
  // unlike floor and ceil. On the other side of zero the fraction is just cut off.
  EXPECT_EQ(Lower(-3), -4);
  EXPECT_EQ(Lower(-2.5), -3);
  EXPECT_EQ(Lower(2.5), 2);
  EXPECT_EQ(Lower(0), 0);
  EXPECT_EQ(Upper(3), 4);
  EXPECT_EQ(Upper(2.5), 3);
  EXPECT_EQ(Upper(0), 0);
  EXPECT_EQ(Upper(-2.5), -2);
  struct P2 {
    int64_t n, p;
  };
  // The power is strictly greater than the argument, so 4 gives 8, and zero or a negative number
  // gives 1.
  for (const P2 c : {P2{-3, 1}, P2{0, 1}, P2{1, 2}, P2{4, 8}, P2{5, 8}, P2{7, 8}, P2{8, 16}}) {
    EXPECT_EQ(Pow2Above(c.n), c.p) << c.n;
  }
  EXPECT_EQ(Aligned(256, -37.5), -256);
  EXPECT_EQ(Aligned(32, 3), 0);
  EXPECT_EQ(Aligned(2, 7), 6);
  EXPECT_EQ(Aligned(8, 0), -8);  // v = 0 gives -W
  EXPECT_EQ(Aligned(0, 2.5), 2);
}

TEST(VratNormCtverec, WorkedExamples) {
  struct Case {
    double x1, y1, x2, y2;
    int32_t qx, qy, w;
  };
  // In the first case the extent 137.5 calls for 256, but a square of 256 from -256 would end at
  // 0, short of 100, so the width is 512. In the last, the width 2 from 6 ends at 8 and covers
  // 7.5.
  const Case cases[] = {
      {-37.5, 3, 100, 20, -256, 0, 512},
      {100, 20, -37.5, 3, -256, 0, 512},  // corners in any order
      {7, 7, 7.5, 7.5, 6, 6, 2},
  };
  for (const Case& c : cases) {
    int32_t qx = 0, qy = 0, w = 0;
    VratNormCtverec(c.x1, c.y1, c.x2, c.y2, qx, qy, w);
    EXPECT_EQ(qx, c.qx);
    EXPECT_EQ(qy, c.qy);
    EXPECT_EQ(w, c.w);
  }
}

TEST(VratNormCtverec, SquareCoversTheRectangleAndStaysAligned) {
  std::mt19937_64 rng(122);
  std::uniform_real_distribution<double> coord(-1e5, 1e5);
  std::uniform_real_distribution<double> extent(0, 3000);
  for (int i = 0; i < 20000; ++i) {
    const double x = coord(rng), y = coord(rng);
    const double x2 = x + extent(rng), y2 = y + extent(rng);
    int32_t qx, qy, w;
    VratNormCtverec(x, y, x2, y2, qx, qy, w);
    ASSERT_LE(qx, x);
    ASSERT_LE(qy, y);
    ASSERT_GE(double(qx) + w, x2) << x << " " << x2;
    ASSERT_GE(double(qy) + w, y2) << y << " " << y2;
    // A power of two has a single bit set, so clearing the lowest one leaves 0.
    ASSERT_EQ(w & (w - 1), 0);
  }
}

TEST(VratNormRozsireni2D, GrowsByWholeWidths) {
  struct Case {
    int32_t origin, width;
    double vmin, vmax;
    int32_t new_origin, new_width;
  };
  // The origin moves and the width grows by multiples of the old width: -8 is one width of 8 below
  // 0, and 32 is four of them. A fresh axis need not end at a power of two, as 24 = 4 * 6 shows.
  const Case cases[] = {
      {0, 8, -3.5, 5, -8, 32},  // the worked example
      {0, 8, 1, 7, 0, 8},       // already covered
      {16, 16, 40, 50, 16, 64},
      {0, 0, 2.5, 7.5, 2, 24},  // a fresh axis starts at width upper(5) = 6
      {0, 0, 5, 5, 5, 4},       // a fresh axis over one value: no division by zero
  };
  for (const Case& c : cases) {
    int32_t o = 0, w = 0;
    VratNormRozsireni2D(c.origin, c.width, c.vmin, c.vmax, o, w);
    EXPECT_EQ(o, c.new_origin) << c.origin << " " << c.width << " " << c.vmin;
    EXPECT_EQ(w, c.new_width) << c.origin << " " << c.width << " " << c.vmin;
  }
}

TEST(VratNormRozsireni2D, OldSquareStaysInOneCellOfTheNewGrid) {
  std::mt19937_64 rng(2);
  std::uniform_int_distribution<int> exponent(0, 10);
  std::uniform_int_distribution<int> cells(-50, 50);
  std::uniform_real_distribution<double> value(-2e4, 2e4);
  for (int i = 0; i < 20000; ++i) {
    const int32_t width = 1 << exponent(rng);
    const int32_t origin = cells(rng) * width;
    if (origin == 0) continue;
    double a = value(rng), b = value(rng);
    if (a > b) std::swap(a, b);
    int32_t o, w;
    VratNormRozsireni2D(origin, width, a, b, o, w);
    ASSERT_LE(o, std::min<double>(a, origin));
    ASSERT_GE(double(o) + w, std::max<double>(b, origin + width));
    // With both remainders zero, the edges of the old square fall on a grid of the old width drawn
    // from the new origin, so it is not cut by that grid.
    ASSERT_EQ((origin - o) % width, 0);
    ASSERT_EQ(w % width, 0);
  }
}

TEST(QuadRoot, ResultsBeyondThirtyTwoBitsRaise) {
  int32_t qx, qy, w, o;
  EXPECT_THROW(VratNormCtverec(-1e30, 0, 1e30, 1, qx, qy, w), Exception);
  EXPECT_THROW(VratNormRozsireni2D(1024, 1024, -3e9, 5e9, o, w), ERangeError);
}

// Far coordinates (imported garbage, an empty rectangle) raise like any other result beyond
// 32 bits, and the arithmetic on the way there does not overflow.
TEST(QuadRoot, FarCoordinatesRaiseWithoutOverflowing) {
  int32_t qx, qy, w, o;
  EXPECT_THROW(VratNormCtverec(-1e18, 0, 3e18, 1, qx, qy, w), ERangeError);
  EXPECT_THROW(VratNormCtverec(0, 5e17, 1, 9e18, qx, qy, w), ERangeError);
  // The old square already ends at 2147482624 + 1024 = 2147483648, one more than a 32-bit integer
  // holds.
  EXPECT_THROW(VratNormRozsireni2D(2147482624, 1024, -9.2233720368e18, 0, o, w), ERangeError);
  EXPECT_THROW(VratNormRozsireni2D(-1024, 1024, 0, 9.2e18, o, w), ERangeError);
  EXPECT_THROW(VratNormRozsireni2D(0, 0, 9e18, -9e18, o, w), ERangeError);
  // Values up to the reach of a 32-bit root still give one.
  VratNormCtverec(-1073741824.5, 0, -1073741000, 1, qx, qy, w);
  // The extent 824.5 calls for 1024, and the aligned origin is -1073742848. A square of 1024 would
  // end at -1073741824, short of -1073741000, so the width doubles.
  EXPECT_EQ(qx, -1073742848);
  EXPECT_EQ(w, 2048);
  VratNormRozsireni2D(1024, 1024, 2e9, -9e18, o, w);  // an inverted range ends at the root
  EXPECT_EQ(o, 1024);
  EXPECT_EQ(w, 1024);
}

}  // namespace
}  // namespace ulmar
