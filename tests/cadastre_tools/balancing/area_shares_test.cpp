/*
 * Checks the whole-number arithmetic behind sharing an area: a value becomes a count of rounding
 * steps, the count is split in proportion to a set of areas, and the parts must add up to the
 * total again unless all the areas are zero. Tables give worked cases, and a seeded random run
 * checks the same rules over 5000 sets. Counts are int64_t, so their sums are compared exactly.
 */
#include "cadastre_tools/balancing/area_shares.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <random>

namespace ulmar::test {
namespace {

TEST(AreaSharesTest, CountsUnitsOfTheRoundingStep) {
  struct Case {
    double value;
    // Power of ten of the step: -2 counts hundredths, 0 whole units, 1 tens.
    int8_t digits;
    int64_t units;
  };
  // Halves go away from zero: -0.005 at -2 is -0.5 steps and gives -1. NaN and infinity count as
  // 0.
  const Case cases[] = {
      {1.23456, -4, 12346}, {1.23456, -2, 123}, {-0.005, -2, -1}, {0.005, -2, 1},
      {2.5, 0, 3},          {0.0001, -4, 1},    {NAN, -2, 0},     {INFINITY, -2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(ToAreaUnits(c.value, c.digits), c.units);
  }
  EXPECT_DOUBLE_EQ(FromAreaUnits(123, -2), 1.23);
  EXPECT_DOUBLE_EQ(FromAreaUnits(-7, -4), -0.0007);
  EXPECT_DOUBLE_EQ(FromAreaUnits(3, 1), 30.0);
}

TEST(AreaSharesTest, SharesInProportionWithTheRestOnTheSixLargest) {
  struct Case {
    const char* what;
    int64_t total;
    std::vector<double> areas;
    std::vector<int64_t> shares;
  };
  // Rounded one by one, 100 over seven 1s and a 1.5 gives 7 x 12 + 18 = 102, so the 1.5 gives up
  // the surplus of 2 and ends at 16. With the total of 4 the rounded shares come to 6; the 1.1
  // holds only 1 and stops at zero, so the next area gives up the other.
  const Case cases[] = {
      {"exact proportions", 10, {3, 3, 3, 1}, {3, 3, 3, 1}},
      {"halves rounded away from zero", 7, {1, 2}, {2, 5}},
      {"a tie: the first entered takes the rest", 100, {1, 1, 1}, {34, 33, 33}},
      {"the rest on the largest, not on a small area",
       100,
       {1, 1, 1, 1, 1, 1, 1, 1.5},
       {12, 12, 12, 12, 12, 12, 12, 16}},
      {"the rest shared among the six largest only",
       100,
       {10, 10, 10, 10, 10, 10, 10, 10, 1},
       {13, 13, 13, 12, 12, 12, 12, 12, 1}},
      {"orientation does not matter", 10, {-3, 2}, {6, 4}},
      {"areas of no size get nothing", 10, {0, 0}, {0, 0}},
      {"halves of the rest never give out more than is left",
       3,
       {1, 1, 1, 1, 1, 1, 1, 1, 1},
       {1, 1, 1, 0, 0, 0, 0, 0, 0}},
      {"a surplus too large for the largest comes back from the next",
       4,
       {1.1, 1, 1, 1, 1, 1, 0.6, 0.6},
       {0, 0, 1, 1, 1, 1, 0, 0}},
      {"a negative area to share", -10, {1, 1, 1}, {-4, -3, -3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ShareAreaUnits(c.total, c.areas), c.shares);
  }
}

// Every random set of areas, ties and zero areas among them, gets shares that add up to the
// total exactly, none below zero and none further than the set's count of units from its
// proportional value.
TEST(AreaSharesTest, SharesAlwaysAddUpToTheTotal) {
  std::mt19937_64 random(20270101);
  std::uniform_int_distribution<int> count(1, 14);
  std::uniform_int_distribution<int64_t> total(0, 2'000'000);
  std::uniform_real_distribution<double> size(0, 50'000);
  for (int run = 0; run < 5000; ++run) {
    std::vector<double> areas(static_cast<size_t>(count(random)));
    for (double& a : areas) {
      const int kind = static_cast<int>(random() % 5);
      a = kind == 0 ? 0 : kind == 1 ? 1000 : std::round(size(random) * 100) / 100;
    }
    // Every seventh total is 0 to 9, often fewer units than there are areas.
    const int64_t t = run % 7 == 0 ? static_cast<int64_t>(random() % 10) : total(random);
    const std::vector<int64_t> shares = ShareAreaUnits(t, areas);
    const double sum = std::accumulate(areas.begin(), areas.end(), 0.0);
    // With no size to share by, nothing is given out, and the proportion below would divide by
    // zero.
    if (sum == 0) {
      EXPECT_EQ(std::accumulate(shares.begin(), shares.end(), int64_t{0}), 0);
      continue;
    }
    ASSERT_EQ(std::accumulate(shares.begin(), shares.end(), int64_t{0}), t) << "run " << run;
    for (size_t i = 0; i < areas.size(); ++i) {
      EXPECT_GE(shares[i], 0) << "run " << run;
      EXPECT_LE(std::fabs(shares[i] - t * areas[i] / sum), double(areas.size())) << "run " << run;
    }
  }
}

TEST(AreaSharesTest, CoveredShareKeepsWhatRoundingLeavesToTheLargerSide) {
  struct Case {
    int64_t total;
    double whole, covered;
    int64_t share;
  };
  // A covered size above the whole is not capped: 12.5 of 10 gives 13.
  const Case cases[] = {
      {10000, 10000, 5000, 5000},
      {5, 3, 2, 3},
      {1, 3, 1, 0},
      {1, 2, 1, 1},  // both halves round up: nothing left over
      {10, 10, 12.5, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.covered);
    EXPECT_EQ(CoveredAreaUnits(c.total, c.whole, c.covered), c.share);
  }
}

}  // namespace
}  // namespace ulmar::test
