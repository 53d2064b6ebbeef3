// Areas from clean lines against Boost.Geometry: fixtures and random noded line sets.
#include <geos_c.h>
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <cmath>
#include <map>
#include <random>
#include <set>

#include "geometry/topology/label_points.h"
#include "topology/topology_test_support.h"

namespace ulmar::test {
namespace {

namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
// Clockwise outer rings (y up), as the system's own positive areas run.
using BPolygon = bg::model::polygon<BPoint>;
using BMulti = bg::model::multi_polygon<BPolygon>;
using Lines = std::vector<std::vector<TDoubleCoord>>;

// Fixtures and plans are written near the origin, while the lines reach the layer moved by the
// offsets. The expected polygons need the same move before areas and vertices are compared.
BPolygon Shift(const BPolygon& p) {
  BPolygon out;
  bg::transform(p, out,
                bg::strategy::transform::translate_transformer<double, 2, 2>(OffsetX, OffsetY));
  return out;
}

// Holes as the line graph sees them: rings of interior rings joined at a common vertex are
// one enclave, and one that touches the outer ring is part of the boundary, not a hole.
int EnclaveCount(const BPolygon& p) {
  // Vertices are matched by exact equality without a tolerance, so rings that meet must carry
  // identical doubles at the common point.
  auto key = [](const BPoint& v) { return std::make_pair(v.x(), v.y()); };
  std::set<std::pair<double, double>> outer;
  for (const BPoint& v : p.outer()) outer.insert(key(v));
  const size_t n = p.inners().size();
  // Union-find over the interior rings: each starts as its own root, and find shortens the path as
  // it climbs.
  std::vector<size_t> parent(n);
  for (size_t i = 0; i < n; ++i) parent[i] = i;
  auto find = [&](size_t i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
  };
  std::map<std::pair<double, double>, size_t> seen;
  std::vector<bool> touches(n, false);
  for (size_t i = 0; i < n; ++i)
    for (const BPoint& v : p.inners()[i]) {
      if (outer.count(key(v))) touches[i] = true;
      // Remembers the first ring that had this vertex; a later ring with the same vertex joins its
      // group. The closing vertex of a ring meets itself, which joins the ring to its own group
      // and changes nothing.
      auto [it, fresh] = seen.emplace(key(v), i);
      if (!fresh) parent[find(i)] = find(it->second);
    }
  // Runs after all unions, since roots still move before that. One ring touching the outer
  // boundary takes its whole group out. With A and B sharing a vertex and C touching the outer
  // ring, only the group of A and B is left, so the count is 1.
  std::set<size_t> enclaves, touching;
  for (size_t i = 0; i < n; ++i)
    if (touches[i]) touching.insert(find(i));
  for (size_t i = 0; i < n; ++i)
    if (!touching.count(find(i))) enclaves.insert(find(i));
  return static_cast<int>(enclaves.size());
}

std::vector<FaceSummary> Expected(const std::vector<BPolygon>& polygons) {
  std::vector<FaceSummary> faces;
  for (const BPolygon& p : polygons) faces.push_back({bg::area(p), EnclaveCount(p), true});
  // ExpectSameFaces pairs the faces by index, so both lists need the same sorted order.
  std::sort(faces.begin(), faces.end());
  return faces;
}

void ExpectSameFaces(const std::vector<FaceSummary>& got, const std::vector<FaceSummary>& want) {
  // A different count ends this helper before the loop can index past the shorter list. The
  // calling test itself runs on.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    // The tolerance is relative: an area of 100 may differ by 0.0001.
    EXPECT_NEAR(got[i].Area, want[i].Area, 1e-6 * std::fabs(want[i].Area)) << "face " << i;
    EXPECT_EQ(got[i].Holes, want[i].Holes) << "face " << i << " of area " << want[i].Area;
    EXPECT_TRUE(got[i].LabelInside) << "face " << i << " of area " << want[i].Area;
  }
}

struct Fixture {
  const char* name;
  Lines lines;
  std::vector<const char*> faces;  // WKT of the faces the lines enclose
};

// The last three fixtures test the edges. The island sharing a line touches the boundary, so its
// surrounding face has area 800 and no hole. The dangling line encloses nothing and adds no face.
// Of the two slivers, the one of area 0.0009 is dropped and the one of 0.0011 is kept.
const std::vector<Fixture>& Fixtures() {
  static const std::vector<Fixture> fixtures = {
      {"square",
       {{{0, 0}, {10, 0}}, {{10, 0}, {10, 10}}, {{10, 10}, {0, 10}}, {{0, 10}, {0, 0}}},
       {"POLYGON((0 0,0 10,10 10,10 0,0 0))"}},
      {"grid 2x2",
       {{{0, 0}, {10, 0}},
        {{10, 0}, {20, 0}},
        {{0, 10}, {10, 10}},
        {{10, 10}, {20, 10}},
        {{0, 20}, {10, 20}},
        {{10, 20}, {20, 20}},
        {{0, 0}, {0, 10}},
        {{0, 10}, {0, 20}},
        {{10, 0}, {10, 10}},
        {{10, 10}, {10, 20}},
        {{20, 0}, {20, 10}},
        {{20, 10}, {20, 20}}},
       {"POLYGON((0 0,0 10,10 10,10 0,0 0))", "POLYGON((10 0,10 10,20 10,20 0,10 0))",
        "POLYGON((0 10,0 20,10 20,10 10,0 10))", "POLYGON((10 10,10 20,20 20,20 10,10 10))"}},
      {"square in a square",
       {{{0, 0}, {30, 0}, {30, 30}, {0, 30}, {0, 0}},
        {{10, 10}, {20, 10}, {20, 20}, {10, 20}, {10, 10}}},
       {"POLYGON((0 0,0 30,30 30,30 0,0 0),(10 10,20 10,20 20,10 20,10 10))",
        "POLYGON((10 10,10 20,20 20,20 10,10 10))"}},
      {"an island of two areas",
       {{{0, 0}, {30, 0}, {30, 30}},
        {{30, 30}, {0, 30}, {0, 0}},
        {{15, 10}, {10, 10}, {10, 20}, {15, 20}},
        {{15, 20}, {20, 20}, {20, 10}, {15, 10}},
        {{15, 10}, {15, 20}}},
       {"POLYGON((0 0,0 30,30 30,30 0,0 0),(10 10,20 10,20 20,10 20,10 10))",
        "POLYGON((10 10,10 20,15 20,15 10,10 10))", "POLYGON((15 10,15 20,20 20,20 10,15 10))"}},
      {"figure eight",
       {{{10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 10}},
        {{10, 10}, {20, 10}, {20, 20}, {10, 20}, {10, 10}}},
       {"POLYGON((0 0,0 10,10 10,10 0,0 0))", "POLYGON((10 10,10 20,20 20,20 10,10 10))"}},
      {"island sharing a line",
       {{{0, 0}, {10, 0}},
        {{10, 0}, {20, 0}},
        {{20, 0}, {30, 0}},
        {{30, 0}, {30, 30}, {0, 30}, {0, 0}},
        {{10, 0}, {10, 10}, {20, 10}, {20, 0}}},
       {"POLYGON((10 0,10 10,20 10,20 0,10 0))",
        "POLYGON((0 0,0 30,30 30,30 0,20 0,20 10,10 10,10 0,0 0))"}},
      {"dangle",
       {{{0, 0}, {10, 0}},
        {{10, 0}, {10, 10}},
        {{10, 10}, {0, 10}, {0, 5}},
        {{0, 5}, {0, 0}},
        {{0, 5}, {5, 5}}},
       {"POLYGON((0 0,0 10,10 10,10 0,0 0))"}},
      {"slivers at the least area",
       {{{0, 0}, {0.0009, 0}, {0.0009, 1}, {0, 1}, {0, 0}},
        {{5, 0}, {5.0011, 0}, {5.0011, 1}, {5, 1}, {5, 0}}},
       {"POLYGON((5 0,5 1,5.0011 1,5.0011 0,5 0))"}},
  };
  return fixtures;
}

TEST_F(TopologyTest, FixturesGiveTheFacesTheLinesEnclose) {
  for (const Fixture& f : Fixtures()) {
    SCOPED_TRACE(f.name);
    layer->FreeAll();
    for (const auto& line : f.lines) Shifted(line);
    std::vector<BPolygon> want;
    for (const char* wkt : f.faces) {
      BPolygon p;
      bg::read_wkt(wkt, p);
      // Sets the ring directions and closure the polygon type expects; a ring given the wrong way
      // round would have a negative area.
      bg::correct(p);
      want.push_back(Shift(p));
    }
    TAreaString* areas = BuildAreas();
    ASSERT_NE(areas, nullptr);
    ExpectSameFaces(Summarise(areas), Expected(want));
    // Result and tool of this round are let go before the next one empties the layer.
    result_.reset();
    tool_.reset();
  }
}

// A perturbed grid with random interior lines removed, islands in some cells and islands in
// some islands; integer coordinates, so that the lines are noded exactly.
struct RandomPlan {
  // The lines stay near the origin and are moved by whoever uses them, while MakePlan returns the
  // faces already moved.
  Lines lines;
  std::vector<BPolygon> faces;
};

// The corners may come in either direction and without the closing one: the first is repeated here
// and the direction is corrected.
BPolygon Quad(const std::vector<BPoint>& corners) {
  BPolygon p;
  for (const BPoint& c : corners) p.outer().push_back(c);
  p.outer().push_back(corners.front());
  bg::correct(p);
  return p;
}

// Builds the lines and, separately with Boost, the faces they should enclose. Cells that lose the
// line between them are joined in a union-find; after that their polygons are merged by group and
// the islands cut out.
RandomPlan MakePlan(uint64_t seed, int n) {
  std::mt19937_64 rng(seed);
  std::uniform_int_distribution<int> jitter(-30, 30), coin(0, 99);
  std::vector<std::vector<BPoint>> v(n + 1, std::vector<BPoint>(n + 1));
  for (int i = 0; i <= n; ++i)
    for (int j = 0; j <= n; ++j) {
      const bool border = i == 0 || j == 0 || i == n || j == n;
      // Border vertices stay put, so the outline remains a square of side n * 100. Inner ones move
      // by at most 30 on each axis, which keeps neighbours at least 40 apart along their grid
      // line.
      v[i][j] = BPoint(i * 100 + (border ? 0 : jitter(rng)), j * 100 + (border ? 0 : jitter(rng)));
    }
  RandomPlan plan;
  auto add = [&](const BPoint& a, const BPoint& b) {
    plan.lines.push_back({{a.x(), a.y()}, {b.x(), b.y()}});
  };
  // Cells by union-find across removed lines.
  std::vector<int> parent(n * n);
  for (int i = 0; i < n * n; ++i) parent[i] = i;
  auto find = [&](int i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
  };
  auto cell = [n](int i, int j) { return i * n + j; };
  for (int i = 0; i < n; ++i)
    for (int j = 0; j <= n; ++j) {  // horizontal line from v[i][j] to v[i+1][j]
      // About three in ten inner lines are left out, which joins the cells below and above. Border
      // lines stay, so the outline remains closed.
      if (j > 0 && j < n && coin(rng) < 30)
        parent[find(cell(i, j - 1))] = find(cell(i, j));
      else
        add(v[i][j], v[i + 1][j]);
    }
  for (int i = 0; i <= n; ++i)
    for (int j = 0; j < n; ++j) {  // vertical line from v[i][j] to v[i][j+1]
      // The same for upright lines, joining the cells to the left and right. A line that stays
      // between two cells already joined by another way round encloses nothing, and the merged
      // polygon rightly ignores it.
      if (i > 0 && i < n && coin(rng) < 30)
        parent[find(cell(i - 1, j))] = find(cell(i, j));
      else
        add(v[i][j], v[i][j + 1]);
    }
  // Keyed by the final root, so this has to follow both loops that join cells. A group is a
  // multi-polygon because its cells arrive in grid order and may not touch until a later one links
  // them.
  std::map<int, BMulti> groups;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      BPolygon q = Quad({v[i][j], v[i][j + 1], v[i + 1][j + 1], v[i + 1][j]});
      BMulti& g = groups[find(cell(i, j))];
      BMulti merged;
      // The cell is merged before its island is cut out. The other way round, the union would fill
      // the hole again.
      bg::union_(g, q, merged);
      g = merged;
      // An island in the middle of every fifth cell, and an island in every other island.
      if (coin(rng) < 20) {
        const double cx = i * 100 + 50, cy = j * 100 + 50;
        // The half side is 10 to 14, so the island covers at most 36..64 of the cell. The cell's
        // edges stay outside 30..70 whatever the jitter, so the island never touches them.
        const int r = 10 + coin(rng) % 5;
        BPolygon island =
            Quad({{cx - r, cy - r}, {cx - r, cy + r}, {cx + r, cy + r}, {cx + r, cy - r}});
        plan.lines.push_back({{cx - r, cy - r},
                              {cx - r, cy + r},
                              {cx + r, cy + r},
                              {cx + r, cy - r},
                              {cx - r, cy - r}});
        BMulti cut;
        bg::difference(g, island, cut);
        g = cut;
        if (coin(rng) < 50) {
          // Half of an odd r gives a value such as 5.5, which a double still holds exactly.
          const double s = r / 2.0;
          BPolygon inner =
              Quad({{cx - s, cy - s}, {cx - s, cy + s}, {cx + s, cy + s}, {cx + s, cy - s}});
          // This ring runs counter-clockwise while the island's line runs clockwise, so both
          // directions occur among the closed lines.
          plan.lines.push_back({{cx - s, cy - s},
                                {cx + s, cy - s},
                                {cx + s, cy + s},
                                {cx - s, cy + s},
                                {cx - s, cy - s}});
          BMulti rest;
          // What is left of the island is a face with one hole: for r = 10 its area is 400 - 100 =
          // 300. The inner square is a face of its own.
          bg::difference(island, inner, rest);
          for (const BPolygon& p : rest) plan.faces.push_back(p);
          plan.faces.push_back(inner);
        } else {
          plan.faces.push_back(island);
        }
      }
    }
  for (auto& [root, g] : groups)
    for (const BPolygon& p : g) plan.faces.push_back(p);
  for (auto& line : plan.lines)
    for (TDoubleCoord& c : line) c = {c.X, c.Y};
  for (BPolygon& p : plan.faces) p = Shift(p);
  return plan;
}

TEST_F(TopologyTest, RandomNodedLinesGiveTheFacesOfBoost) {
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    layer->FreeAll();
    RandomPlan plan = MakePlan(seed, 10);
    int enclaves = 0;
    for (const BPolygon& p : plan.faces) enclaves += EnclaveCount(p);
    // Makes sure the plan has holes at all; without them the comparison of hole counts would prove
    // little.
    EXPECT_GT(enclaves, 0);
    for (const auto& line : plan.lines) Shifted(line);
    TAreaString* areas = BuildAreas();
    ASSERT_NE(areas, nullptr);
    ExpectSameFaces(Summarise(areas), Expected(plan.faces));
    EXPECT_TRUE(tool_->NotClosedFaces.empty());
    result_.reset();
    tool_.reset();
  }
}

// GEOS polygonize on the same lines: every face with its holes.
std::vector<FaceSummary> GeosFaces(const Lines& lines) {
  GEOSContextHandle_t h = GEOS_init_r();
  std::vector<GEOSGeometry*> geoms;
  for (const auto& line : lines) {
    GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h, static_cast<unsigned>(line.size()), 2);
    // GEOS gets the lines with the same offsets as the layer, so both sides work with coordinates
    // of the same size.
    for (size_t i = 0; i < line.size(); ++i)
      GEOSCoordSeq_setXY_r(h, seq, static_cast<unsigned>(i), line[i].X + OffsetX,
                           line[i].Y + OffsetY);
    // The line string takes over the sequence, so seq is not destroyed separately.
    geoms.push_back(GEOSGeom_createLineString_r(h, seq));
  }
  GEOSGeometry* result = GEOSPolygonize_r(h, geoms.data(), static_cast<unsigned>(geoms.size()));
  std::vector<FaceSummary> faces;
  // A failed call gives a null result and leaves the list empty, which then shows as a different
  // number of faces.
  for (int i = 0; result && i < GEOSGetNumGeometries_r(h, result); ++i) {
    // The part still belongs to the result and goes with it, so it must not be destroyed here.
    const GEOSGeometry* p = GEOSGetGeometryN_r(h, result, i);
    FaceSummary f;
    GEOSArea_r(h, p, &f.Area);
    f.Holes = GEOSGetNumInteriorRings_r(h, p);
    // GEOS places no labels. ExpectSameFaces checks the flag on the built faces only, so this
    // value just completes the summary.
    f.LabelInside = true;
    faces.push_back(f);
  }
  if (result) GEOSGeom_destroy_r(h, result);
  // Polygonizing does not take over the input lines. They are freed here, while the handle they
  // need is still open.
  for (GEOSGeometry* g : geoms) GEOSGeom_destroy_r(h, g);
  GEOS_finish_r(h);
  std::sort(faces.begin(), faces.end());
  return faces;
}

// Takes only the lines from the plan and lets GEOS find the faces, so the result does not rest on
// the unions and differences made with Boost in MakePlan.
TEST_F(TopologyTest, RandomNodedLinesGiveTheFacesOfGeosPolygonize) {
  for (uint64_t seed = 11; seed <= 14; ++seed) {
    SCOPED_TRACE(seed);
    layer->FreeAll();
    RandomPlan plan = MakePlan(seed, 8);
    for (const auto& line : plan.lines) Shifted(line);
    TAreaString* areas = BuildAreas();
    ASSERT_NE(areas, nullptr);
    ExpectSameFaces(Summarise(areas), GeosFaces(plan.lines));
    result_.reset();
    tool_.reset();
  }
}

// The areas the caller says are placed already are counted and keep their points; the
// others are placed.
TEST_F(TopologyTest, TheMultiPlacerLeavesTheAreasItIsToldArePlaced) {
  ElementPtr<TRectEntity> root(New<TRectEntity>());
  std::vector<TAreaElement*> squares;
  for (int i = 0; i < 3; ++i) {
    auto* area = New<TAreaElement>();
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{
             {i * 20.0, 0}, {i * 20.0 + 10, 0}, {i * 20.0 + 10, 10}, {i * 20.0, 10}})
      area->AddXY(x, y);
    area->RecalculateRect();
    // The point (-1, -1) lies outside all three squares, so a point that was never placed cannot
    // pass as one inside.
    area->SetAbsRefX(-1);
    area->SetAbsRefY(-1);
    root->AddElement(area);
    squares.push_back(area);
  }
  ElementPtr<TMultiAreaPointPlacer> placer(New<TMultiAreaPointPlacer>());
  // The callback marks only the middle square as placed. It refers to the local vector, which has
  // to live until DoIt is done.
  placer->AlreadyPlaced = [&](TAreaElement* area) { return area == squares[1]; };
  placer->SetInput(root.get());
  placer->DoIt();
  // The skipped square is counted as well: three processed, two of them placed.
  EXPECT_EQ(placer->ProcessAreaCount, 3);
  for (int i : {0, 2})
    EXPECT_TRUE(squares[i]->XYIsInside(squares[i]->GetRefX(), squares[i]->GetRefY())) << i;
  EXPECT_EQ(squares[1]->GetRefX(), -1);
  EXPECT_EQ(squares[1]->GetRefY(), -1);
}

}  // namespace
}  // namespace ulmar::test
