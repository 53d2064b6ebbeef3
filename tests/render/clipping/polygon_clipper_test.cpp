/*
 * Clips rings of whole-pixel points to a rectangle and checks the result against fixed tables and
 * against areas computed by GEOS. Clipper use has a fixed order: construct with rectangle and
 * ring, call Orezavej, then fetch the points. A ring that is cut comes back closed, with its first
 * point repeated at the end, while one wholly inside comes back unchanged. Points may lie on Right
 * and on Bottom + 1.
 */
#include "render/clipping/polygon_clipper.h"

#include <geos_c.h>

#include <cmath>
#include <random>
#include <vector>

#include "render/render_test_support.h"

namespace ulmar::test {
namespace {

using Ring = std::vector<TPoint>;

Ring Clipped(const TRect& r, Ring ring) {
  TOrezavacPloch clipper(r, std::move(ring));
  clipper.Orezavej();
  return clipper.DejKopiiPoleVelikostAPocet();
}

TEST(PolygonClipper, RingsAgainstEachSide) {
  const TRect r{0, 0, 100, 100};
  struct Case {
    const char* name;
    Ring ring;
    Ring expected;
  };
  // In "one vertex left" the edge from (-20,50) to (40,20) meets x = 0 a third of the way along,
  // at y = 50 - 10 = 40. In the rounding case the crossings at y = 0.5 and 2.5 become 0 and 2. Cut
  // rings start with the crossing on the edge from the last vertex to the first, so the order of
  // points matters here.
  const Case cases[] = {
      {"inside",
       {{10, 10}, {90, 10}, {90, 90}, {10, 90}},
       {{10, 10}, {90, 10}, {90, 90}, {10, 90}}},
      {"outside left", {{-50, 10}, {-10, 10}, {-10, 50}}, {}},
      {"outside above", {{10, -50}, {50, -10}, {10, -10}}, {}},
      {"outside right", {{110, 10}, {150, 10}, {150, 50}}, {}},
      {"outside below", {{10, 110}, {50, 150}, {10, 150}}, {}},
      {"across the right edge",
       {{50, 10}, {150, 10}, {150, 90}, {50, 90}},
       {{50, 10}, {100, 10}, {100, 90}, {50, 90}, {50, 10}}},
      // The bottom crossing lies one row below the rectangle.
      {"across the bottom edge",
       {{10, 50}, {90, 50}, {90, 150}, {10, 150}},
       {{10, 101}, {10, 50}, {90, 50}, {90, 101}, {10, 101}}},
      {"one vertex left",
       {{-20, 50}, {40, 20}, {40, 80}},
       {{0, 60}, {0, 40}, {40, 20}, {40, 80}, {0, 60}}},
      {"crossing rounds half to even",
       {{-1, 0}, {1, 1}, {1, 5}},
       {{0, 2}, {0, 0}, {1, 1}, {1, 5}, {0, 2}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Clipped(r, c.ring), c.expected) << c.name;
}

TEST(PolygonClipper, NoBlockGivesNoPoints) {
  TOrezavacPloch clipper({0, 0, 10, 10}, std::nullopt);
  clipper.Orezavej();
  EXPECT_TRUE(clipper.Error());
  EXPECT_EQ(clipper.DejPoleVelikostAPocet(), nullptr);
  EXPECT_TRUE(clipper.DejKopiiPoleVelikostAPocet().empty());
}

TEST(PolygonClipper, OwnResultAndCopyAgree) {
  // The ring encloses the rectangle, so the result is its four corners, with the bottom at 101,
  // plus the repeated start.
  TOrezavacPloch clipper({0, 0, 100, 100}, Ring{{-10, -10}, {200, -10}, {200, 200}, {-10, 200}});
  clipper.Orezavej();
  const std::vector<TPoint>* own = clipper.DejPoleVelikostAPocet();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(*own, clipper.DejKopiiPoleVelikostAPocet());
  EXPECT_EQ(*own, (Ring{{0, 101}, {0, 0}, {100, 0}, {100, 101}, {0, 101}}));
  // Both comparisons through the pointer come before this call, after which the clipper has no
  // result to give.
  clipper.ZrusBuffry();
  EXPECT_EQ(clipper.DejPoleVelikostAPocet(), nullptr);
}

// ---- against GEOS ----

double ShoelaceArea(const Ring& ring) {
  // The index wraps to close an open ring; a ring already closed gains only a zero term. The
  // corners (0,0), (100,0), (100,101), (0,101) sum to 20200, area 10100. Coordinates become double
  // before multiplying, so large ones cannot overflow an integer, and an empty ring gives 0.
  double twice = 0;
  for (size_t i = 0; i < ring.size(); ++i) {
    const TPoint& a = ring[i];
    const TPoint& b = ring[(i + 1) % ring.size()];
    twice += double(a.X) * b.Y - double(b.X) * a.Y;
  }
  return std::fabs(twice) / 2;
}

GEOSGeometry* Polygon(GEOSContextHandle_t geos, const Ring& ring) {
  // GEOS needs the first point repeated, hence one extra place and the wrapped index, which
  // requires a ring that is not empty. The sequence passes to the linear ring and that to the
  // polygon, so the caller destroys only the polygon.
  GEOSCoordSequence* seq = GEOSCoordSeq_create_r(geos, unsigned(ring.size() + 1), 2);
  for (size_t i = 0; i <= ring.size(); ++i) {
    const TPoint& p = ring[i % ring.size()];
    GEOSCoordSeq_setXY_r(geos, seq, unsigned(i), p.X, p.Y);
  }
  return GEOSGeom_createPolygon_r(geos, GEOSGeom_createLinearRing_r(geos, seq), nullptr, 0);
}

TEST(PolygonClipper, ConvexRingAreasMatchGeos) {
  GEOSContextHandle_t geos = GEOS_init_r();
  std::mt19937 random(28);
  // The range reaches past the rectangle on all four sides, so hulls can cross any of them.
  std::uniform_int_distribution<int> coord(-300, 400);
  const TRect r{0, 0, 200, 100};
  // The clipped ring covers the rectangle up to Right and Bottom + 1.
  GEOSGeometry* box = Polygon(
      geos, {{r.Left, r.Top}, {r.Right, r.Top}, {r.Right, r.Bottom + 1}, {r.Left, r.Bottom + 1}});
  int compared = 0;
  for (int n = 0; n < 300; ++n) {
    // Convex rings (the hull of random points): clipping a convex ring gives one ring.
    Ring points;
    for (int i = 0; i < 8; ++i) points.push_back({coord(random), coord(random)});
    GEOSGeometry* cloud = Polygon(geos, points);
    GEOSGeometry* hull = GEOSConvexHull_r(geos, cloud);
    GEOSGeom_destroy_r(geos, cloud);
    // Points on one line give a hull that is no polygon; it is freed and the round skipped.
    if (GEOSGeomTypeId_r(geos, hull) != GEOS_POLYGON) {
      GEOSGeom_destroy_r(geos, hull);
      continue;
    }
    // The sequence belongs to the hull, which must outlive the reading below.
    const GEOSCoordSequence* seq = GEOSGeom_getCoordSeq_r(geos, GEOSGetExteriorRing_r(geos, hull));
    unsigned size = 0;
    GEOSCoordSeq_getSize_r(geos, seq, &size);
    Ring ring;
    // Leaves out the closing point GEOS repeats. Hull vertices are input points, so the casts to
    // integers are exact.
    for (unsigned i = 0; i + 1 < size; ++i) {
      double x = 0, y = 0;
      GEOSCoordSeq_getXY_r(geos, seq, i, &x, &y);
      ring.push_back({int32_t(x), int32_t(y)});
    }
    GEOSGeometry* common = GEOSIntersection_r(geos, hull, box);
    double expected = 0;
    GEOSArea_r(geos, common, &expected);
    const Ring clipped = Clipped(r, ring);
    // Crossings are rounded to whole pixels: a pixel of tolerance along the cut edges.
    EXPECT_NEAR(ShoelaceArea(clipped), expected, 2.0 * (r.Width() + r.Height())) << n;
    for (const TPoint& p : clipped) {
      EXPECT_GE(p.X, r.Left);
      EXPECT_LE(p.X, r.Right);
      EXPECT_GE(p.Y, r.Top);
      EXPECT_LE(p.Y, r.Bottom + 1);
    }
    ++compared;
    GEOSGeom_destroy_r(geos, common);
    GEOSGeom_destroy_r(geos, hull);
  }
  // Keeps the test from passing with most rounds skipped.
  EXPECT_GT(compared, 250);
  // Geometries are destroyed through the context, so it is finished last.
  GEOSGeom_destroy_r(geos, box);
  GEOS_finish_r(geos);
}

}  // namespace
}  // namespace ulmar::test
