// Signed areas of rings, holes and multi-areas in both orientations, against Boost.Geometry
// on random rings (also at S-JTSK offsets), and the point-in-area and hit tests.
#include <gtest/gtest.h>

#include <boost/geometry.hpp>
#include <cmath>
#include <random>
#include <vector>

#include "geometry/shapes/line_chain.h"
#include "geometry_test_support.h"
#include "platform/numbers/float_text.h"
#include "random_rings.h"

namespace ulmar::test {
namespace {

namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
using BOpenRing = bg::model::ring<BPoint, true, false>;  // clockwise, open

using Areas = GeometryTest;

// These four rings are closed, with the first vertex repeated, so each square has five vertices.
// Clockwise rings count as positive here, the reverse of the usual mathematical sign.
const std::vector<TDoubleCoord> kSquareCw = {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}};
const std::vector<TDoubleCoord> kSquareCcw = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
const std::vector<TDoubleCoord> kHoleCw = {{2, 2}, {2, 4}, {4, 4}, {4, 2}, {2, 2}};
const std::vector<TDoubleCoord> kHoleCcw = {{2, 2}, {4, 2}, {4, 4}, {2, 4}, {2, 2}};

TEST_F(Areas, SignedAreaOfRingsAndHolesInBothOrientations) {
  struct Case {
    const char* name;
    std::vector<TDoubleCoord> ring;
    std::vector<std::vector<TDoubleCoord>> holes;
    // whole is the signed area of the ring alone; area has the holes taken off its magnitude and
    // keeps the ring's sign.
    double whole, area;
  };
  // A hole of 4 turns 100 into 96 and -100 into -96, whichever way the hole itself runs. The
  // second hole of the two-hole case is 2 by 1, which gives 100 - 4 - 2 = 94.
  const Case cases[] = {
      {"clockwise", kSquareCw, {}, 100, 100},
      {"counter-clockwise", kSquareCcw, {}, -100, -100},
      {"clockwise, clockwise hole", kSquareCw, {kHoleCw}, 100, 96},
      {"clockwise, counter-clockwise hole", kSquareCw, {kHoleCcw}, 100, 96},
      // The magnitude does not depend on the orientation of the ring.
      {"counter-clockwise, clockwise hole", kSquareCcw, {kHoleCw}, -100, -96},
      {"counter-clockwise, counter-clockwise hole", kSquareCcw, {kHoleCcw}, -100, -96},
      {"two holes", kSquareCw, {kHoleCw, {{6, 6}, {8, 6}, {8, 7}, {6, 7}}}, 100, 94},
      {"open ring, closing term", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {}, 100, 100},
      {"unit square of the convention", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {}, -1, -1},
      {"no vertex", {}, {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ElementPtr<TAreaElement> area(MakePoly<TAreaElement>(c.ring));
    for (const auto& hole : c.holes) area->AddHole(MakePoly<TAreaElement>(hole));
    EXPECT_EQ(area->GetWholeArea(), c.whole);
    // GetWholeArea leaves its result in SavedArea, so this is read straight after that call.
    EXPECT_EQ(area->SavedArea, c.whole);
    EXPECT_EQ(area->GetArea(), c.area);
    // The property shows the signed area with the holes taken off, not the whole area.
    EXPECT_EQ(area->GetPropertyStringByName("Area"), FloatToStr(c.area));
  }
}

TEST_F(Areas, MultiAreaPartsOfOppositeOrientationDoNotCancel) {
  struct Case {
    std::vector<std::vector<TDoubleCoord>> parts;
    double area;
  };
  const std::vector<TDoubleCoord> far_cw = {{20, 0}, {20, 5}, {25, 5}, {25, 0}};
  const std::vector<TDoubleCoord> far_ccw = {{20, 0}, {25, 0}, {25, 5}, {20, 5}};
  // The magnitudes add up, 100 + 25 = 125, where a plain signed sum of opposite parts would give
  // 75. The total is negative only when all the parts are.
  const Case cases[] = {
      {{kSquareCw, far_cw}, 125},
      {{kSquareCw, far_ccw}, 125},
      {{kSquareCcw, far_cw}, 125},
      {{kSquareCcw, far_ccw}, -125},  // every part negative keeps the sign
      {{}, 0},
  };
  for (const Case& c : cases) {
    ElementPtr<TMultiAreaElement> multi(New<TMultiAreaElement>());
    for (const auto& part : c.parts) multi->AddAndUpdateRect(MakePoly<TAreaElement>(part));
    EXPECT_EQ(multi->GetArea(), c.area);
    EXPECT_EQ(multi->GetWholeArea(), 0) << "its children are areas, not vertices";
  }
}

TEST_F(Areas, AnErrorInsideTheSumIsReportedNotASum) {
  ElementPtr<TAreaElement> area(MakePoly<TAreaElement>(kSquareCw));
  // Called for its side effect: it stores 100 in SavedArea, which the failing sum below must leave
  // alone.
  area->GetWholeArea();
  area->InsertElement(2, New<TRectEntity>());  // a position that holds no point
  // NaN compares unequal even to itself, so EXPECT_EQ could not check this.
  EXPECT_TRUE(std::isnan(area->GetWholeArea()));
  EXPECT_EQ(area->SavedArea, 100) << "the last good value stays";
  EXPECT_TRUE(std::isnan(area->GetArea()));
  // One message for each failing call: GetArea runs into the same broken sum as GetWholeArea.
  EXPECT_EQ(user->Texts(),
            (std::vector<std::string>{"GetCalculatedArea Error", "GetCalculatedArea Error"}));
  // A first position without a point is no ring at all: 0, silently.
  area->InsertElement(0, New<TRectEntity>());
  EXPECT_EQ(area->GetWholeArea(), 0);
}

// Random star-shaped rings, at the origin and at S-JTSK magnitudes.
std::vector<TDoubleCoord> RandomRing(std::mt19937_64& rng, double ox, double oy, bool clockwise) {
  std::uniform_int_distribution<int> count(3, 40);
  std::uniform_real_distribution<double> radius(10, 500);
  std::vector<TDoubleCoord> ring;
  // The angles fix the direction of the ring and each vertex gets its own radius, so the shapes
  // are irregular but still star-shaped around (ox, oy).
  for (double a : StarAngles(rng, count(rng), clockwise)) {
    const double r = radius(rng);
    ring.push_back({ox + r * std::cos(a), oy + r * std::sin(a)});
  }
  return ring;
}

// Boost.Geometry's area of the ring moved by (-ox, -oy), which is exact for coordinates near
// the offset: the reference keeps its digits where a plain sum at national-grid magnitudes
// would lose them.
double BoostArea(const std::vector<TDoubleCoord>& ring, double ox = 0, double oy = 0) {
  // The ring type is declared clockwise, so Boost gives clockwise rings a positive area, the same
  // sign as the elements use. Being open, it needs no repeated first vertex.
  BOpenRing b;
  for (const TDoubleCoord& p : ring) b.push_back(BPoint(p.X - ox, p.Y - oy));
  return bg::area(b);
}

// Returns a raw element that the caller must hand on, to an ElementPtr or to AddHole. The
// rectangle is computed once, after the last vertex is in.
TAreaElement* AreaOf(const std::vector<TDoubleCoord>& ring) {
  auto* area = New<TAreaElement>();
  for (const TDoubleCoord& p : ring) area->AddXY(p.X, p.Y);
  area->RecalculateRect();
  return area;
}

TEST_F(Areas, AgainstBoostGeometryOnRandomRingsWithHoles) {
  std::mt19937_64 rng(2103);
  for (int r = 0; r < 600; ++r) {
    // The remainders by 2, 3 and 4 choose the offset, the ring's direction and the hole's
    // direction. Any twelve rounds in a row go through all eight combinations.
    const bool sjtsk = r % 2 == 0;
    const double ox = sjtsk ? -7e5 : 0, oy = sjtsk ? -1.1e6 : 0;
    const std::vector<TDoubleCoord> outer = RandomRing(rng, ox, oy, r % 3 == 0);
    // A small hole around the centre, inside every star ring (radius at least 10).
    std::vector<TDoubleCoord> hole;
    for (int k = 0; k < 6; ++k) {
      // Six steps of 60 degrees make a hexagon of radius 3 with an area of about 23.38. A positive
      // sign runs counter-clockwise, a negative one clockwise.
      const double a = (r % 4 < 2 ? 1 : -1) * k * M_PI / 3;
      hole.push_back({ox + 3 * std::cos(a), oy + 3 * std::sin(a)});
    }
    const double expected_whole = BoostArea(outer, ox, oy);
    const double expected_hole = std::fabs(BoostArea(hole, ox, oy));
    // The hole reduces the magnitude and the ring gives the sign: a ring of -1000 with this hole
    // is expected at about -976.62.
    const double expected =
        std::copysign(std::fabs(expected_whole) - expected_hole, expected_whole);
    ElementPtr<TAreaElement> area(AreaOf(outer));
    area->AddHole(AreaOf(hole));
    // The bound is tight on purpose. At the offset a product of coordinates is near 7.7e11, where
    // neighbouring doubles are about 1.2e-4 apart, while a ring of 1e5 may be off by only 1e-7
    // here.
    EXPECT_NEAR(area->GetWholeArea(), expected_whole, 1e-12 * std::fabs(expected_whole)) << r;
    EXPECT_NEAR(area->GetArea(), expected, 1e-12 * std::fabs(expected)) << r;
  }
}

// The same ring as a polyline area of two shared lines, one of them traced backwards.
TEST_F(Areas, PolylineAreaFromTwoLinesAgainstBoostGeometry) {
  std::mt19937_64 rng(2146);
  for (int r = 0; r < 200; ++r) {
    const std::vector<TDoubleCoord> ring = RandomRing(rng, -7e5, -1.1e6, r % 2 == 0);
    // Both lines contain vertex 0 and the split vertex. With five vertices the split is 2: the
    // first line takes 0, 1, 2 and the second 0, 4, 3, 2.
    const size_t split = ring.size() / 2;
    // The area owns the lines once it holds them.
    auto* first = New<TPolyLineElement>();
    auto* second = New<TPolyLineElement>();
    for (size_t i = 0; i <= split; ++i) first->AddXY(ring[i].X, ring[i].Y);
    // The second line runs from the start back to the split vertex: traced backwards.
    second->AddXY(ring[0].X, ring[0].Y);
    // The unsigned index cannot wrap below zero, because rings have at least three vertices and so
    // split is at least 1.
    for (size_t i = ring.size() - 1; i >= split; --i) second->AddXY(ring[i].X, ring[i].Y);
    ElementPtr<TPolyLineAreaElement> area(New<TPolyLineAreaElement>());
    first->RecalculateRect();
    second->RecalculateRect();
    area->AddPolyLine(first, true);
    // Passing false makes the area read this line from its end, so the ring goes on from the split
    // vertex back to vertex 0.
    area->AddPolyLine(second, false);
    // The shared end vertices count once: in the example above 3 + 4 points give 5.
    ASSERT_EQ(area->GetCoordsCount(), static_cast<int>(ring.size()));
    const double expected = BoostArea(ring, -7e5, -1.1e6);
    EXPECT_NEAR(area->GetArea(), expected, 1e-12 * std::fabs(expected)) << r;
    // The lines' open sums add up to the ring's area.
    EXPECT_NEAR(first->GetSubAreaValue(true) + second->GetSubAreaValue(false), expected,
                1e-9 * std::fabs(expected));
    // The plain copy is a separate element that the caller has to release, hence the ElementPtr.
    ElementPtr<TAreaElement> plain(area->CreateAreaElementNoHole());
    EXPECT_EQ(plain->GetCoordsCount(), static_cast<int>(ring.size()) + 1) << "closed";
    EXPECT_EQ(plain->GetX(0), plain->GetX(plain->GetCoordsCount() - 1));
    EXPECT_NEAR(plain->GetArea(), expected, 1e-12 * std::fabs(expected));
  }
}

TEST_F(Areas, InsideHolesAndHitTests) {
  ElementPtr<TAreaElement> area(MakePoly<TAreaElement>(kSquareCcw));
  TAreaElement* hole = MakePoly<TAreaElement>(kHoleCw);
  area->AddHole(hole);
  EXPECT_TRUE(hole->IsHole);
  // AddHole takes the element itself, marks it as a hole and links it to its owner, so the raw
  // pointer still identifies it in the checks below.
  EXPECT_EQ(hole->GetHoleOwnerArea(), area.get());
  EXPECT_EQ(area->GetHoleOwnerArea(), nullptr);
  EXPECT_EQ(static_cast<THolesEntity*>(area->GetHoles())->GetOwnerArea(), area.get());
  // (3,3) lies in the hole, which spans 2 to 4. The NoHoles variant looks at the outer ring only,
  // while XYIsInside also rejects points in holes.
  EXPECT_TRUE(area->XYIsInsideNoHoles(3, 3));
  EXPECT_EQ(area->GetHoleByXY(3, 3), hole);
  EXPECT_FALSE(area->XYIsInside(3, 3));
  EXPECT_TRUE(area->XYIsInside(7, 7));
  EXPECT_FALSE(area->XYIsInside(10, 5)) << "the boundary is outside";
  // The square of the tolerance must lie in the rectangle.
  EXPECT_TRUE(area->IsHitByXY(7, 7, 2));
  // The tolerance square reaches x = 9 + 2 = 11, past the edge at 10; from 8 it ends exactly at 10
  // and still counts.
  EXPECT_FALSE(area->IsHitByXY(9, 7, 2)) << "inside, but closer than t to the rectangle";
  EXPECT_TRUE(area->IsHitByXY(8, 7, 2)) << "the square touches the rectangle";
  EXPECT_EQ(area->GetSimpleGeometryByXY(7, 7, 1), area.get());
  // A point in a hole hits nothing, neither the area nor the hole.
  EXPECT_EQ(area->GetSimpleGeometryByXY(3, 3, 1), nullptr);

  ElementPtr<TMultiAreaElement> multi(New<TMultiAreaElement>());
  TAreaElement* left = MakePoly<TAreaElement>(kSquareCw);
  TAreaElement* right = MakePoly<TAreaElement>({{20, 0}, {20, 10}, {30, 10}, {30, 0}});
  multi->AddAndUpdateRect(left);
  multi->AddAndUpdateRect(right);
  EXPECT_TRUE(multi->XYIsInsideNoHoles(25, 5)) << "some part contains it";
  // (15,5) lies in the gap between the parts though within their common rectangle, so the parts
  // themselves decide.
  EXPECT_FALSE(multi->XYIsInsideNoHoles(15, 5));
  // The result is the part under the point, not the multi-area.
  EXPECT_EQ(multi->GetSimpleGeometryByXY(25, 5, 1), right);
  EXPECT_TRUE(multi->IsHitByXY(5, 5, 1));
  EXPECT_FALSE(multi->IsHitByXY(15, 5, 1));
}

TEST_F(Areas, HolesEntityIsStoredByValueAndGoesWithTheArea) {
  ElementPtr<TAreaElement> area(MakePoly<TAreaElement>(kSquareCw));
  area->AddHole(MakePoly<TAreaElement>(kHoleCw));
  // The five children are the vertices of the closed square.
  EXPECT_EQ(area->ElementsCount(), 5) << "the holes are no child";
  area->ResetID();
  EXPECT_EQ(area->GetHoles()->ID, -2);
  // ResetID reaches the holes entity but stops there: the hole inside it keeps its own ID.
  EXPECT_NE(area->GetHoles()->Get(0)->ID, -2);
  // Replacing the holes lets the old entity go.
  area->SetHoles(New<THolesEntity>());
  // SetHoles also makes the area the owner of the new entity, as AddHole did for the first one.
  EXPECT_EQ(static_cast<THolesEntity*>(area->GetHoles())->GetOwnerArea(), area.get());
}

TEST_F(Areas, FixedAreasOfMultiAreas) {
  ElementPtr<TMultiAreaElement> multi(New<TMultiAreaElement>());
  // With no parts there is no index to take over, and the answer is 0.
  EXPECT_EQ(multi->GetFixedAreaIndex(), 0);
  for (double fixed : {1.5, 2.5}) {
    auto* part = MakePoly<TAreaElement>(kSquareCw);
    part->FixedArea = fixed;
    part->FixedAreaIndex = 3;
    multi->AddElement(part);
  }
  // The fixed areas of the parts are summed, 1.5 + 2.5 = 4, whereas the index is the one the parts
  // share and is not added up.
  EXPECT_EQ(multi->GetFixedArea(), 4);
  EXPECT_EQ(multi->GetFixedAreaIndex(), 3);
  EXPECT_TRUE(multi->GetSameFAI());
  // One part with a different index is enough to make GetSameFAI false.
  multi->GetAreaElement(1)->FixedAreaIndex = 4;
  EXPECT_FALSE(multi->GetSameFAI());
  EXPECT_EQ(multi->GetPropertyStringByName("FixedArea"), "4");
}

TEST_F(Areas, LengthsOfMultiAreasAreTheirParts) {
  struct Case {
    const char* name;
    std::vector<std::vector<TDoubleCoord>> parts;
    const char* length;
    // Expected length of the closing side of the last part; the earlier parts do not affect it.
    const char* last;
  } cases[] = {
      {"no part", {}, "0", "0"},
      {"one part", {kSquareCw}, "40", "10"},
      {"two parts", {kSquareCw, {{20, 0}, {20, 3}, {24, 0}, {20, 0}}}, "52", "4"},
      {"three parts", {kSquareCw, kHoleCw, {{20, 0}, {23, 4}, {20, 0}}}, "58", "5"},
  };
  // The two-part case adds a 3-4-5 triangle: 40 + 3 + 5 + 4 = 52, with the last side 4 long. The
  // three-part case ends with a line of length 5 out and back: 40 + 8 + 10 = 58.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ElementPtr<TMultiAreaElement> multi(New<TMultiAreaElement>());
    for (const auto& part : c.parts) multi->AddAndUpdateRect(MakePoly<TAreaElement>(part));
    EXPECT_EQ(multi->GetPropertyStringByName("Length"), c.length);
    EXPECT_EQ(multi->GetPropertyStringByName("LastLength"), c.last);
  }
}

}  // namespace
}  // namespace ulmar::test
