// The space tree: strict look-ups inside a level against closed tests on the starting space,
// insertion by centre, freeing of leaf spaces, and the old-stream round trip.
#include "cartography/spaces/space_tree.h"
#include "cartography_test_support.h"
#include "exchange/stream/model_stream_loader.h"
#include "exchange/stream/model_stream_saver.h"

namespace ulmar::test {
namespace {

using SpaceTreeTest = CoordsTest;

// Builds small trees of rectangles and checks how TSpaceTree orders, finds, frees and reloads
// them. AddSpace files a space into a column by its centre, and the column keeps its rows in
// order; GetSpace, FindSpaceByCoord and FindLevelSpace then read that arrangement. Children added
// with AddElement stay outside the columns and are found by class instead. The two kinds of
// look-up treat edges differently, so a point on a border can be found by one and missed by the
// other.
TSpaceTree* Space(double x1, double y1, double x2, double y2, const char* name = nullptr) {
  auto* s = New<TSpaceTree>();
  s->SetByDoubleRect({x1, y1, x2, y2});
  if (name) s->SetName(name);
  return s;
}

// Four 10 x 10 spaces in two columns.
TSpaceTree* Grid() {
  // The spaces are added from the last to the first, so the order seen in the tests is the work of
  // the tree and not of the calls.
  TSpaceTree* root = New<TSpaceTree>();
  root->AddSpace(Space(10, 10, 20, 20, "b1"));
  root->AddSpace(Space(0, 10, 10, 20, "a1"));
  root->AddSpace(Space(10, 0, 20, 10, "b0"));
  root->AddSpace(Space(0, 0, 10, 10, "a0"));
  return root;
}

TEST_F(SpaceTreeTest, ColumnsAndRowsAreOrderedByCentre) {
  ElementPtr<TSpaceTree> root(Grid());
  ASSERT_EQ(root->GetColumnCount(), 2);
  EXPECT_EQ(root->GetSpace(0, 0)->GetName(), "a0");
  EXPECT_EQ(root->GetSpace(0, 1)->GetName(), "a1");
  EXPECT_EQ(root->GetSpace(1, 0)->GetName(), "b0");
  EXPECT_EQ(root->GetSpace(1, 1)->GetName(), "b1");
  // A column or row past the end gives null, so callers can probe without checking the counts
  // first.
  EXPECT_EQ(root->GetSpace(2, 0), nullptr);
  EXPECT_EQ(root->GetSpace(0, 2), nullptr);
  // The root was never given a rectangle; it has grown to enclose the spaces added to it.
  EXPECT_EQ(root->GetMinX(), 0);
  EXPECT_EQ(root->GetMaxY(), 20);
}

TEST_F(SpaceTreeTest, EdgesAreStrictInsideALevelAndClosedAtTheStart) {
  ElementPtr<TSpaceTree> root(Grid());
  struct Case {
    double x, y;
    const char* name;  // nullptr: none
  } cases[] = {{5, 5, "a0"},    {15, 15, "b1"},   {10, 5, nullptr},   {5, 10, nullptr},
               {0, 5, nullptr}, {25, 5, nullptr}, {19.99, 0.01, "b0"}};
  // A point on a shared border belongs to neither neighbour: x = 10 is the edge of both columns,
  // so the result is null and not the first match.
  for (const Case& c : cases) {
    TSpaceTree* found = root->FindSpaceByCoord(c.x, c.y);
    if (c.name) {
      ASSERT_NE(found, nullptr) << c.x << " " << c.y;
      EXPECT_EQ(found->GetName(), c.name);
    } else {
      EXPECT_EQ(found, nullptr) << c.x << " " << c.y;
    }
  }
  // Level 0 is the space itself, edges included.
  EXPECT_EQ(root->FindLevelSpace(0, 0, 0), root.get());
  EXPECT_EQ(root->FindLevelSpace(20, 20, 0), root.get());
  EXPECT_EQ(root->FindLevelSpace(20.5, 20, 0), nullptr);
  EXPECT_EQ(root->FindLevelSpace(5, 5, 1)->GetName(), "a0");
  // Level 2 would lie inside a0, which holds no spaces, and the search does not fall back to the
  // level above.
  EXPECT_EQ(root->FindLevelSpace(5, 5, 2), nullptr);
}

TEST_F(SpaceTreeTest, ASpaceWhoseCentreIsInAColumnJoinsItAndWidensIt) {
  ElementPtr<TSpaceTree> root(Grid());
  // The centre in x is (2 + 14) / 2 = 8, inside column 0 (0 to 10), so no new column is made. The
  // column widens to 14 and now overlaps the next one, which starts at 10.
  root->AddSpace(Space(2, 20, 14, 30, "wide"));
  ASSERT_EQ(root->GetColumnCount(), 2);
  EXPECT_EQ(root->GetSpace(0, 2)->GetName(), "wide");
  EXPECT_EQ(root->GetColumn(0)->GetMaxX(), 14);
  EXPECT_EQ(root->GetMaxY(), 30);
}

TEST_F(SpaceTreeTest, DirectChildrenAreFoundByClassWithClosedTests) {
  ElementPtr<TSpaceTree> root(Grid());
  TSpaceTree* outer = Space(0, 0, 20, 20, "outer");
  TSpaceTree* inner = Space(0, 0, 5, 5, "inner");
  outer->AddElement(inner);
  root->AddElement(outer);
  // The point is the corner of inner, so the closed test takes it, and the inner space wins over
  // the outer one around it. The grid spaces a0 and b1 also cover the points asked for here but
  // are not returned, since they sit in the columns.
  EXPECT_EQ(root->FindSpaceByCoordAndClass(5, 5, TSpaceTree::StaticClass()), inner);
  EXPECT_EQ(root->FindSpaceByCoordAndClass(15, 15, TSpaceTree::StaticClass()), outer);
  EXPECT_EQ(root->FindSpaceByCoordAndClass(25, 15, TSpaceTree::StaticClass()), nullptr);
  EXPECT_EQ(root->FindSpaceByCoordAndClass(5, 5, TSpaceMatrix::StaticClass()), nullptr);
}

TEST_F(SpaceTreeTest, FreeEmptySpacesLeavesOnlySpacesThatHoldSpaces) {
  ElementPtr<TSpaceTree> root(Grid());
  TSpaceTree* a0 = root->GetSpace(0, 0);
  a0->AddSpace(Space(1, 1, 2, 2, "leaf"));
  root->FreeEmptySpaces();
  // Column 1 goes as well once its spaces are freed. The kept space is the same object, so a
  // pointer to a0 stays valid, but pointers to the freed ones do not.
  ASSERT_EQ(root->GetColumnCount(), 1);
  ASSERT_EQ(root->GetColumn(0)->ElementsCount(), 1);
  EXPECT_EQ(root->GetSpace(0, 0), a0);
  EXPECT_FALSE(root->GetNoSpaces());

  ElementPtr<TSpaceTree> leaves(Grid());
  leaves->FreeEmptySpaces();
  EXPECT_EQ(leaves->GetColumnCount(), 0);
  EXPECT_TRUE(leaves->GetNoSpaces());
}

TEST_F(SpaceTreeTest, UpdateRectShrinksToWhatIsHeld) {
  ElementPtr<TSpaceTree> root(Grid());
  // The rectangle is made too large by hand, because adding spaces can only show it growing.
  root->SetByDoubleRect({-100, -100, 100, 100});
  root->UpdateRect();
  EXPECT_EQ(root->GetMinX(), 0);
  EXPECT_EQ(root->GetMaxX(), 20);
}

TEST_F(SpaceTreeTest, ASavedTreeLoadsWithItsIndex) {
  ElementPtr<TSpaceTree> saved(Grid());
  const Bytes bytes = ModelStreamBytes(saved.get(), "s.ulm");
  ElementPtr<TElement> loadedElement(
      LoadModelStream(std::string(bytes.begin(), bytes.end()), "s.ulm"));
  auto* loaded = dynamic_cast<TSpaceTree*>(loadedElement.get());
  ASSERT_NE(loaded, nullptr);
  ASSERT_TRUE(loaded->HasMatrix());
  ASSERT_EQ(loaded->GetColumnCount(), 2);
  // Points off the borders are used because this look-up is strict. A hit shows that columns and
  // rows work after loading without being built again by the caller.
  EXPECT_EQ(loaded->FindSpaceByCoord(15, 5)->GetName(), "b0");
  EXPECT_EQ(loaded->FindSpaceByCoord(5, 15)->GetName(), "a1");
  EXPECT_EQ(loaded->GetMaxX(), 20);
  // A leaf saved without matrix comes back without spaces, not with someone else's matrix.
  for (int c = 0; c < 2; ++c)
    for (int r = 0; r < 2; ++r) EXPECT_TRUE(loaded->GetSpace(c, r)->GetNoSpaces());
}

}  // namespace
}  // namespace ulmar::test
