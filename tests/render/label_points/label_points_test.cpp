#include "render/label_points/point_placement.h"

#include <geos_c.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "geometry/elements/rect_entity.h"
#include "geometry/shapes/poly_elements.h"
#include "geometry/topology/areas_from_lines.h"
#include "render/render_test_support.h"

namespace ulmar::test {
namespace {

using Ring = std::vector<TDoubleCoord>;

class LabelPointsTest : public RenderTest {
protected:
  // An area of the outer ring and the holes; the caller owns it.
  static TAreaElement* Area(const Ring& outer, const std::vector<Ring>& holes = {}) {
    auto* area = New<TAreaElement>();
    for (const TDoubleCoord& p : outer) area->AddXY(p.X, p.Y);
    area->RecalculateRect();
    for (const Ring& h : holes) {
      auto* hole = New<TAreaElement>();
      for (const TDoubleCoord& p : h) hole->AddXY(p.X, p.Y);
      hole->RecalculateRect();
      area->AddHole(hole);
    }
    return area;
  }
  static TLabelPlacement Place(TAreaElement* area) {
    ElementPtr<TAreaPointPlacement> placement(New<TAreaPointPlacement>());
    return placement->SetPolygonPoint(area);
  }
};

TEST_F(LabelPointsTest, ShapeTable) {
  struct Case {
    const char* name;
    Ring outer;
    std::vector<Ring> holes;
    double x, y, tolerance;
  };
  const Case cases[] = {
      // The centre, to within a pixel of the 500-pixel page (0.2 m).
      {"rectangle", {{0, 0}, {100, 0}, {100, 50}, {0, 50}}, {}, 50, 25, 0.2},
      // The bounding rectangle's centre lies in the gap: the wider arm is taken.
      {"U",
       {{0, 0}, {100, 0}, {100, 100}, {70, 100}, {70, 20}, {40, 20}, {40, 100}, {0, 100}},
       {},
       20,
       50,
       0.2},
      // The hole covers the middle of the middle row: the wider span beside it.
      {"hole",
       {{0, 0}, {100, 0}, {100, 100}, {0, 100}},
       {{{30, 30}, {80, 30}, {80, 70}, {30, 70}}},
       15,
       50,
       0.2},
  };
  for (const Case& c : cases) {
    ElementPtr<TAreaElement> area(Area(c.outer, c.holes));
    const TDoubleRect before = area->GetRect()->GetDoubleRect();
    EXPECT_EQ(Place(area.get()), TLabelPlacement::Inside) << c.name;
    // The point moves, never the area.
    const TDoubleRect after = area->GetRect()->GetDoubleRect();
    EXPECT_EQ(after.MinX, before.MinX) << c.name;
    EXPECT_EQ(after.MinY, before.MinY) << c.name;
    EXPECT_EQ(after.MaxX, before.MaxX) << c.name;
    EXPECT_EQ(after.MaxY, before.MaxY) << c.name;
    EXPECT_NEAR(area->GetRefX(), c.x, c.tolerance) << c.name;
    EXPECT_NEAR(area->GetRefY(), c.y, c.tolerance) << c.name;
  }
}

TEST_F(LabelPointsTest, ThinSliverIsRetriedOnFinerPages) {
  // A thin chevron: its arms are a twentieth of a metre wide, 2 m pixels of the first page.
  ElementPtr<TAreaElement> area(
      Area({{0, 0}, {0.05, 0}, {500, 999.9}, {999.95, 0}, {1000, 0}, {500, 1000}}));
  ElementPtr<TAreaPointPlacement> placement(New<TAreaPointPlacement>());
  // The 500-pixel page alone finds no inside point.
  placement->CreateDevice(area.get(), 500);
  placement->CreatePolygonList(area.get());
  const TPoint coarse = placement->GetAnalArea()->FindCentroid(placement->GetPolygonList());
  const TDoubleCoord p = placement->GetDevice()->Projection()->GetModelPoint(coarse.X, coarse.Y);
  EXPECT_FALSE(area->XYIsInside(p.X, p.Y))
      << coarse.X << " " << coarse.Y << " " << p.X << " " << p.Y;
  placement->FreePolygonList();
  EXPECT_EQ(placement->GetPolygonList()->ElementsCount(), 0);
  EXPECT_EQ(placement->SetPolygonPoint(area.get()), TLabelPlacement::Inside);
  EXPECT_TRUE(area->XYIsInside(area->GetRefX(), area->GetRefY()));
}

TEST_F(LabelPointsTest, DegenerateAreasFallBackOnTheRay) {
  // No edge at any page size, and no crossing for the ray: the left edge, at 0.3 of the height.
  ElementPtr<TAreaElement> flat(Area({{0, 5}, {10, 5}, {20, 5}}));
  EXPECT_EQ(Place(flat.get()), TLabelPlacement::NotFound);
  EXPECT_DOUBLE_EQ(flat->GetRefX(), 0);
  EXPECT_DOUBLE_EQ(flat->GetRelRefY(), 0.3);
  // A hole covering the whole area: the ray's point is in the hole.
  const Ring square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  ElementPtr<TAreaElement> covered(Area(square, {square}));
  EXPECT_EQ(Place(covered.get()), TLabelPlacement::Misplaced);
  EXPECT_DOUBLE_EQ(covered->GetRefX(), 5);
  EXPECT_DOUBLE_EQ(covered->GetRefY(), 5);
  // The single placer says so in the protocol.
  ElementPtr<TAreaPointPlacer> placer(New<TAreaPointPlacer>());
  placer->SetInput(covered.get());
  placer->DoIt();
  EXPECT_EQ(placer->GetOutput(), covered.get());
  ASSERT_EQ(protocol.size(), 1u);
  EXPECT_EQ(protocol[0], "Chyba umístění pop.bodu u plochy \r\n5 ; 5");
}

TEST_F(LabelPointsTest, TreeWalkPlacesEveryAreaAndSummarisesFaults) {
  const Ring square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  ElementPtr<TRectEntity> root(New<TRectEntity>());
  auto* inner = New<TRectEntity>();
  root->AddElement(Area({{20, 0}, {30, 0}, {30, 10}, {20, 10}}));
  root->AddElement(inner);
  auto* multi = New<TMultiAreaElement>();
  multi->AddElement(Area(square, {square}));
  multi->AddElement(Area({{40, 0}, {50, 0}, {50, 10}}));
  inner->AddElement(multi);
  inner->AddElement(Area(square, {square}));
  ElementPtr<TMultiAreaPointPlacer> placer(New<TMultiAreaPointPlacer>());
  placer->SetInput(root.get());
  placer->DoIt();
  EXPECT_EQ(placer->ProcessAreaCount, 4);
  auto* placed = ElementAs<TAreaElement>(root->Get(0));
  EXPECT_NEAR(placed->GetRefX(), 25, 0.1);
  EXPECT_TRUE(placed->XYIsInside(placed->GetRefX(), placed->GetRefY()));
  // Two misplaced points, one text.
  ASSERT_EQ(protocol.size(), 1u);
  EXPECT_EQ(protocol[0], "Chyba umístění pop.bodu u 2 ploch");
}

// ---- against GEOS ----

GEOSGeometry* LinearRing(GEOSContextHandle_t geos, const Ring& ring) {
  GEOSCoordSequence* seq = GEOSCoordSeq_create_r(geos, unsigned(ring.size() + 1), 2);
  for (size_t i = 0; i <= ring.size(); ++i) {
    const TDoubleCoord& p = ring[i % ring.size()];
    GEOSCoordSeq_setXY_r(geos, seq, unsigned(i), p.X, p.Y);
  }
  return GEOSGeom_createLinearRing_r(geos, seq);
}

// A ring around (cx, cy) whose neighbouring vertices lie less than a quarter turn apart, so
// that every edge passes the centre farther than r1 * cos(pi / 4).
Ring Star(std::mt19937_64& rng, double cx, double cy, double r1, double r2) {
  std::uniform_int_distribution<int> count(8, 40);
  std::uniform_real_distribution<double> jitter(0, 0.9), radius(r1, r2);
  const int n = count(rng);
  Ring ring;
  for (int i = 0; i < n; ++i) {
    const double a = (i + jitter(rng)) * 2 * M_PI / n;
    const double r = radius(rng);
    ring.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return ring;
}

TEST_F(LabelPointsTest, RandomStarsWithHolesAgainstGeos) {
  GEOSContextHandle_t geos = GEOS_init_r();
  std::mt19937_64 rng(142);
  std::uniform_real_distribution<double> centre(-5000, 5000);
  int holes = 0;
  for (int trial = 0; trial < 1000; ++trial) {
    const double cx = centre(rng), cy = centre(rng);
    const Ring outer = Star(rng, cx, cy, 20, 100);
    std::vector<Ring> inner;
    if (trial % 4 != 0) inner.push_back(Star(rng, cx + 1, cy - 1, 2, 12.5));
    holes += static_cast<int>(inner.size());
    ElementPtr<TAreaElement> area(Area(outer, inner));
    const TLabelPlacement result = Place(area.get());
    std::vector<GEOSGeometry*> hole_rings;
    for (const Ring& h : inner) hole_rings.push_back(LinearRing(geos, h));
    GEOSGeometry* polygon = GEOSGeom_createPolygon_r(
        geos, LinearRing(geos, outer), hole_rings.data(), unsigned(hole_rings.size()));
    GEOSGeometry* point = GEOSGeom_createPointFromXY_r(geos, area->GetRefX(), area->GetRefY());
    EXPECT_EQ(GEOSContains_r(geos, polygon, point), 1) << trial;
    EXPECT_EQ(result, TLabelPlacement::Inside) << trial;
    GEOSGeom_destroy_r(geos, point);
    GEOSGeom_destroy_r(geos, polygon);
  }
  EXPECT_GT(holes, 700);
  GEOS_finish_r(geos);
}

}  // namespace
}  // namespace ulmar::test

namespace ulmar::test {
namespace {

// The areas that the topology builds from the lines of the layer; the caller owns them.
TElement* BuildAreas(TRectEntity* layer) {
  layer->ResetAndUpdate();
  ElementPtr<TAreasFromClearLines> tool(New<TAreasFromClearLines>());
  tool->SetInput(layer);
  tool->DoIt();
  return tool->GetOutput();
}

// The areas the topology builds from noded lines get their points from the raster placer:
// a grid of cells whose sides bend in or out at their middles.
TEST_F(LabelPointsTest, AreasBuiltFromLinesGetInsidePoints) {
  ElementPtr<TRectEntity> layer(New<TRectEntity>());
  std::mt19937_64 rng(36);
  std::uniform_real_distribution<double> bend(-30, 30);
  constexpr int kCells = 6;
  constexpr double kSide = 100;
  auto line = [&](TDoubleCoord a, TDoubleCoord b, bool vertical) {
    auto* l = New<TPolyLineElement>();
    const double d = bend(rng);
    l->AddXY(a.X, a.Y);
    l->AddXY((a.X + b.X) / 2 + (vertical ? d : 0), (a.Y + b.Y) / 2 + (vertical ? 0 : d));
    l->AddXY(b.X, b.Y);
    l->RecalculateRect();
    layer->AddElement(l);
  };
  for (int i = 0; i <= kCells; ++i)
    for (int j = 0; j < kCells; ++j) {
      line({j * kSide, i * kSide}, {(j + 1) * kSide, i * kSide}, false);
      line({i * kSide, j * kSide}, {i * kSide, (j + 1) * kSide}, true);
    }
  ElementPtr<TElement> result(BuildAreas(layer.get()));
  auto* areas = ElementAs<TEntity>(result.get());
  ASSERT_NE(areas, nullptr);
  int inside = 0;
  for (int i = 0; i < areas->ElementsCount(); ++i)
    if (auto* a = ElementAs<TAreaElement>(areas->Get(i)))
      inside += a->XYIsInside(a->GetRefX(), a->GetRefY());
  EXPECT_EQ(inside, kCells * kCells);
  EXPECT_TRUE(protocol.empty());
}

// Placing the faces' points leaves their rectangles over their rings, so an island of two
// areas is still found as the hole of the area around it.
TEST_F(LabelPointsTest, AnIslandOfTwoAreasStaysTheHoleOfItsSurroundings) {
  ElementPtr<TRectEntity> layer(New<TRectEntity>());
  const std::vector<std::vector<TDoubleCoord>> lines = {
      {{-1000, -1000}, {-1030, -1000}, {-1030, -1030}},
      {{-1030, -1030}, {-1000, -1030}, {-1000, -1000}},
      {{-1015, -1010}, {-1010, -1010}, {-1010, -1020}, {-1015, -1020}},
      {{-1015, -1020}, {-1020, -1020}, {-1020, -1010}, {-1015, -1010}},
      {{-1015, -1010}, {-1015, -1020}}};
  for (const auto& vertices : lines) {
    auto* l = New<TPolyLineElement>();
    for (const TDoubleCoord& p : vertices) l->AddXY(p.X, p.Y);
    l->RecalculateRect();
    l->CalculateLabelProps();
    layer->AddElement(l);
  }
  ElementPtr<TElement> result(BuildAreas(layer.get()));
  auto* areas = ElementAs<TEntity>(result.get());
  ASSERT_NE(areas, nullptr);
  std::vector<std::pair<double, int>> got;
  for (int i = 0; i < areas->ElementsCount(); ++i)
    if (auto* a = ElementAs<TAreaElement>(areas->Get(i)))
      got.emplace_back(a->GetArea(), a->GetHoles() ? a->GetHoles()->ElementsCount() : 0);
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<std::pair<double, int>>{{50, 0}, {50, 0}, {800, 1}}));
}

}  // namespace
}  // namespace ulmar::test
