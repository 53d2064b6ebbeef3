// The trees of lines and of segments and the walks that fill them.
#include "geometry/joining/line_qtrees.h"
#include "index/index_test_support.h"

namespace ulmar::test {
namespace {

class LineTrees : public IndexTest {
protected:
  // The layer's rectangle around its lines.
  void Fit() {
    // Called after the last line is added and before the tool runs, in each test that has lines.
    for (int i = 0; i < layer->ElementsCount(); ++i) layer->UpdateRect(layer->Get(i));
  }
};

// Two segments come from the bent line and one from the straight one. They are compared as pairs
// of line and index, because the segment objects are made by the tool and the test has no pointers
// to them.
TEST_F(LineTrees, SegmentTreeHoldsOneSegmentPerVertexPair) {
  TPolyLineElement* a = Line({{0, 0}, {10, 0}, {10, 10}});
  TPolyLineElement* b = Line({{20, 5}, {30, 5}});
  Line({{5, 5}});  // a single vertex gives no segment
  Fit();
  ElementPtr<TCreateQTreeTopLinAbsc> tool = MakeElement<TCreateQTreeTopLinAbsc>();
  tool->SetInput(layer.get());
  tool->DoIt();
  EXPECT_EQ(tool->Counter, 3);
  TQTreeTopLinAbsc* tree = tool->GetQTree();
  ASSERT_NE(tree, nullptr);
  std::set<std::pair<TPolyLineElement*, int>> found;
  for (TElement* e : WalkSet(tree, -100, -100, 100, 100)) {
    auto* s = dynamic_cast<TTopLinAbscissa*>(e);
    ASSERT_NE(s, nullptr);
    found.insert({s->GetLine(), s->Index});
  }
  EXPECT_EQ(found, (std::set<std::pair<TPolyLineElement*, int>>{{a, 0}, {a, 1}, {b, 0}}));
  // A segment is found only where its own box lies.
  EXPECT_EQ(WalkSet(tree, 25, 0, 26, 1).size(), 0u);
  // The segment lies at y = 5, so a window up to 1 misses it, while one that only touches it with
  // its edge finds it.
  EXPECT_EQ(WalkSet(tree, 25, 0, 26, 5).size(), 1u);
}

TEST_F(LineTrees, AnEmptyLayerGivesAnEmptySegmentTree) {
  ElementPtr<TCreateQTreeTopLinAbsc> tool = MakeElement<TCreateQTreeTopLinAbsc>();
  tool->SetInput(layer.get());
  EXPECT_NO_THROW(tool->DoIt());
  EXPECT_EQ(tool->Counter, 0);
  TQTreeTopLinAbsc* tree = tool->GetQTree();
  ASSERT_NE(tree, nullptr);
  // Without lines the tree still exists but has no extent, and a walk over it has to end with
  // nothing found.
  EXPECT_EQ(tree->QWidth, 0);
  EXPECT_TRUE(WalkSet(tree, -100, -100, 100, 100).empty());
}

TEST_F(LineTrees, SegmentTreeSplitsAbove32AndIgnoresTheDivisionMessage) {
  for (int i = 0; i < 40; ++i) Line({{i * 1.0, 0}, {i + 0.5, 1}});
  Fit();
  ElementPtr<TCreateQTreeTopLinAbsc> tool = MakeElement<TCreateQTreeTopLinAbsc>();
  tool->SetInput(layer.get());
  tool->DoIt();
  // The caller owns the tree from here on and the tool no longer knows it, as the last check
  // shows.
  ElementPtr<TQTreeTopLinAbsc> tree(tool->ReleaseQTree());
  EXPECT_FALSE(tree->GetIsLeaf());
  EXPECT_EQ(WalkSet(tree.get(), -1, -1, 100, 100).size(), 40u);
  EXPECT_EQ(tool->GetQTree(), nullptr);
}

TEST_F(LineTrees, LineTreeIsAddedToTheEntityAndHoldsItsLines) {
  std::vector<TPolyLineElement*> lines;
  for (int i = 0; i < 130; ++i) lines.push_back(Line({{i * 1.0, 0}, {i + 0.5, 3}}));
  Fit();
  ElementPtr<TCreateQTreeTopLin> tool = MakeElement<TCreateQTreeTopLin>();
  tool->SetInput(layer.get());
  tool->DoIt();
  EXPECT_EQ(tool->Counter, 130);
  TQTreeTopLin* tree = tool->GetQTree();
  ASSERT_NE(tree, nullptr);
  // The tree becomes the last child of the layer itself, behind the 130 lines.
  EXPECT_EQ(layer->Get(layer->GetLastIndex()), tree);
  EXPECT_FALSE(tree->GetIsLeaf());  // split above 128
  std::set<TElement*> all = WalkSet(tree, -1, -1, 200, 200);
  // Compared by pointer, so lines the split has spread over the subtrees must all be found again.
  EXPECT_EQ(all, std::set<TElement*>(lines.begin(), lines.end()));
}

TEST_F(LineTrees, AnEntityAsParameterReceivesTheTree) {
  auto* holder = New<TEntity>();  // the tool's parameters own it
  Line({{0, 0}, {1, 1}});
  Fit();
  ElementPtr<TCreateQTreeTopLin> tool = MakeElement<TCreateQTreeTopLin>();
  tool->SetInput(layer.get());
  // Has to be added before DoIt, which then puts the tree into this entity.
  tool->AddParameter(holder);
  tool->DoIt();
  ASSERT_EQ(holder->ElementsCount(), 1);
  EXPECT_EQ(holder->Get(0), tool->GetQTree());
}

}  // namespace
}  // namespace ulmar::test
