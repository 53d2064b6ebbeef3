// The tools that fill a quad tree from an entity and find the entity under a point.
#include "geometry/index/qtree_tools.h"
#include "geometry/shapes/poly_elements.h"
#include "index/index_test_support.h"

namespace ulmar::test {
namespace {

using QTreeTools = IndexTest;

TEST_F(QTreeTools, AddEntityToQTreeCreatesTheTreeAndIndexesEveryRectEntity) {
  std::vector<std::string>& progress = RecordProgress();
  std::vector<TRectEntity*> boxes;
  for (int i = 0; i < 5; ++i) boxes.push_back(Box(i * 10, 0, i * 10 + 1, 1));
  layer->AddElement(New<TEntity>());  // skipped
  // No output is set, so the tool has to create the tree itself.
  ElementPtr<TAddEntityToQTree> tool = MakeElement<TAddEntityToQTree>();
  tool->SetInput(layer.get());
  tool->DoIt();
  ElementPtr<TElement> out(tool->GetOutput());
  auto* tree = dynamic_cast<TRectEntityQTree*>(out.get());
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->GetName(), "REQT");
  EXPECT_EQ(tree->GetElements_Count(), 5);
  for (TRectEntity* b : boxes)
    EXPECT_TRUE(WalkSet(tree, b->GetMinX(), 0, b->GetMinX(), 0).count(b));
  app->ProcessMessages();
  // The range 0-5 and the 6 elements count all children of the layer, the skipped plain entity
  // included, although the tree ends up with 5.
  EXPECT_EQ(progress,
            (std::vector<std::string>{"start Tvorba QTree 0-5", "text Bude se ukládat 6 elementů",
                                      "at 0", "text OK."}));
}

TEST_F(QTreeTools, AddEntityToQTreeWithoutChildrenOrWithAnotherOutput) {
  std::vector<std::string>& progress = RecordProgress();
  ElementPtr<TAddEntityToQTree> tool = MakeElement<TAddEntityToQTree>();
  tool->SetInput(layer.get());
  tool->DoIt();
  ElementPtr<TElement> out(tool->GetOutput());
  // An empty input still yields a tree, just without any progress report.
  EXPECT_NE(dynamic_cast<TRectEntityQTree*>(out.get()), nullptr);
  app->ProcessMessages();
  EXPECT_TRUE(progress.empty());

  Box(1, 1, 2, 2);
  ElementPtr<TEntity> other = MakeElement<TEntity>();
  // An output that is not a quad tree is neither filled nor replaced.
  tool->SetOutput(other.get());
  tool->DoIt();
  EXPECT_EQ(other->ElementsCount(), 0);
  EXPECT_EQ(tool->GetOutput(), other.get());
}

class FindTest : public QTreeTools {
protected:
  void SetUp() override {
    QTreeTools::SetUp();
    tree.reset(New<TRectEntityQTree>());
    // A capacity of 2 lets a third element split the root, so the finder can be tried across
    // leaves with few boxes.
    tree->MaxLeafCount = 2;
    find.reset(New<TFindRectEntityInQTreeByXY>());
    find->SetInput(tree.get());
  }
  void TearDown() override {
    // The finder refers to the tree as its input, so it is released first, and both go before the
    // base fixture is torn down.
    find.reset();
    tree.reset();
    QTreeTools::TearDown();
  }
  TElement* FindAt(double x, double y, double tolerance) {
    find->X = x;
    find->Y = y;
    find->SetTolerance(tolerance);
    find->DoIt();
    return find->GetOutput();
  }
  ElementPtr<TRectEntityQTree> tree;
  ElementPtr<TFindRectEntityInQTreeByXY> find;
};

TEST_F(FindTest, TheFirstElementStoredIsAnsweredAndAPointOutsideGivesNone) {
  TRectEntity* first = Box(2, 2, 6, 6);
  TRectEntity* second = Box(3, 3, 7, 7);
  tree->Extend(first);
  tree->Extend(second);
  // The point lies in both boxes, and the one stored earlier wins; at (6.5, 6.5) the first box no
  // longer reaches, so the second is the answer.
  EXPECT_EQ(FindAt(4, 4, 0), first);
  EXPECT_EQ(FindAt(6.5, 6.5, 0), second);
  EXPECT_EQ(FindAt(6, 6, 0), first);  // the boundary is inside a rectangle entity
  EXPECT_EQ(FindAt(1000, 1000, 0), nullptr);
}

TEST_F(FindTest, AnotherInputLeavesTheOutputAsItWas) {
  TRectEntity* box = Box(2, 2, 6, 6);
  find->SetInput(box);
  find->SetOutput(box);
  find->DoIt();
  EXPECT_EQ(find->GetOutput(), box);
  // The input is now an empty tree, so a run would have replaced the output with null. That the
  // box is still there shows that DoIt returned early.
  find->SetState(st_BUSY, true);
  find->SetInput(tree.get());
  find->DoIt();
  EXPECT_EQ(find->GetOutput(), box);  // busy: nothing happens
}

TEST_F(FindTest, AnElementInTheNeighbouringLeafIsFoundWithinTheTolerance) {
  // A line just left of the centre line x = 8 of a tree split into quarters.
  TPolyLineElement* line = Line({{7.9, 1}, {7.9, 6}});
  tree->SetQWidth(16);
  // These two fill the root to its capacity of 2 from opposite corners, so adding the line makes
  // it split.
  tree->Add(Box(0.5, 0.5, 1, 1));
  tree->Add(Box(15, 15, 15.5, 15.5));
  tree->Add(line);
  ASSERT_FALSE(tree->GetIsLeaf());
  ASSERT_EQ(tree->SubTree(1)->IndexOf(line), -1);  // not stored in the right quarter
  // The point lies 0.3 to the right of the line and in the other quarter. The descent must
  // therefore use the region grown by the tolerance, 7.7 to 8.7, which reaches over x = 8;
  // following the bare point would miss the line. A tolerance of 0.2 is less than 0.3 and finds
  // nothing.
  EXPECT_EQ(FindAt(8.2, 3, 0.5), line);
  EXPECT_EQ(FindAt(8.2, 3, 0.2), nullptr);
}

TEST_F(FindTest, APointOnTheRootsMinimumEdgeIsFound) {
  TRectEntity* box = Box(4, 4, 5, 5);
  tree->Extend(box);
  ASSERT_EQ(tree->GetQXMin(), 4);
  // XYIsIn leaves out the minimum edge, so a finder that filtered by it would lose x = 4, where
  // the box itself begins.
  EXPECT_EQ(FindAt(4, 4.5, 0), box);
}

}  // namespace
}  // namespace ulmar::test
