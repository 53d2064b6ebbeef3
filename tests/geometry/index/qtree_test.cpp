// The region quad tree: its square, splitting, growth, insertion errors and the walker.
#include <algorithm>
#include <functional>
#include <limits>
#include <stdexcept>

#include "geometry/index/qtree.h"
#include "index/index_test_support.h"
#include "model/core/property_text.h"
#include "model/core/ulmar_message.h"
#include "platform/exception.h"

namespace ulmar::test {
namespace {

using QTree = IndexTest;

// A rectangle entity whose own filing test fails over one region.
class TFailingEntity : public TRectEntity {
  ULMAR_CLASS(TFailingEntity, TRectEntity)

  double FailAtMinX = 0;
  // The exact comparison works because the region tested for a quarter starts at that quarter's
  // own integer corner, so one entity can fail in the left quarters of a split and still be filed
  // in the right ones.
  bool IsOverRegionEx(double x1, double y1, double x2, double y2) override {
    if (x1 == FailAtMinX) throw Exception("filing failed");
    return TRectEntity::IsOverRegionEx(x1, y1, x2, y2);
  }
};
ULMAR_DEFINE_CLASS(TFailingEntity, "qtree_test")

ElementPtr<TRectEntityQTree> Tree(int32_t x, int32_t y, int32_t width, int32_t max_leaf = 0) {
  ElementPtr<TRectEntityQTree> tree = MakeElement<TRectEntityQTree>();
  tree->SetQXMin(x);
  tree->SetQYMin(y);
  tree->SetQWidth(width);
  // Zero or a negative value selects the default capacity of 64, so a caller that omits max_leaf
  // gets that.
  tree->MaxLeafCount = max_leaf;
  return tree;
}

TEST_F(QTree, TheFirstElementSetsAnAlignedSquareAndIsStoredInTheRoot) {
  ElementPtr<TRectEntityQTree> tree = MakeElement<TRectEntityQTree>();
  EXPECT_EQ(tree->QWidth, 0);
  EXPECT_EQ(tree->Level, 0);
  tree->SetPropertyLongIntByName("NextRectEntity", Box(7, 7, 7.5, 7.5)->Handle());
  // The square starts at a multiple of its width: 6 is 3 * 2, and 6 to 8 holds the box from 7 to
  // 7.5.
  EXPECT_EQ(tree->GetQXMin(), 6);
  EXPECT_EQ(tree->GetQYMin(), 6);
  EXPECT_EQ(tree->QWidth, 2);
  EXPECT_EQ(tree->GetMaxX(), 8);
  EXPECT_EQ(tree->GetMaxY(), 8);
  EXPECT_TRUE(tree->GetIsLeaf());
  EXPECT_EQ(tree->ElementsCount(), 1);
  EXPECT_EQ(tree->GetPropertyStringByName("Elements_Count"), "1");
  EXPECT_EQ(tree->GetPropertyStringByName("LeavesCount"), "1");
}

TEST_F(QTree, ALeafSplitsOnlyWhenItExceedsItsCapacity) {
  struct Case {
    int32_t max_leaf;
    int count;
    bool split;
  };
  for (const Case c : {Case{0, 64, false}, Case{0, 65, true}, Case{3, 3, false}, Case{3, 4, true},
                       Case{-5, 65, true}}) {
    ElementPtr<TRectEntityQTree> tree = Tree(0, 0, 1024, c.max_leaf);
    for (int i = 0; i < c.count; ++i) {
      // The steps 37 and 91 share no factor with 1000, so positions do not repeat within a run.
      // For i up to 64 neither x nor y comes to 512 (x would at i = 203, y at i = 621), so no box
      // touches a centre line and the entries counted below add up to exactly c.count.
      const double x = 1 + (i * 37) % 1000, y = 1 + (i * 91) % 1000;
      tree->Add(Box(x, y, x + 0.5, y + 0.5));
    }
    SCOPED_TRACE(std::to_string(c.max_leaf) + " " + std::to_string(c.count));
    EXPECT_EQ(!tree->GetIsLeaf(), c.split);
    if (c.split) {
      EXPECT_EQ(tree->ElementsCount(), 4);
      // With a capacity of 3 the four boxes reach only to x = 112.5 and y = 274.5, so all of them
      // land in the lower left quarter. That quarter then holds 4, above its own capacity, and
      // still stays a leaf: a split does not cascade at once.
      EXPECT_EQ(tree->GetLeavesCount(), 4);  // one level deep
      for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(tree->SubTree(i)->Level, 1);
        EXPECT_EQ(tree->SubTree(i)->QWidth, 512);
        // The children inherit the raw setting, -5 included, not the 64 it stands for.
        EXPECT_EQ(tree->SubTree(i)->MaxLeafCount, c.max_leaf);
      }
      // Children are numbered along x first, then y: 0 lower left, 1 lower right, 2 upper left, 3
      // upper right. The end-point cell tree uses another order.
      EXPECT_EQ(tree->SubTree(1)->GetQXMin(), 512);  // lower right
      EXPECT_EQ(tree->SubTree(1)->GetQYMin(), 0);
      EXPECT_EQ(tree->SubTree(2)->GetQXMin(), 0);  // upper left
      EXPECT_EQ(tree->SubTree(2)->GetQYMin(), 512);
    }
    EXPECT_EQ(tree->GetElements_Count(), c.count);
    EXPECT_EQ(WalkSet(tree.get(), 0, 0, 1024, 1024).size(), static_cast<size_t>(c.count));
  }
}

TEST_F(QTree, ElementsSharingAPointDoNotSplitALeafDownToUnitCells) {
  struct Case {
    const char* what;
    double x1, y1, x2, y2;  // element i grows by i * grow on every side
    double grow;
  };
  for (const Case c : {Case{"coincident", 300.25, 300.25, 300.75, 300.75, 0},
                       Case{"coincident points", 77, 77, 77, 77, 0},
                       Case{"nested areas", 400, 400, 410, 410, 0.5}}) {
    SCOPED_TRACE(c.what);
    ElementPtr<TRectEntityQTree> tree = Tree(0, 0, 1 << 20);
    for (int i = 0; i < 1000; ++i)
      tree->Add(Box(c.x1 - i * c.grow, c.y1 - i * c.grow, c.x2 + i * c.grow, c.y2 + i * c.grow));
    // No split can separate elements that share a point, so 1000 of them, far above the capacity
    // of 64, may cost one split at most: 4 leaves, and 4 * 1000 entries if all four are
    // overlapped.
    EXPECT_LE(tree->GetLeavesCount(), 4);
    EXPECT_LE(tree->GetElements_Count(), 4000);
    EXPECT_EQ(WalkSet(tree.get(), c.x1, c.y1, c.x1, c.y1).size(), 1000u);
  }
}

TEST_F(QTree, ElementsCoveringALeafDoNotCountTowardsItsSplit) {
  ElementPtr<TRectEntityQTree> tree = Tree(0, 0, 1024);
  // Box i reaches i units beyond the square on every side, and box 0 equals it. Such an element
  // would go into all four quarters, so splitting for its sake gains nothing and 500 of them leave
  // the root whole.
  for (int i = 0; i < 500; ++i) tree->Add(Box(-i, -i, 1024 + i, 1024 + i));
  EXPECT_TRUE(tree->GetIsLeaf());
  std::vector<TRectEntity*> small;
  for (int i = 0; i < 200; ++i) {
    const double x = 3 + (i % 16) * 63, y = 3 + (i / 16) * 78;
    small.push_back(Box(x, y, x + 1, y + 1));
    tree->Add(small.back());
  }
  // The small ones split the root once (the split is tried again only after a quarter of
  // the leaf has arrived); each quarter then holds the 500 covering elements and its 50
  // small ones.
  EXPECT_EQ(tree->GetLeavesCount(), 4);
  // No small box crosses a centre line: the columns next to x = 512 span 507 to 508 and 570 to
  // 571, the rows next to y = 512 span 471 to 472 and 549 to 550. The quarters receive 63, 49, 53
  // and 35 small ones, so none exceeds 64, and each small one is stored once.
  EXPECT_EQ(tree->GetElements_Count(), 4 * 500 + 200);
  // The small boxes lie apart, so a query at one's corner meets that box and the 500 covering
  // ones.
  for (TRectEntity* e : small)
    EXPECT_EQ(WalkSet(tree.get(), e->GetMinX(), e->GetMinY(), e->GetMinX(), e->GetMinY()).size(),
              501u);
}

TEST_F(QTree, DuplicatesAmongSpreadElementsStayBoundedAndEverythingIsFound) {
  ElementPtr<TRectEntityQTree> tree = Tree(0, 0, 1 << 16);
  std::vector<TRectEntity*> spread;
  for (int i = 0; i < 500; ++i) {
    tree->Add(Box(1000.5, 2000.5, 1001, 2001));  // a layer imported again and again
    const double x = (i * 7919) % 65000, y = (i * 104729) % 65000;
    spread.push_back(Box(x, y, x + 3, y + 3));
    tree->Add(spread.back());
  }
  EXPECT_LT(tree->GetLeavesCount(), 400);
  EXPECT_LT(tree->GetElements_Count(), 2000);
  EXPECT_EQ(WalkSet(tree.get(), 1000.7, 2000.7, 1000.7, 2000.7).size(), 500u);
  // Other boxes may overlap the queried corner too, so membership is checked here, not the size of
  // the set.
  for (TRectEntity* e : spread)
    EXPECT_TRUE(
        WalkSet(tree.get(), e->GetMinX(), e->GetMinY(), e->GetMinX(), e->GetMinY()).count(e));
}

TEST_F(QTree, ALeafOfWidthOneNeverSplits) {
  ElementPtr<TRectEntityQTree> tree = Tree(0, 0, 1);
  for (int i = 0; i < 1000; ++i) {
    const double v = (i + 0.5) / 1000;
    // These are 1000 different points on a falling diagonal, so it is not a shared point that
    // stops the split. The square's corner and width are whole numbers, and a width of 1 cannot be
    // halved.
    tree->Add(Box(v, 1 - v, v, 1 - v));
  }
  EXPECT_TRUE(tree->GetIsLeaf());
  EXPECT_EQ(tree->ElementsCount(), 1000);
}

TEST_F(QTree, AnElementAcrossTheCentreIsStoredInEveryLeafItOverlaps) {
  ElementPtr<TRectEntityQTree> tree = Tree(0, 0, 16, 3);
  TRectEntity* across4 = Box(7, 7, 9, 9);
  TRectEntity* across2 = Box(1, 7, 2, 9);
  tree->Add(across4);
  tree->Add(across2);
  tree->Add(Box(1, 1, 2, 2));
  tree->Add(Box(12, 12, 13, 13));  // the 4th: splits
  ASSERT_FALSE(tree->GetIsLeaf());
  // Walk reports an element once for every leaf that stores it, which the counts below rely on;
  // WalkSet would hide the repeats.
  const std::vector<TElement*> all = Walk(tree.get(), 0, 0, 16, 16);
  EXPECT_EQ(std::count(all.begin(), all.end(), across4), 4);
  EXPECT_EQ(std::count(all.begin(), all.end(), across2), 2);
  // 4 entries for across4, 2 for across2 and 1 for each of the two boxes that stay within one
  // quarter.
  EXPECT_EQ(tree->GetElements_Count(), 8);
  EXPECT_EQ(across4->GetOwnersCount(), 5);  // the layer and four leaves
}

TEST_F(QTree, OverlapIsClosedAndPointsBelongToTheSquareOpenAtTheMinimum) {
  ElementPtr<TRectEntityQTree> tree = Tree(0, 0, 8);
  tree->Add(Box(8, 2, 9, 3));    // touches the right edge
  tree->Add(Box(-2, -2, 0, 0));  // touches the lower left corner
  tree->Add(Box(8.01, 2, 9, 3));
  EXPECT_EQ(tree->ElementsCount(), 2);
  // A point on the minimum edge is outside and one on the maximum edge inside, so adjoining
  // squares never both claim it. Rectangles follow the closed rule instead, and a search for
  // elements must not use this point test as its filter.
  EXPECT_FALSE(tree->XYIsIn(0, 4));
  EXPECT_TRUE(tree->XYIsIn(8, 4));
  EXPECT_FALSE(tree->XYIsIn(4, 0));
  EXPECT_TRUE(tree->XYIsIn(4, 8));
  EXPECT_TRUE(tree->RectangleIsIn(0, 0, 8, 8));
  EXPECT_FALSE(tree->RectangleIsIn(0, 0, 8.5, 8));
  // The arguments are a lower left corner and a width, not a centre and a half-width: (4, 4, 4)
  // spans 4 to 8 and fits, (4, 4, 5) ends at 9. Likewise (8, 8, 4) touches the corner of the
  // square, while (9, 0, 4) starts beyond it.
  EXPECT_TRUE(tree->IsIn(4, 4, 4));
  EXPECT_FALSE(tree->IsIn(4, 4, 5));
  EXPECT_TRUE(tree->IsOver(8, 8, 4));
  EXPECT_FALSE(tree->IsOver(9, 0, 4));
}

TEST_F(QTree, AddOutsideTheSquareStoresNothing) {
  ElementPtr<TRectEntityQTree> tree = Tree(0, 0, 8);
  EXPECT_NO_THROW(tree->Add(Box(20, 20, 21, 21)));
  auto* plain = New<TEntity>();
  layer->AddElement(plain);
  // An entity that is not a rectangle entity is ignored without an error, by Extend as well, which
  // leaves the width alone.
  EXPECT_NO_THROW(tree->Add(plain));
  EXPECT_NO_THROW(tree->Extend(plain));
  EXPECT_EQ(tree->ElementsCount(), 0);
  EXPECT_EQ(tree->QWidth, 8);
}

TEST_F(QTree, GrowthByAFarElementKeepsTheOldSubTreesAndFindsEverything) {
  struct Case {
    double x, y;                 // the far element
    int32_t origin_x, origin_y;  // the new origin
  };
  // Below or left of the root the origin moves down by whole old widths.
  for (const Case c :
       {Case{1000, 1000, 0, 0}, Case{-1000, 5, -1008, 0}, Case{5, -3000, 0, -3008}}) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    ElementPtr<TRectEntityQTree> tree = MakeElement<TRectEntityQTree>();
    tree->MaxLeafCount = 4;
    std::vector<TRectEntity*> near;
    for (int i = 0; i < 20; ++i) {
      // The boxes fill x from 1 to 14 and y from 1 to 11, so the root becomes 0 to 16, and 20
      // boxes at a capacity of 4 make sure that it has sub-trees to hand over.
      near.push_back(Box(1 + i % 5 * 3, 1 + i / 5 * 3, 2 + i % 5 * 3, 2 + i / 5 * 3));
      tree->Extend(near.back());
    }
    const int32_t old_width = tree->QWidth;
    ASSERT_EQ(tree->GetQXMin(), 0);
    ASSERT_EQ(old_width, 16);
    std::vector<TQTree*> old_children;
    for (int i = 0; i < 4; ++i) old_children.push_back(tree->SubTree(i));
    TRectEntity* far = Box(c.x, c.y, c.x + 1, c.y + 1);
    tree->Extend(far);
    const int32_t factor = tree->QWidth / old_width;
    EXPECT_EQ(tree->QWidth % old_width, 0);
    // The ratio must be a power of two and the origin a multiple of the old width; otherwise
    // halving the new square would never yield the old one and its sub-trees could not be reused.
    EXPECT_EQ(factor & (factor - 1), 0) << "a power of two";
    // The origin is the nearest multiple of 16 at or below the far element: -1008 is -63 * 16 and
    // -3008 is -188 * 16. It need not be a multiple of the new width, and an axis that needs no
    // move keeps its 0.
    EXPECT_EQ(tree->GetQXMin(), c.origin_x);
    EXPECT_EQ(tree->GetQYMin(), c.origin_y);
    EXPECT_EQ(tree->GetQXMin() % old_width, 0);
    EXPECT_EQ(tree->GetQYMin() % old_width, 0);
    // The node holding the old square adopted the old sub-trees with their levels.
    TQTree* parent = nullptr;
    int index = -1;
    // The root object itself has grown, so another node now stands for the old square; it is
    // reached through a child kept from before the growth.
    old_children[0]->GetPaterAndSelfIndex(parent, index);
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(parent->GetQXMin(), 0);
    EXPECT_EQ(parent->GetQYMin(), 0);
    EXPECT_EQ(parent->QWidth, old_width);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(parent->SubTree(i), old_children[i]);
      // Level is not renumbered. The new width is at least 64 times the old one, so these nodes
      // lie at least six halvings below the root's children, yet still say 1.
      EXPECT_EQ(old_children[i]->Level, 1);
    }
    for (TRectEntity* e : near)
      EXPECT_TRUE(
          WalkSet(tree.get(), e->GetMinX(), e->GetMinY(), e->GetMaxX(), e->GetMaxY()).count(e));
    EXPECT_TRUE(WalkSet(tree.get(), c.x, c.y, c.x, c.y).count(far));
  }
}

TEST_F(QTree, GrowthOfALeafRootMovesOnlyTheSquare) {
  ElementPtr<TRectEntityQTree> tree = MakeElement<TRectEntityQTree>();
  tree->Extend(Box(1, 1, 2, 2));
  tree->Extend(Box(-30, 1, -29, 2));
  EXPECT_TRUE(tree->GetIsLeaf());
  EXPECT_EQ(tree->ElementsCount(), 2);
  EXPECT_TRUE(tree->RectangleIsIn(-30, 1, 2, 2));
}

TEST_F(QTree, RectanglesWithoutAPlaceOrBeyondReachNeverCorruptTheTree) {
  ElementPtr<TRectEntityQTree> tree = MakeElement<TRectEntityQTree>();
  auto* empty = New<TRectEntity>();  // the rectangle of a new entity is empty
  layer->AddElement(empty);
  EXPECT_NO_THROW(tree->Extend(empty));
  // A width of 0 means that the tree has no square yet, and an empty rectangle must not give it
  // one.
  EXPECT_EQ(tree->QWidth, 0);
  const double e = TRectangle::kEmpty;
  EXPECT_NO_THROW(tree->SetForRectangle(e, e, -e, -e));  // a rectangle that collected nothing
  EXPECT_EQ(tree->QWidth, 0);
  EXPECT_EQ(tree->ElementsCount(), 0);

  std::vector<TRectEntity*> near;
  for (int i = 0; i < 100; ++i) {
    near.push_back(Box(-1.2e6 + i * 10, -7.3e5 + i * 7, -1.2e6 + i * 10 + 5, -7.3e5 + i * 7 + 5));
    tree->Extend(near.back());
  }
  const int32_t x = tree->GetQXMin(), y = tree->GetQYMin(), w = tree->QWidth;
  for (double far : {1e12, -1e12, 3e9}) {
    try {
      tree->Extend(Box(far, 0, far + 1, 1));
      ADD_FAILURE() << "no error for " << far;
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), "Chyba při rozšiřování QTree");
    }
    // A failed growth must change nothing: the range has to be checked before the corner or the
    // width is written, or the sub-trees would no longer match the root.
    EXPECT_EQ(tree->GetQXMin(), x);
    EXPECT_EQ(tree->GetQYMin(), y);
    EXPECT_EQ(tree->QWidth, w);
  }
  for (TRectEntity* e : near)
    EXPECT_TRUE(
        WalkSet(tree.get(), e->GetMinX(), e->GetMinY(), e->GetMinX(), e->GetMinY()).count(e));
  ElementPtr<TRectEntityQTree> fresh = MakeElement<TRectEntityQTree>();
  EXPECT_THROW(fresh->Extend(Box(-1e11, 0, 1e11, 1)), Exception);
  // After the failure the tree still counts as having no square, so a later element can set it.
  EXPECT_EQ(fresh->QWidth, 0);
}

TEST_F(QTree, ASquareCornerBeyond32BitsIsRefusedWhenItIsSet) {
  ElementPtr<TRectEntityQTree> tree = Tree(-1024, 512, 256);
  ElementPtr<TRectangle> far(New<TRectangle>());
  far->SetMinX(0);
  // Here x is valid and y is not. Both must be checked before either is stored, or the tree would
  // keep the new x of 0 beside its old y.
  far->SetMinY(-3e9);
  // Two of these need care: cutting the fraction off -2147483648.6 would give a valid 32-bit
  // value, and comparisons with NaN are false, so a test for "too small or too large" alone would
  // let it through.
  const std::function<void()> sets[] = {
      [&] { tree->SetMinX(3e9); },
      [&] { tree->SetMinY(-2147483648.6); },
      [&] { tree->SetMinX(std::numeric_limits<double>::quiet_NaN()); },
      [&] { tree->SetRect(far.get()); },
  };
  for (const auto& set : sets) {
    EXPECT_THROW(set(), ERangeError);
    // What a save reads back through the square's getters.
    EXPECT_EQ(tree->GetQXMin(), -1024);
    EXPECT_EQ(tree->GetQYMin(), 512);
    EXPECT_EQ(tree->GetMinX(), -1024);
    EXPECT_EQ(tree->GetMinY(), 512);
  }
  // Set by name, the same failure does not reach the caller as an exception; the old corner still
  // has to stay.
  SetPropStringByName(tree.get(), "MinX", "1e10");  // "Error filling property ..."
  EXPECT_EQ(GetPropStringByName(tree.get(), "QXMin"), "-1024");
  // The 32-bit bounds themselves are squares.
  tree->SetMinX(-2147483648.0);
  EXPECT_EQ(tree->GetQXMin(), std::numeric_limits<int32_t>::min());
}

TEST_F(QTree, AFailedInsertionIsRaisedAfterTheOtherSubTreesTookTheElement) {
  ElementPtr<TRectEntityQTree> tree = Tree(0, 0, 16, 3);
  for (double v : {1.0, 3.0, 9.0, 13.0}) tree->Add(Box(v, v, v + 1, v + 1));
  ASSERT_FALSE(tree->GetIsLeaf());
  auto* failing = New<TFailingEntity>();
  failing->FailAtMinX = 0;  // the left quarters fail
  // The box crosses the centre (8, 8), so all four quarters are asked. The left ones start at x =
  // 0 and throw, the right ones start at 8 and store it.
  failing->SetByDoubleRect({6, 6, 10, 10});
  layer->AddElement(failing);
  EXPECT_THROW(tree->Add(failing), Exception);
  // Nothing is rolled back: the quarters that took the element keep it although Add raised the
  // error.
  EXPECT_EQ(failing->GetOwnersCount(), 3);  // the layer and the two right quarters
  EXPECT_EQ(tree->SubTree(1)->IndexOf(failing), 0);
  // The boxes at 9 and 13 already lie in the upper right quarter, so the new one comes third.
  EXPECT_EQ(tree->SubTree(3)->IndexOf(failing), 2);
}

TEST_F(QTree, TheWalkerGrowsTheQueryByTheTolerance) {
  ElementPtr<TRectEntityQTree> tree = Tree(0, 0, 64, 2);
  TRectEntity* a = Box(10, 10, 11, 11);
  TRectEntity* b = Box(20, 10, 21, 11);
  TRectEntity* c = Box(40, 40, 41, 41);
  for (TRectEntity* e : {a, b, c}) tree->Add(e);
  ASSERT_FALSE(tree->GetIsLeaf());
  EXPECT_TRUE(Walk(tree.get(), 11.5, 11.5, 19.5, 12, 0).empty());
  // The grown query is 11 to 20 by 11 to 12.5, which just touches a at x = 11 and b at x = 20;
  // touching counts.
  EXPECT_EQ(WalkSet(tree.get(), 11.5, 11.5, 19.5, 12, 0.5), (std::set<TElement*>{a, b}));
  // Swapped corners must be ordered before the tolerance is applied, or the tolerance would shrink
  // the query instead of growing it.
  EXPECT_EQ(WalkSet(tree.get(), 19.5, 12, 11.5, 11.5, 0.5), (std::set<TElement*>{a, b}));
  TQTreeWalker walker;
  EXPECT_EQ(walker.GetFirstElementForRectangle(tree.get(), 100, 100, 101, 101, 1), nullptr);
  EXPECT_EQ(walker.Node, nullptr);
  EXPECT_EQ(walker.GetFirstElementForRectangle(tree.get(), 40, 40, 40, 40, 0), c);
  EXPECT_EQ(walker.GetNextElement(), nullptr);
  EXPECT_EQ(walker.GetNextElement(), nullptr);
}

// A walker that enters every sub-tree, whatever its square.
class TEnterAll : public TQTreeWalker {
public:
  int entered = 0;
  // With the pruning by squares gone, the walk has to reject elements by their own rectangles.
  bool QGoInside(TQTree*) override {
    ++entered;
    return true;
  }
};

TEST_F(QTree, WalksStayRightWhenALeafsListIsChangedFromOutsideOrTheWalkerEntersMore) {
  ElementPtr<TRectEntityQTree> tree = Tree(0, 0, 16, 2);
  TRectEntity* a = Box(1, 1, 2, 2);
  TRectEntity* b = Box(3, 3, 4, 4);
  TRectEntity* c = Box(12, 12, 13, 13);
  for (TRectEntity* e : {a, b, c}) tree->Add(e);
  ASSERT_FALSE(tree->GetIsLeaf());
  TQTree* lower_left = tree->SubTree(0);
  // This bypasses Add, so whatever the tree concluded when it filed its elements may no longer
  // hold; the walk has to test the list as it is now.
  lower_left->RemoveElement(a);
  TRectEntity* d = Box(5, 5, 6, 6);
  lower_left->InsertElement(0, d);
  EXPECT_EQ(WalkSet(tree.get(), 0, 0, 8, 8), (std::set<TElement*>{b, d}));
  EXPECT_EQ(WalkSet(tree.get(), 5.5, 5.5, 5.5, 5.5), (std::set<TElement*>{d}));
  TEnterAll walker;
  std::set<TElement*> found;
  for (TElement* e = walker.GetFirstElementForRectangle(tree.get(), 12, 12, 12, 12, 0); e;
       e = walker.GetNextElement())
    found.insert(e);
  EXPECT_EQ(found, (std::set<TElement*>{c}));
  // Four calls for the four quarters: the root itself is not put to QGoInside.
  EXPECT_EQ(walker.entered, 4);
}

TEST_F(QTree, LeafAndElementQueries) {
  ElementPtr<TRectEntityQTree> tree = Tree(0, 0, 16, 1);
  tree->Add(Box(1, 1, 2, 2));
  tree->Add(Box(9, 9, 10, 10));
  ASSERT_FALSE(tree->GetIsLeaf());
  // The lower left leaf overlaps this rectangle although its one box, 1 to 2, does not, which is
  // why the element query below differs.
  EXPECT_TRUE(tree->HasLeafOverRectangle(3, 3, 4, 4));
  EXPECT_FALSE(tree->HasLeafOverRectangle(20, 20, 30, 30));
  EXPECT_FALSE(tree->HasElementOverRectangle(3, 3, 4, 4));
  EXPECT_TRUE(tree->HasElementOverRectangle(9.5, 9.5, 9.6, 9.6));
}

TEST_F(QTree, EmptyLetsGoOfTheElementsAndKeepsTheNodes) {
  ElementPtr<TRectEntityQTree> tree = Tree(0, 0, 16, 1);
  TRectEntity* kept = Box(1, 1, 2, 2);
  tree->Add(kept);
  // This one is not put into the layer, so the tree is its sole owner and the pointer must not be
  // used after Empty.
  auto* only_in_tree = New<TRectEntity>();
  only_in_tree->SetByDoubleRect({9, 9, 10, 10});
  tree->Add(only_in_tree);
  const int32_t leaves = tree->GetLeavesCount();
  tree->Empty();
  EXPECT_EQ(tree->GetLeavesCount(), leaves);
  EXPECT_EQ(tree->GetElements_Count(), 0);
  EXPECT_EQ(kept->GetOwnersCount(), 1);
}

TEST_F(QTree, ADividedGeometryMessageFilesItsData) {
  ElementPtr<TRectEntityQTree> tree = Tree(0, 0, 16);
  TRectEntity* piece = Box(3, 3, 4, 4);
  TUlmarMessage* message =
      TUlmarMessage::Create(tm_DivideGeometry, nullptr, tree.get(), piece, false);
  // Starting from true shows that the tree clears the flag itself after storing the piece.
  bool handled = true;
  tree->HandleMessage(message, handled);
  message->Free();
  EXPECT_FALSE(handled);
  EXPECT_EQ(tree->IndexOf(piece), 0);
}

}  // namespace
}  // namespace ulmar::test
