// The quad tree and its point finder against a brute-force scan and a Boost.Geometry rtree
// on 100,000 random rectangles of every kind the data has: points, tiny and huge ones,
// negative and S-JTSK-sized coordinates, and repeats of one rectangle.
#include <algorithm>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <cstdio>
#include <random>
#include <set>
#include <vector>

#include "geometry/index/qtree_tools.h"
#include "index/index_test_support.h"

namespace ulmar::test {
namespace {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
using BPoint = bg::model::point<double, 2, bg::cs::cartesian>;
using BBox = bg::model::box<BPoint>;
using BValue = std::pair<BBox, TRectEntity*>;

struct Region {
  double x1, y1, x2, y2;
};

// Where the rectangles lie: an S-JTSK territory, a small plan around the origin, and a
// negative region.
constexpr Region kRegions[] = {
    {-900000, -1230000, -430000, -930000}, {0, 0, 1000, 1000}, {-5000, -5000, -100, -100}};

class QTreeRandom : public IndexTest {
protected:
  // A random rectangle of a random kind.
  TDoubleRect RandomRect() {
    const int region = std::uniform_int_distribution<int>(0, 2)(rng);
    const Region& r = kRegions[region];
    const double x = std::uniform_real_distribution<double>(r.x1, r.x2)(rng);
    const double y = std::uniform_real_distribution<double>(r.y1, r.y2)(rng);
    double w = 0, h = 0;
    switch (std::uniform_int_distribution<int>(0, 19)(rng)) {
      case 0:
      case 1:
      case 2: break;  // a point
      case 3:
      case 4: w = h = 1e-6; break;
      case 5:  // a forest or a whole cadastral territory
        if (region == 0) w = h = std::uniform_real_distribution<double>(2e3, 5e4)(rng);
        break;
      case 6:
      case 7: return {1000.25, 2000.25, 1000.75, 2000.75};  // the same rectangle again
      default:
        w = std::uniform_real_distribution<double>(0, 50)(rng);
        h = std::uniform_real_distribution<double>(0, 50)(rng);
    }
    return {x, y, x + w, y + h};
  }
  std::mt19937_64 rng{20261231};
};

TEST_F(QTreeRandom, WalksAndThePointFinderAnswerAsABruteForceScanAndAnRtree) {
  constexpr int kCount = 100000;
  ElementPtr<TRectEntityQTree> tree = MakeElement<TRectEntityQTree>();
  std::vector<TRectEntity*> all;
  std::vector<BValue> values;
  for (int i = 0; i < kCount; ++i) {
    const TDoubleRect r = RandomRect();
    TRectEntity* box = Box(r.MinX, r.MinY, r.MaxX, r.MaxY);
    tree->SetNextRectEntity(box);
    all.push_back(box);
    values.emplace_back(BBox(BPoint(r.MinX, r.MinY), BPoint(r.MaxX, r.MaxY)), box);
  }
  const bgi::rtree<BValue, bgi::rstar<16>> rtree(values.begin(), values.end());
  std::printf("%d elements: %d entries in %d leaves\n", kCount, tree->GetElements_Count(),
              tree->GetLeavesCount());
  EXPECT_LT(tree->GetElements_Count(), 4 * kCount);

  ElementPtr<TFindRectEntityInQTreeByXY> find = MakeElement<TFindRectEntityInQTreeByXY>();
  find->SetInput(tree.get());
  for (int q = 0; q < 400; ++q) {
    const bool point = q % 2 == 1;
    TDoubleRect r = RandomRect();
    if (q % 4 == 2) r = {r.MinX, r.MinY, r.MinX + 3000, r.MinY + 2000};  // a larger window
    if (point) r.MaxX = r.MinX, r.MaxY = r.MinY;
    const double tol = q % 3 == 0 ? 25 : 0;
    SCOPED_TRACE(::testing::Message()
                 << r.MinX << " " << r.MinY << " " << r.MaxX << " " << r.MaxY << " tol " << tol);
    std::set<TElement*> brute;
    for (TRectEntity* e : all)
      if (e->IsOverRegion(r.MinX - tol, r.MinY - tol, r.MaxX + tol, r.MaxY + tol)) brute.insert(e);
    std::vector<BValue> hits;
    rtree.query(bgi::intersects(
                    BBox(BPoint(r.MinX - tol, r.MinY - tol), BPoint(r.MaxX + tol, r.MaxY + tol))),
                std::back_inserter(hits));
    std::set<TElement*> from_rtree;
    for (const BValue& v : hits) from_rtree.insert(v.second);
    ASSERT_EQ(from_rtree, brute);
    ASSERT_EQ(WalkSet(tree.get(), r.MinX, r.MinY, r.MaxX, r.MaxY, tol), brute);
    if (!point) continue;
    // The finder answers one of the entities hit, and none only when nothing is hit.
    find->X = r.MinX;
    find->Y = r.MinY;
    find->Tolerance = tol;
    find->DoIt();
    std::set<TElement*> hit;
    for (TElement* e : brute)
      if (static_cast<TRectEntity*>(e)->IsHitByXY(r.MinX, r.MinY, tol)) hit.insert(e);
    if (hit.empty()) {
      EXPECT_EQ(find->GetOutput(), nullptr);
    } else {
      EXPECT_TRUE(hit.count(find->GetOutput()));
    }
  }
  // Points that surely hit something: the corners of stored rectangles.
  for (int q = 0; q < 300; ++q) {
    TRectEntity* e = all[std::uniform_int_distribution<int>(0, kCount - 1)(rng)];
    find->X = q % 2 ? e->GetMinX() : e->GetMaxX();
    find->Y = q % 2 ? e->GetMinY() : e->GetMaxY();
    find->Tolerance = 0;
    find->DoIt();
    ASSERT_NE(find->GetOutput(), nullptr);
    EXPECT_TRUE(static_cast<TRectEntity*>(find->GetOutput())->IsHitByXY(find->X, find->Y, 0));
  }
}

}  // namespace
}  // namespace ulmar::test
