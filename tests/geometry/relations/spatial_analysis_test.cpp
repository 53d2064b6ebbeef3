// Spatial relations on small fixtures, and on random shapes against GEOS.
#include <geos_c.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "geometry/relations/spatial_analysis.h"
#include "geometry/shapes/line_chain.h"
#include "geometry/topology/label_points.h"
#include "geometry_test_support.h"
#include "random_rings.h"

namespace ulmar::test {
namespace {

using Pts = std::vector<TDoubleCoord>;

// Fixture that owns one analysis tool and the shapes a test builds. Both are released in TearDown
// before GeometryTest::TearDown runs, so no element outlives the base fixture's state.
class Relations : public GeometryTest {
protected:
  void SetUp() override {
    GeometryTest::SetUp();
    tool.reset(New<TSpatialAnalysisTool>());
  }
  void TearDown() override {
    tool.reset();
    held.clear();
    GeometryTest::TearDown();
  }
  // Puts the raw pointer into held and hands it back for use in an expression. The pointer is good
  // only until held.clear(), which the random loops call each round, so don't carry one into the
  // next round.
  template <class T>
  T* Keep(T* e) {
    held.emplace_back(e);
    return e;
  }
  TPolyLineElement* Line(const Pts& p) { return Keep(MakePoly<TPolyLineElement>(p)); }
  // A plain area with its label point inside, as the area builder leaves it.
  TAreaElement* Area(const Pts& p) {
    TAreaElement* a = Keep(MakePoly<TAreaElement>(p));
    // Relating areas also looks at the reference point, so it has to lie inside the ring; a stray
    // one would relate areas that do not meet.
    PlaceAreaLabelPoint(a);
    return a;
  }

  ElementPtr<TSpatialAnalysisTool> tool;
  std::vector<ElementPtr<TElement>> held;
};

// Clockwise with y pointing up, and open: the first vertex is not repeated at the end.
const Pts kSquare{{0, 0}, {0, 10}, {10, 10}, {10, 0}};

TEST_F(Relations, LineLineMatrix) {
  struct Case {
    const char* name;
    Pts a, b;
    double tolerance;
    // When set, two line ends lying close together are not enough to relate the lines. With ends
    // at (10,0) and (10.05,0) and tolerance 0.1 the answer turns from true to false, because
    // neither end projects onto the other segment.
    bool not_ends;
    bool related;
  };
  // The crossing pair meets at (5,0), away from all four vertices and with tolerance 0, so only a
  // segment intersection can find it. In the last case the middle vertices are 0.05 apart, and
  // NotEnds does not exclude them because they are not ends.
  const std::vector<Case> cases{
      {"shared end", {{0, 0}, {10, 0}}, {{10, 0}, {10, 10}}, 0, false, true},
      // The end still lies on the other line's segment: the vertex-to-segment step decides.
      {"shared end, NotEnds", {{0, 0}, {10, 0}}, {{10, 0}, {10, 10}}, 0, true, true},
      {"ends 0.05 apart", {{0, 0}, {10, 0}}, {{10.05, 0}, {20, 0}}, 0.1, false, true},
      {"ends 0.05 apart, NotEnds", {{0, 0}, {10, 0}}, {{10.05, 0}, {20, 0}}, 0.1, true, false},
      {"ends 0.2 apart", {{0, 0}, {10, 0}}, {{10.2, 0}, {20, 0}}, 0.1, false, false},
      {"vertex near a segment", {{5, 0.05}, {5, 5}}, {{0, 0}, {10, 0}}, 0.1, true, true},
      {"crossing", {{0, -5}, {10, 5}}, {{0, 5}, {10, -5}}, 0, false, true},
      {"parallel apart", {{0, 0}, {10, 0}}, {{0, 1}, {10, 1}}, 0.5, false, false},
      {"inner vertices close, NotEnds",
       {{0, 0}, {5, 1}, {10, 0}},
       {{0, 2}, {5, 1.05}, {10, 2}},
       0.1,
       true,
       true},
  };
  for (const Case& c : cases) {
    // Both settings stay on the tool between calls, so each case sets both and inherits nothing
    // from the one before.
    tool->Tolerance = c.tolerance;
    tool->NotEnds = c.not_ends;
    EXPECT_EQ(tool->Relate(Line(c.a), Line(c.b)), c.related) << c.name;
    EXPECT_EQ(tool->Relate(Line(c.b), Line(c.a)), c.related) << c.name << " (swapped)";
    EXPECT_FALSE(tool->Inside) << c.name;
  }
}

TEST_F(Relations, LineAreaMatrix) {
  struct Case {
    const char* name;
    Pts line;
    bool related;
    bool inside;
  };
  // The corner case runs from (-4,3) to (2,-0.5) and cuts the square between about (0,0.67) and
  // (1.14,0). Its ends and its midpoint (-1,1.25) are all outside, so it relates while Inside
  // stays false. Touching the corner (0,10) with a vertex is not enough.
  const std::vector<Case> cases{
      {"vertex inside", {{5, 5}, {20, 5}}, true, true},
      {"midpoint inside", {{0, 5}, {10, 5}}, true, true},
      {"crossing a corner, no vertex or midpoint inside", {{-4, 3}, {2, -0.5}}, true, false},
      {"collinear along the boundary", {{-5, 0}, {5, 0}}, true, true},
      {"touching a corner", {{-5, 5}, {0, 10}, {-5, 15}}, false, false},
      {"outside", {{20, 20}, {30, 30}}, false, false},
  };
  for (const Case& c : cases) {
    TAreaElement* area = Area(kSquare);
    EXPECT_EQ(tool->Relate(Line(c.line), area), c.related) << c.name;
    // Read before the swapped call below, because each Relate resets Inside and Over.
    EXPECT_EQ(tool->Inside, c.inside) << c.name;
    EXPECT_EQ(tool->Relate(area, Line(c.line)), c.related) << c.name << " (area first)";
    EXPECT_FALSE(tool->Over) << c.name;
  }
}

TEST_F(Relations, AreaAreaMatrix) {
  struct Case {
    const char* name;
    Pts a, b;
    bool related;
  };
  // Areas relate when their interiors meet, so a common edge does not count. In the cross the
  // overlap is the square from (4,4) to (6,6), yet neither bar has a vertex inside the other.
  const std::vector<Case> cases{
      {"overlapping", kSquare, {{5, 5}, {5, 15}, {15, 15}, {15, 5}}, true},
      {"one inside the other", kSquare, {{2, 2}, {2, 4}, {4, 4}, {4, 2}}, true},
      {"a shared edge only", kSquare, {{10, 0}, {10, 10}, {20, 10}, {20, 0}}, false},
      {"part of an edge shared", kSquare, {{10, 5}, {10, 15}, {20, 15}, {20, 5}}, false},
      {"a cross, no vertex inside",
       {{-5, 4}, {-5, 6}, {15, 6}, {15, 4}},
       {{4, -5}, {4, 15}, {6, 15}, {6, -5}},
       true},
      {"apart", kSquare, {{20, 0}, {20, 10}, {30, 10}, {30, 0}}, false},
  };
  for (const Case& c : cases) {
    TAreaElement* a = Area(c.a);
    TAreaElement* b = Area(c.b);
    EXPECT_EQ(tool->Relate(a, b), c.related) << c.name;
    EXPECT_EQ(tool->Relate(b, a), c.related) << c.name << " (swapped)";
    EXPECT_FALSE(tool->Inside) << c.name << ": never set between areas";
  }
}

TEST_F(Relations, ContainmentThroughTheReferencePointOnly) {
  // The inner ring's reference point is put inside the outer one; nothing else relates them.
  TAreaElement* ring = Keep(MakePoly<TAreaElement>({{0, 0}, {0, 10}, {10, 10}, {10, 0}}));
  // Built with MakePoly instead of Area, so that no label point is placed and the test decides
  // where the reference point goes.
  TAreaElement* far = Keep(MakePoly<TAreaElement>({{20, 0}, {20, 10}, {30, 10}, {30, 0}}));
  far->GetRect()->SetMinX(0);  // the rectangle reaches over the ring
  // Overlapping rectangles only let the pair through to closer tests; the rings themselves are
  // still 10 apart.
  EXPECT_FALSE(tool->Relate(ring, far));
  far->SetAbsRefX(3);  // inside the ring
  far->SetAbsRefY(5);
  // Confirms that the reference point was stored and that moving it left the widened rectangle
  // alone. Without either, the last check would not isolate the reference point.
  ASSERT_EQ(far->GetRefX(), 3);
  ASSERT_EQ(far->GetMinX(), 0);
  EXPECT_TRUE(tool->Relate(ring, far));
}

TEST_F(Relations, MultiPartsAndPolylineAreas) {
  auto* multi = Keep(New<TMultiAreaElement>());
  // The first part lies far from all the shapes compared below, so a positive answer has to come
  // from the second one.
  for (const Pts& part : {Pts{{100, 100}, {100, 110}, {110, 110}, {110, 100}},
                          Pts{{5, 5}, {5, 15}, {15, 15}, {15, 5}}}) {
    TAreaElement* a = MakePoly<TAreaElement>(part);
    PlaceAreaLabelPoint(a);
    // The parts are not passed to Keep: the multi-area holds them, and only it goes into held.
    multi->AddAndUpdateRect(a);
  }
  EXPECT_TRUE(tool->Relate(Area(kSquare), multi)) << "through its second part";
  EXPECT_TRUE(tool->Relate(Line({{-5, 12}, {20, 12}}), multi));
  // This line passes through the box around both parts, which spans 5 to 110, but through neither
  // part, so the parts have to be tested one by one.
  EXPECT_FALSE(tool->Relate(Line({{-5, 50}, {20, 50}}), multi));
  // A ring of two shared lines relates through its plain copy, which goes afterwards.
  auto* chained = Keep(New<TPolyLineAreaElement>());
  auto* north = MakePoly<TPolyLineElement>({{0, 0}, {0, 10}, {10, 10}});
  auto* south = MakePoly<TPolyLineElement>({{0, 0}, {10, 0}, {10, 10}});
  // The flag gives the direction of travel: north runs forwards to (10,10), then south is followed
  // backwards through (10,0) to (0,0), which closes a clockwise square.
  chained->AddPolyLine(north, true);
  chained->AddPolyLine(south, false);
  PlaceAreaLabelPoint(chained);
  EXPECT_TRUE(tool->Relate(Line({{5, 5}, {20, 5}}), chained));
  EXPECT_TRUE(tool->Relate(chained, Area({{8, 8}, {8, 20}, {20, 20}, {20, 8}})));
  EXPECT_FALSE(tool->Relate(chained, Area({{10, 0}, {10, 10}, {20, 10}, {20, 0}})));
}

// Holes count only through the inside tests: their rings are not crossed. A line from one
// hole to another whose midpoint falls into a third crosses the area (DE-9IM relates them),
// yet by these rules it does not relate.
TEST_F(Relations, HoleRingsAreNotExamined) {
  TAreaElement* area = Area({{0, 0}, {0, 10}, {30, 10}, {30, 0}});
  // The holes span x from 2 to 4, 14 to 16 and 26 to 28, all with y from 4 to 6.
  for (double x : {2.0, 14.0, 26.0})
    area->AddHole(MakePoly<TAreaElement>({{x, 4}, {x, 6}, {x + 2, 6}, {x + 2, 4}}));
  // Both ends lie in the outer holes and the midpoint (15,5) in the middle one, so no tested point
  // is inside the area and the outer ring is not crossed.
  EXPECT_FALSE(tool->Relate(Line({{3, 5}, {27, 5}}), area)) << "differs from DE-9IM on purpose";
  EXPECT_FALSE(tool->Relate(Line({{2.5, 5}, {3.5, 5}}), area)) << "inside a hole";
  // The end (8,5) lies between the first two holes, and that one vertex inside the area is enough.
  EXPECT_TRUE(tool->Relate(Line({{3, 5}, {8, 5}}), area)) << "from a hole into the area";
}

TEST_F(Relations, PointsAndOtherClassesNeverRelate) {
  auto* point = Keep(New<TPointElement>());
  point->SetRefX(5);
  point->SetRefY(5);
  TAreaElement* area = Area(kSquare);
  // The point is at the centre of the square and on an end of the line used below. With so large a
  // tolerance, distance cannot be the reason for the false answers; the class of the element is.
  tool->Tolerance = 100;
  EXPECT_FALSE(tool->Relate(point, area));
  EXPECT_FALSE(tool->Relate(area, point));
  EXPECT_FALSE(tool->Relate(point, point));
  EXPECT_FALSE(tool->Relate(Line({{5, 5}, {6, 6}}), point));
  auto* text = Keep(New<TTextElement>());
  EXPECT_FALSE(tool->Relate(text, area));
  EXPECT_FALSE(tool->Relate(nullptr, area));
  // Set by hand, so the check shows that even a call with a null element clears them.
  tool->Inside = tool->Over = true;
  EXPECT_FALSE(tool->Relate(area, nullptr));
  EXPECT_FALSE(tool->Inside || tool->Over) << "cleared by every relation";
}

// ---- random shapes against GEOS ----

std::string Wkt(const Pts& p, bool ring) {
  std::string s = ring ? "POLYGON((" : "LINESTRING(";
  char buf[64];
  // Runs one step past the last vertex. For a ring the index wraps to 0 and repeats the first
  // vertex, as WKT polygons must be closed: three vertices give four pairs. A ring must not be
  // empty, because the index is taken modulo p.size().
  for (size_t i = 0; i <= p.size(); ++i) {
    if (i == p.size() && !ring) break;
    const TDoubleCoord& v = p[i % p.size()];
    // 17 significant digits bring a double back unchanged, so GEOS works on the same coordinates
    // as the tool.
    std::snprintf(buf, sizeof buf, "%s%.17g %.17g", i ? "," : "", v.X, v.Y);
    s += buf;
  }
  return s + (ring ? "))" : ")");
}

// Holds one GEOS context and one WKT reader made from it. h_ must stay declared before reader_,
// since members are initialised in declaration order; the destructor releases them in reverse.
class Geos {
public:
  Geos() : h_(GEOS_init_r()), reader_(GEOSWKTReader_create_r(h_)) {}
  ~Geos() {
    GEOSWKTReader_destroy_r(h_, reader_);
    GEOS_finish_r(h_);
  }
  double Distance(const std::string& a, const std::string& b) {
    double d = -1;
    With(a, b, [&](GEOSGeometry* ga, GEOSGeometry* gb) { GEOSDistance_r(h_, ga, gb, &d); });
    return d;
  }
  bool Pattern(const std::string& a, const std::string& b, const char* pattern) {
    char r = 0;
    With(a, b,
         [&](GEOSGeometry* ga, GEOSGeometry* gb) { r = GEOSRelatePattern_r(h_, ga, gb, pattern); });
    // GEOS returns 2 when the relation fails with an exception, so comparing with 1 counts that as
    // no match.
    return r == 1;
  }

private:
  // Parses both texts, lends the geometries to f and destroys them afterwards; f must not keep the
  // pointers.
  template <class F>
  void With(const std::string& a, const std::string& b, F f) {
    GEOSGeometry* ga = GEOSWKTReader_read_r(h_, reader_, a.c_str());
    GEOSGeometry* gb = GEOSWKTReader_read_r(h_, reader_, b.c_str());
    f(ga, gb);
    GEOSGeom_destroy_r(h_, ga);
    GEOSGeom_destroy_r(h_, gb);
  }
  GEOSContextHandle_t h_;
  GEOSWKTReader* reader_;
};

Pts RandomLine(std::mt19937_64& rng) {
  std::uniform_real_distribution<double> c(0, 10);
  std::uniform_int_distribution<int> n(2, 4);
  Pts p(n(rng));
  // Values in braces are evaluated left to right, so X is drawn before Y and a seed keeps giving
  // the same line.
  for (TDoubleCoord& v : p) v = {c(rng), c(rng)};
  return p;
}

// A star-shaped ring (it never crosses itself) around a random centre.
Pts RandomRing(std::mt19937_64& rng) {
  std::uniform_real_distribution<double> c(2, 8), r(0.5, 4);
  std::uniform_int_distribution<int> n(3, 7);
  const double cx = c(rng), cy = c(rng);
  Pts p;
  for (double a : StarAngles(rng, n(rng), true)) {
    const double d = r(rng);
    p.push_back({cx + d * std::cos(a), cy + d * std::sin(a)});
  }
  return p;
}

TEST_F(Relations, RandomLinesAgreeWithGeosDistance) {
  std::mt19937_64 rng(2147);
  Geos geos;
  tool->Tolerance = 0.3;
  int related = 0;
  for (int i = 0; i < 500; ++i) {
    const Pts a = RandomLine(rng), b = RandomLine(rng);
    // Crossing lines have distance 0, so this one comparison covers both crossing and near lines.
    const bool expected = geos.Distance(Wkt(a, false), Wkt(b, false)) <= tool->Tolerance;
    ASSERT_EQ(tool->Relate(Line(a), Line(b)), expected) << Wkt(a, false) << " " << Wkt(b, false);
    related += expected;
    held.clear();
  }
  // Guards the generator: if nearly all rounds had the same answer, agreement with GEOS would
  // prove little.
  EXPECT_GT(related, 50);
  EXPECT_LT(related, 450);
}

TEST_F(Relations, RandomAreasAgreeWithGeosInteriors) {
  // The reference points are label points, inside their areas: a reference point outside
  // its area would relate areas whose interiors do not meet.
  std::mt19937_64 rng(2148);
  Geos geos;
  int related = 0;
  for (int i = 0; i < 500; ++i) {
    const Pts a = RandomRing(rng), b = RandomRing(rng);
    // The first cell of the pattern is interior against interior, and T asks for a non-empty
    // intersection. Areas that only touch leave it empty.
    const bool expected = geos.Pattern(Wkt(a, true), Wkt(b, true), "T********");
    ASSERT_EQ(tool->Relate(Area(a), Area(b)), expected) << Wkt(a, true) << " " << Wkt(b, true);
    related += expected;
    held.clear();
  }
  EXPECT_GT(related, 50);
  EXPECT_LT(related, 450);
}

TEST_F(Relations, RandomLinesAndAreasAgreeWithGeos) {
  std::mt19937_64 rng(2149);
  Geos geos;
  int related = 0;
  for (int i = 0; i < 500; ++i) {
    const Pts l = RandomLine(rng), a = RandomRing(rng);
    const std::string wl = Wkt(l, false), wa = Wkt(a, true);
    // The second pattern asks for a stretch of length, dimension 1, shared by the line's interior
    // and the area's boundary. It covers a line running along an edge, which relates by the tool's
    // rules; a touch at a single point has dimension 0 and does not match.
    const bool expected = geos.Pattern(wl, wa, "T********") || geos.Pattern(wl, wa, "*1*******");
    ASSERT_EQ(tool->Relate(Line(l), Area(a)), expected) << wl << " " << wa;
    related += expected;
    held.clear();
  }
  EXPECT_GT(related, 50);
  EXPECT_LT(related, 450);
}

}  // namespace
}  // namespace ulmar::test
