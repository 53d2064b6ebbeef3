#include "render/parallel/parallel_line.h"

#include <geos_c.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "geometry/elements/rect_entity.h"
#include "geometry/plane/angles.h"
#include "geometry/shapes/poly_elements.h"
#include "render_test_support.h"

namespace ulmar::test {
namespace {

class ParallelLineTest : public RenderTest {
protected:
  // The offset points of the line through the vertices; empty for no output.
  std::vector<TDoubleCoord> Offset(const std::vector<TDoubleCoord>& vertices, double d, bool side,
                                   double corner) {
    auto line = MakeShape<TPolyLineElement>(vertices);
    ElementPtr<TParalel> tool(New<TParalel>());
    tool->Setup(d, side, corner);
    tool->SetInput(line.get());
    tool->DoIt();
    std::vector<TDoubleCoord> points;
    auto* out = dynamic_cast<TRectEntity*>(tool->GetOutput());
    if (!out) return points;
    for (int i = 0; i < out->ElementsCount(); ++i) {
      auto* c = dynamic_cast<TCoordinate*>(out->Get(i));
      points.push_back({c->GetX(), c->GetY()});
    }
    out->Free();
    return points;
  }
};

using Points = std::vector<TDoubleCoord>;
bool Same(const Points& a, const Points& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].X != b[i].X || a[i].Y != b[i].Y) return false;
  return true;
}

double Dist(const TDoubleCoord& a, const TDoubleCoord& b) {
  return std::hypot(a.X - b.X, a.Y - b.Y);
}

// The side flag set puts the line on the left of its direction (y up), as the line symbols
// lay their chains; cleared, on the right.
TEST_F(ParallelLineTest, StraightLine) {
  const auto right = Offset({{0, 0}, {10, 0}}, 5, false, 0);
  ASSERT_EQ(right.size(), 2u);
  EXPECT_NEAR(right[0].X, 0, 1e-12);
  EXPECT_NEAR(right[0].Y, -5, 1e-12);
  EXPECT_NEAR(right[1].X, 10, 1e-12);
  EXPECT_NEAR(right[1].Y, -5, 1e-12);
  const auto left = Offset({{0, 0}, {10, 0}}, 5, true, 0);
  ASSERT_EQ(left.size(), 2u);
  EXPECT_NEAR(left[0].Y, 5, 1e-12);
  EXPECT_NEAR(left[1].Y, 5, 1e-12);
}

TEST_F(ParallelLineTest, RightAngleMitreBothSides) {
  // A left turn at (10, 0): the right side is its outer (turning) side.
  for (bool side : {true, false}) {
    const auto points = Offset({{0, 0}, {10, 0}, {10, 10}}, 2, side, 0);
    ASSERT_EQ(points.size(), 3u) << side;
    EXPECT_NEAR(Dist(points[1], {10, 0}), 2 * std::sqrt(2.0), 1e-9) << side;
    const double s = side ? -1 : 1;
    EXPECT_NEAR(points[1].X, 10 + 2 * s, 1e-9);
    EXPECT_NEAR(points[1].Y, -2 * s, 1e-9);
  }
}

TEST_F(ParallelLineTest, ArcOnTheTurningSide) {
  const double d = 2;
  const auto points = Offset({{0, 0}, {10, 0}, {10, 10}}, d, false, 10);
  // t = pi/2, step = 2 acos(0.9): n = int(t / step) + 2 points on the arc.
  const int n = static_cast<int>((kPi / 2) / (2 * std::acos(0.9))) + 2;
  ASSERT_EQ(points.size(), static_cast<size_t>(n + 2));
  for (int k = 1; k <= n; ++k) EXPECT_NEAR(Dist(points[k], {10, 0}), d, 1e-9);
  EXPECT_NEAR(points[1].Y, -d, 1e-9);      // perpendicular to the first leg
  EXPECT_NEAR(points[n].X, 10 + d, 1e-9);  // perpendicular to the second leg
  for (int k = 1; k < n; ++k) {
    const double chord = Dist(points[k], points[k + 1]);
    const double sagitta = d - std::sqrt(d * d - chord * chord / 4);
    EXPECT_LE(sagitta, 0.1 * d + 1e-12);
  }
  // The inner side keeps its mitre.
  EXPECT_EQ(Offset({{0, 0}, {10, 0}, {10, 10}}, d, true, 10).size(), 3u);
}

TEST_F(ParallelLineTest, CornerParameterIsClamped) {
  const std::vector<TDoubleCoord> line = {{0, 0}, {10, 0}, {10, 10}};
  EXPECT_TRUE(Same(Offset(line, 2, false, 150), Offset(line, 2, false, 99)));
  EXPECT_TRUE(Same(Offset(line, 2, false, -3), Offset(line, 2, false, 0)));
  EXPECT_FALSE(Same(Offset(line, 2, false, 50), Offset(line, 2, false, 0)));
}

TEST_F(ParallelLineTest, ShortAndDuplicateInputs) {
  EXPECT_TRUE(Offset({{1, 1}}, 2, true, 0).empty());
  EXPECT_TRUE(Offset({{1, 1}, {1, 1}}, 2, true, 0).empty());
  EXPECT_TRUE(Same(Offset({{0, 0}, {10, 0}, {10, 0}, {10, 10}}, 2, true, 0),
                   Offset({{0, 0}, {10, 0}, {10, 10}}, 2, true, 0)));
}

TEST_F(ParallelLineTest, SharpCornerIsBevelled) {
  // Nearly doubling back: the mitre would lie about 115 distances out.
  const auto points = Offset({{0, 0}, {10, 0}, {0, 0.1}}, 1, true, 0);
  ASSERT_EQ(points.size(), 4u);
  for (const auto& p : points) EXPECT_LE(Dist(p, {10, 0}), 11);
  EXPECT_NEAR(points[1].X, 10, 1e-9);
  EXPECT_NEAR(points[1].Y, 1, 1e-9);
}

// ---- against GEOS ----

GEOSGeometry* LineString(GEOSContextHandle_t geos, const std::vector<TDoubleCoord>& points) {
  GEOSCoordSequence* seq = GEOSCoordSeq_create_r(geos, unsigned(points.size()), 2);
  for (size_t i = 0; i < points.size(); ++i)
    GEOSCoordSeq_setXY_r(geos, seq, unsigned(i), points[i].X, points[i].Y);
  return GEOSGeom_createLineString_r(geos, seq);
}

// Random polylines with legs much longer than the distance and turns below 100 degrees
// (no corner reaches the mitre limit): the mitre offset equals GEOS's offset curve.
TEST_F(ParallelLineTest, MatchesGeosOffsetCurve) {
  GEOSContextHandle_t geos = GEOS_init_r();
  std::mt19937 random(36);
  std::uniform_real_distribution<double> turn(-1.7, 1.7), leg(8, 20);
  int compared = 0;
  for (int round = 0; round < 200; ++round) {
    const double d = 1;
    std::vector<TDoubleCoord> points = {{0, 0}};
    double heading = 0;
    const int count = 2 + round % 6;
    for (int i = 1; i < count; ++i) {
      const double l = leg(random);
      points.push_back(
          {points.back().X + l * std::cos(heading), points.back().Y + l * std::sin(heading)});
      heading += turn(random);
    }
    const bool side = round % 2 == 0;
    const auto ours = Offset(points, d, side, 0);
    GEOSGeometry* input = LineString(geos, points);
    // GEOS: a positive distance is the left side.
    GEOSGeometry* expected =
        GEOSOffsetCurve_r(geos, input, side ? d : -d, 8, GEOSBUF_JOIN_MITRE, 10);
    GEOSGeometry* actual = LineString(geos, ours);
    ASSERT_NE(expected, nullptr);
    // Self-crossing offsets are trimmed by GEOS: compare only the simple ones.
    if (GEOSGeomTypeId_r(geos, expected) == GEOS_LINESTRING && GEOSisSimple_r(geos, actual)) {
      double hausdorff = 0;
      GEOSHausdorffDistanceDensify_r(geos, expected, actual, 0.05, &hausdorff);
      EXPECT_LT(hausdorff, 1e-6) << "round " << round;
      ++compared;
    }
    GEOSGeom_destroy_r(geos, actual);
    GEOSGeom_destroy_r(geos, expected);
    GEOSGeom_destroy_r(geos, input);
  }
  GEOS_finish_r(geos);
  EXPECT_GT(compared, 150);
}

}  // namespace
}  // namespace ulmar::test
