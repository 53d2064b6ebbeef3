#include "cartography/geodesy/wgs84_jtsk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "proj_points.h"

namespace ulmar::test {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Ground distance in metres between two nearby WGS84 positions.
double GroundDistance(double lat1, double lon1, double lat2, double lon2) {
  const double metresPerDegree = 111320;
  const double dy = (lat1 - lat2) * metresPerDegree;
  const double dx = (lon1 - lon2) * metresPerDegree * std::cos(lat1 * kPi / 180);
  return std::hypot(dx, dy);
}

class ProjPointsTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_EQ(points.size(), 1000u) << "tests/data/wgs84_jtsk"; }
  std::vector<ProjPoint> points = ReadProjPoints();
};

TEST_F(ProjPointsTest, BesselPositionsAgreeWithThePipelineWithinACentimetre) {
  for (const ProjPoint& p : points) {
    double lat = p.Lat, lon = p.Lon, h = 0;
    ASSERT_TRUE(WGS84toBessel(lat, lon, h));
    EXPECT_LT(GroundDistance(lat, lon, p.BesLat, p.BesLon), 0.01) << p.Lat << " " << p.Lon;
    EXPECT_NEAR(h, p.BesH, 0.01);
    double lat2 = p.Lat, lon2 = p.Lon;
    ASSERT_TRUE(WGS84toBessel(lat2, lon2));
    EXPECT_EQ(lat2, lat);
    EXPECT_EQ(lon2, lon);
  }
}

TEST_F(ProjPointsTest, ForwardAgreesWithProjWithinACentimetre) {
  double worst = 0;
  for (const ProjPoint& p : points) {
    TMapCoord c;
    ASSERT_TRUE(WGS84toJTSK(p.Lat, p.Lon, c));
    worst = std::fmax(worst, std::hypot(-c.Y - p.East, -c.X - p.North));
  }
  EXPECT_LT(worst, 0.01);
}

TEST_F(ProjPointsTest, InverseAgreesWithProjWithinOneAndAHalfMetresAfter22Passes) {
  double worst = 0;
  for (const ProjPoint& p : points) {
    double lat = 0, lon = 0;
    int passes = 0;
    ASSERT_TRUE(JTSKtoWGS84(TMapCoord{-p.East, -p.North}, lat, lon, passes));
    EXPECT_EQ(passes, 22);
    worst = std::fmax(worst, GroundDistance(lat, lon, p.InvLat, p.InvLon));
  }
  EXPECT_LT(worst, 1.5);
  // The search's own error, not an exact inverse.
  EXPECT_GT(worst, 0.01);
}

// The approximation is linear in Y and Y / X: about 0.01 degree off on average, up to 0.035
// at the northern edge of the area (latitude 51), where X is smallest.
TEST_F(ProjPointsTest, ConvergenceIsProjsApproximatelyWithTheOppositeSign) {
  double sum = 0;
  for (const ProjPoint& p : points) {
    TMapCoord c;
    ASSERT_TRUE(WGS84toJTSK(p.Lat, p.Lon, c));
    const double degrees = Convergention(c) * 180 / kPi;
    EXPECT_GT(degrees, 0);
    EXPECT_NEAR(degrees, -p.Convergence, p.Lat < 50.8 ? 0.022 : 0.035) << p.Lat << " " << p.Lon;
    sum += std::fabs(degrees + p.Convergence);
  }
  EXPECT_LT(sum / points.size(), 0.012);
}

TEST(Wgs84Jtsk, PragueAndBackAsTheSystemGivesThem) {
  TMapCoord c;
  ASSERT_TRUE(WGS84toJTSK(50.0875, 14.4214, c));
  EXPECT_NEAR(c.Y, 742799, 1);
  EXPECT_NEAR(c.X, 1043011, 1);
  // What an independent transcription of the chain gives.
  EXPECT_NEAR(c.Y, 742798.828, 0.001);
  EXPECT_NEAR(c.X, 1043010.569, 0.001);
  double lat = 0, lon = 0;
  ASSERT_TRUE(JTSKtoWGS84(c, lat, lon));
  EXPECT_NEAR(lat, 50.087505, 3e-6);
  EXPECT_NEAR(lon, 14.421405, 3e-6);
  EXPECT_NEAR(Convergention(TMapCoord{742799, 1043011}), 7.82 * kPi / 180, 0.005 * kPi / 180);
}

TEST(Wgs84Jtsk, BoundsAreInclusiveAndOutsideGivesNullCoord) {
  struct Case {
    double Lat, Lon;
    bool Accepted;
  };
  const Case cases[] = {{40, 5, true},        {60, 25, true},       {40, 25, true},
                        {39.9999, 14, false}, {60.0001, 14, false}, {50, 4.9999, false},
                        {50, 25.0001, false}, {kNaN, 14, false},    {50, kNaN, false},
                        {-50, -14, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Lat << " " << c.Lon);
    TMapCoord out{123, 456};
    EXPECT_EQ(WGS84toJTSK(c.Lat, c.Lon, out), c.Accepted);
    if (c.Accepted) {
      EXPECT_TRUE(std::isfinite(out.Y) && std::isfinite(out.X));
      EXPECT_GT(out.X, 0);
    } else {
      EXPECT_EQ(out.Y, NullCoord.Y);
      EXPECT_EQ(out.X, NullCoord.X);
    }
  }
  EXPECT_EQ(NullCoord.Y, 0);
  EXPECT_EQ(NullCoord.X, 0);
}

TEST(Wgs84Jtsk, TheGridOriginGivesFalseAndZero) {
  double lat = 7, lon = 8;
  int passes = -1;
  EXPECT_FALSE(JTSKtoWGS84(NullCoord, lat, lon, passes));
  EXPECT_EQ(lat, 0);
  EXPECT_EQ(lon, 0);
  EXPECT_EQ(passes, 0);
}

TEST(Wgs84Jtsk, FaultsGiveFalseAndLeaveTheOutputs) {
  TMapCoord out{1, 2};
  EXPECT_FALSE(BesseltoJTSK(90, 14, out));  // the pole: a division by zero
  EXPECT_EQ(out.Y, 1);
  EXPECT_EQ(out.X, 2);
  double lat = kNaN, lon = 14, h = 5;
  EXPECT_FALSE(WGS84toBessel(lat, lon, h));
  EXPECT_EQ(lon, 14);
  EXPECT_EQ(h, 5);
  double la = 3, lo = 4;
  EXPECT_FALSE(JTSKtoWGS84(TMapCoord{kNaN, 1043011}, la, lo));
  EXPECT_EQ(la, 3);
  EXPECT_EQ(lo, 4);
}

TEST(Wgs84Jtsk, ConvergenceOnTheAxisLineIsZero) {
  EXPECT_EQ(Convergention(TMapCoord{742799, 0}), 0.0f);
  EXPECT_EQ(Convergention(TMapCoord{0, 1043011}), 0.0f);
}

}  // namespace
}  // namespace ulmar::test
