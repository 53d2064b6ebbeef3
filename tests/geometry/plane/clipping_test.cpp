/*
 * Checks the clipping of integer lines against a rectangle in three stages: the outcode of one
 * point, the quick decision made for a whole line, and the clipped ends. The fixed tables use the
 * 10 by 10 rectangle, and ClipOf gathers the output arguments of ClipLine into one value. The
 * random test feeds the clipped ends back into OutcodeOf, so the two functions must agree on which
 * points are inside.
 */
#include "geometry/plane/clipping.h"

#include <gtest/gtest.h>

#include <random>

namespace ulmar {
namespace {

constexpr TRect kR{0, 0, 10, 10};
constexpr kod_oblasti L = HraniceBit(leva), P = HraniceBit(prava), D = HraniceBit(dolni),
                      H = HraniceBit(horni);

TEST(Outcode, SidesOfAPointWithEdgesInside) {
  struct Case {
    int x, y;
    kod_oblasti code;
  };
  // Here y grows downwards: y = -3 sets the bit of horni and y = 12 that of dolni. The bounds 0
  // and 10 themselves give code 0.
  const Case cases[] = {
      {-1, 5, L}, {11, 12, P | D}, {5, -3, H}, {10, 10, 0}, {0, 0, 0}, {-1, -1, L | H},
  };
  for (const Case& c : cases) EXPECT_EQ(OutcodeOf(kR, c.x, c.y), c.code) << c.x << "," << c.y;
  EXPECT_EQ(L | P | D | H, 15);
  EXPECT_EQ(L, 1);
  EXPECT_EQ(D, 4);
}

TEST(RelRegionLine, InsideTriviallyOutsideOrMaybeCrossing) {
  struct Case {
    int x1, y1, x2, y2;
    bool all_inside, may_cross;
  };
  // Two ends beyond the same side rule a crossing out: (-5,-5) and (15,-1) both lie above. From
  // (-5,20) to (20,-5) no side is shared, so the line may cross. A line wholly inside reports
  // false for crossing.
  const Case cases[] = {
      {-5, 5, -1, 7, false, false},   {-5, 5, 5, 5, false, true},    {1, 1, 9, 9, true, false},
      {-5, -5, 15, -1, false, false}, {-5, 20, 20, -5, false, true},
  };
  for (const Case& c : cases) {
    bool all = true, may = true;
    RelRegionLine(kR, c.x1, c.y1, c.x2, c.y2, all, may);
    EXPECT_EQ(all, c.all_inside);
    EXPECT_EQ(may, c.may_cross);
  }
}

struct Clip {
  int32_t x1, y1, x2, y2;
  bool visible;
};

Clip ClipOf(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const TRect& r = kR) {
  Clip c{};
  ClipLine(r, x1, y1, x2, y2, c.x1, c.y1, c.x2, c.y2, c.visible);
  return c;
}

TEST(ClipLine, ClippedEndsMayComeBackExchanged) {
  struct Case {
    int x1, y1, x2, y2;
    Clip out;
  };
  // The exact order of the ends is checked, so a caller cannot take the first returned end for the
  // original beginning.
  const Case cases[] = {
      {5, 5, 15, 5, {10, 5, 5, 5, true}},   // exchanged so that the outside end moves
      {-5, 5, 15, 5, {10, 5, 0, 5, true}},  // both ends moved, the second one last
      {2, 3, 7, 8, {2, 3, 7, 8, true}},       {5, -5, 5, 15, {5, 10, 5, 0, true}},  // vertical
      {-5, 5, 5, -5, {0, 0, 0, 0, true}},  // touches a corner
      {-10, 0, 20, 30, {0, 10, 0, 10, true}},
  };
  for (const Case& c : cases) {
    const Clip r = ClipOf(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(r.visible, c.out.visible) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    EXPECT_EQ(r.x1, c.out.x1);
    EXPECT_EQ(r.y1, c.out.y1);
    EXPECT_EQ(r.x2, c.out.x2);
    EXPECT_EQ(r.y2, c.out.y2);
  }
  // The first line has both ends below the rectangle. The second has one end to the left and one
  // below, so the ends alone do not settle it; at x = 0 it is already at y = 12.4, under the
  // bottom edge.
  EXPECT_FALSE(ClipOf(-5, 20, 20, 20).visible);
  EXPECT_FALSE(ClipOf(-5, 7, 7, 20).visible);  // passes the corner outside
}

TEST(ClipLine, VisiblePartLiesInsideAndOnTheSegment) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int32_t> coord(-200, 300);
  const TRect r{0, 0, 100, 80};
  for (int i = 0; i < 5000; ++i) {
    const int32_t x1 = coord(rng), y1 = coord(rng), x2 = coord(rng), y2 = coord(rng);
    const Clip c = ClipOf(x1, y1, x2, y2, r);
    if (!c.visible) continue;
    for (auto [x, y] : {std::pair{c.x1, c.y1}, std::pair{c.x2, c.y2}}) {
      EXPECT_EQ(OutcodeOf(r, x, y), 0);
      // Within a pixel of the original line.
      const double cross = double(x2 - x1) * (y - y1) - double(y2 - y1) * (x - x1);
      // Dividing the cross product by the length gives the distance from the original line; the
      // clipped ends are whole numbers, hence the allowance of one pixel.
      const double len = std::hypot(double(x2 - x1), double(y2 - y1));
      EXPECT_LE(std::fabs(cross) / len, 1.0) << x1 << "," << y1 << " " << x2 << "," << y2;
    }
  }
  // Extreme ends whose invisible result does not fit: no overflow, no error.
  const Clip far = ClipOf(-2147483647, -2147483647, 2147483647, -2147483000);
  EXPECT_FALSE(far.visible);
}

}  // namespace
}  // namespace ulmar
