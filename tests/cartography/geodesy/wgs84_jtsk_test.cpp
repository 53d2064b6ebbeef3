#include "cartography/geodesy/wgs84_jtsk.h"

#include <gtest/gtest.h>
#include <proj.h>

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

TEST_F(ProjPointsTest, InverseAgreesWithProjWithinACentimetreAfter22Passes) {
  double worst = 0;
  for (const ProjPoint& p : points) {
    double lat = 0, lon = 0;
    int passes = 0;
    ASSERT_TRUE(JTSKtoWGS84(TMapCoord{-p.East, -p.North}, lat, lon, passes));
    EXPECT_EQ(passes, 22);
    worst = std::fmax(worst, GroundDistance(lat, lon, p.InvLat, p.InvLon));
  }
  // The forward chains' own difference: the inverse is the inverse of the forward chain.
  EXPECT_LT(worst, 0.01);
}

// The closed form and the search it falls back on find the same position: both refine to a
// micrometre of the grid point.
TEST_F(ProjPointsTest, ClosedFormInverseIsTheSearchs) {
  for (const ProjPoint& p : points) {
    const TMapCoord grid{-p.East, -p.North};
    double lat = 0, lon = 0, searchLat = 0, searchLon = 0;
    int passes = 0;
    ASSERT_TRUE(JTSKtoWGS84(grid, lat, lon));
    ASSERT_TRUE(JTSKtoWGS84(grid, searchLat, searchLon, passes));
    EXPECT_LT(GroundDistance(lat, lon, searchLat, searchLon), 1e-5) << p.Lat << " " << p.Lon;
  }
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
  // The search alone stops at about 50.087505, 14.421405, half a metre off; refined, the
  // inverse gives back the position converted.
  EXPECT_NEAR(lat, 50.0875, 1e-9);
  EXPECT_NEAR(lon, 14.4214, 1e-9);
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

// The exact counterpart of the system's chain (tests/data/wgs84_jtsk/make_proj_points.py).
const char kPipeline[] =
    "+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad "
    "+step +proj=cart +ellps=WGS84 +step +inv +proj=helmert +x=570.69 +y=85.69 +z=462.84 "
    "+rx=4.99821 +ry=1.58676 +rz=5.2611 +s=3.543 +convention=position_vector "
    "+step +inv +proj=cart +ellps=bessel +step +proj=krovak +lat_0=49.5 "
    "+lon_0=24.8333333333333 +alpha=30.2881397527778 +k=0.9999 +x_0=0 +y_0=0 +ellps=bessel "
    "+step +proj=unitconvert +xy_in=m +xy_out=m";

class Wgs84Inverse : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_NE(pj, nullptr) << "PROJ cannot make the pipeline"; }
  void TearDown() override {
    proj_destroy(pj);
    proj_context_destroy(ctx);
  }
  // PROJ's inverse of a grid point (-Y, -X): latitude and longitude in degrees.
  bool ProjInverse(const TMapCoord& c, double& lat, double& lon) {
    PJ_COORD in = proj_coord(-c.Y, -c.X, 0, 0);
    PJ_COORD out = proj_trans(pj, PJ_INV, in);
    if (!std::isfinite(out.xy.x) || !std::isfinite(out.xy.y)) return false;
    lon = out.xy.x;
    lat = out.xy.y;
    return true;
  }

  PJ_CONTEXT* ctx = proj_context_create();
  PJ* pj = proj_create(ctx, kPipeline);
};

// The inverse over the whole area of the forward conversion: what it gives converts forward
// to within 1 mm of the grid point and is PROJ's inverse of the exact pipeline to the forward
// chains' own difference; a grid point that no position reaches fails.
TEST_F(Wgs84Inverse, EveryPointOfTheForwardAreaComesBackWithinAMillimetre) {
  double worstTrip = 0, worstProj = 0;
  int points = 0;
  // The bounds, the country and the east of Slovakia (beyond 19.56 E, where the search
  // alone stops short), every tenth of the area.
  for (double lat = 40; lat <= 60; lat += 1)
    for (double lon = 5; lon <= 25; lon += 1) {
      SCOPED_TRACE(testing::Message() << lat << " " << lon);
      TMapCoord grid;
      ASSERT_TRUE(WGS84toJTSK(lat, lon, grid));
      double backLat = 0, backLon = 0;
      ASSERT_TRUE(JTSKtoWGS84(grid, backLat, backLon));
      TMapCoord again;
      ASSERT_TRUE(WGS84toJTSK(backLat, backLon, again));
      worstTrip = std::fmax(worstTrip, std::hypot(again.Y - grid.Y, again.X - grid.X));
      double projLat = 0, projLon = 0;
      ASSERT_TRUE(ProjInverse(grid, projLat, projLon));
      const double fromProj = GroundDistance(backLat, backLon, projLat, projLon);
      // The small-angle Helmert and the one-step Bessel latitude part from PROJ's exact
      // steps by some millimetres, more towards the far corners of the area.
      EXPECT_LT(fromProj, lat >= 47 && lat <= 52 && lon >= 11 && lon <= 23 ? 0.01 : 0.05);
      worstProj = std::fmax(worstProj, fromProj);
      ++points;
    }
  EXPECT_EQ(points, 21 * 21);
  EXPECT_LT(worstTrip, 0.001);
  RecordProperty("worst_from_proj_m", std::to_string(worstProj));
}

TEST_F(Wgs84Inverse, PointsThatNoPositionReachesFail) {
  // Grid points of positions outside the forward bounds, and no grid points at all.
  TMapCoord south;
  ASSERT_TRUE(BesseltoJTSK(30, 15, south));
  TMapCoord west;
  ASSERT_TRUE(BesseltoJTSK(50, -10, west));
  const TMapCoord cases[] = {south, west, {1, 1}, {-5e6, 1e6}, {9e7, 4e7}, {1e12, -1e12}};
  for (const TMapCoord& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Y << " " << c.X);
    double lat = 0, lon = 0;
    EXPECT_FALSE(JTSKtoWGS84(c, lat, lon));
    EXPECT_TRUE(lat >= 40 && lat <= 60 && lon >= 5 && lon <= 25) << "the nearest estimate";
  }
}

}  // namespace
}  // namespace ulmar::test
