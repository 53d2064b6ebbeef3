// Free ends and nodes of a given degree, by the whole layer or by a projection's view.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "geometry/connections/line_connections.h"
#include "geometry/connections/model_view.h"
#include "geometry/topology/nodes.h"
#include "layer_fixtures.h"

namespace ulmar::test {
namespace {

// A projection as the line search sees one: it publishes its model view.
class TTestView : public TOwnerElement {
  ULMAR_CLASS(TTestView, TOwnerElement)

  double MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;

  // The tool learns the view through these published names, not through the C++ type. An element
  // without them, such as the plain TOwnerEntity in the projection test, counts as having no view,
  // and then every line is examined.
  static void DescribeProperties(PropertyBuilder<TTestView>& b) {
    b.Float("ModelMinX", &TTestView::MinX, nullptr);
    b.Float("ModelMinY", &TTestView::MinY, nullptr);
    b.Float("ModelMaxX", &TTestView::MaxX, nullptr);
    b.Float("ModelMaxY", &TTestView::MaxY, nullptr);
  }
};
ULMAR_DEFINE_CLASS(TTestView, "connections_test")

class Connections : public LayerTest {
protected:
  // The nodes refer to lines of the layer, so they are released before it.
  void TearDown() override {
    nodes.reset();
    LayerTest::TearDown();
  }
  // The nodes found, as (x, y, branches), sorted.
  std::vector<std::tuple<double, double, int>> Find(int connections, bool all = false,
                                                    TElement* view = nullptr) {
    ElementPtr<TFindBreakLineConnections> tool(New<TFindBreakLineConnections>());
    tool->SetInput(layer.get());
    tool->ConnectionsNumber = connections;
    tool->AllNodes = all;
    // Passing a view also switches the projection search on; a null view means the whole layer.
    tool->ByProjection = view != nullptr;
    tool->SetProjection(view);
    tool->DoIt();
    // The member keeps the output alive after the tool is gone, so a test can go on to inspect
    // `nodes`. The next Find replaces it, and node pointers taken earlier must not be used after
    // that.
    nodes.reset(tool->GetOutput());
    std::vector<std::tuple<double, double, int>> found;
    auto* out = dynamic_cast<TEntity*>(nodes.get());
    for (int i = 0; out && i < out->ElementsCount(); ++i)
      if (auto* n = dynamic_cast<TNode*>(out->Get(i)))
        found.emplace_back(n->GetX(), n->GetY(), n->GetBranchCount());
    // Sorting makes the result independent of the order in which the tool finds nodes. Expected
    // lists must therefore be written by x, then y, then branch count.
    std::sort(found.begin(), found.end());
    return found;
  }
  void Triangle() {
    LineElement({{0, 0}, {10, 0}}, nullptr, "a");
    LineElement({{10, 0}, {5, 8}}, nullptr, "b");
    LineElement({{5, 8}, {0, 0}}, nullptr, "c");
  }

  ElementPtr<TElement> nodes;
};

using Found = std::vector<std::tuple<double, double, int>>;

TEST_F(Connections, ARingHasNoFreeEndsAnIsolatedLineTwo) {
  Triangle();
  EXPECT_EQ(Find(1), Found{});
  EXPECT_EQ(Find(0), Found{}) << "0 without AllNodes is 1";
  EXPECT_EQ(Find(2), (Found{{0, 0, 2}, {5, 8, 2}, {10, 0, 2}}));
  // Only the ends of a line become nodes: the bend at (30, 0) is not found.
  LineElement({{20, 0}, {30, 0}, {30, 5}});
  EXPECT_EQ(Find(1), (Found{{20, 0, 1}, {30, 5, 1}}));
  // With AllNodes the number 7 plays no part: three corners of the triangle and two ends of the
  // open line make 5.
  EXPECT_EQ(Find(7, true).size(), 5u) << "AllNodes: every node";
}

TEST_F(Connections, DegreeTwoAndThreeAtAJunction) {
  LineElement({{0, 0}, {10, 0}});
  LineElement({{10, 0}, {20, 0}});
  LineElement({{10, 0}, {10, 10}});
  LineElement({{20, 0}, {30, 0}});
  // Three lines end at (10, 0) and two at (20, 0). The number must match exactly, so the junction
  // of three is not returned for 2.
  EXPECT_EQ(Find(2), (Found{{20, 0, 2}}));
  EXPECT_EQ(Find(3), (Found{{10, 0, 3}}));
  EXPECT_EQ(Find(1), (Found{{0, 0, 1}, {10, 10, 1}, {30, 0, 1}}));
}

TEST_F(Connections, SurvivingNodesNameNoFreedNode) {
  LineElement({{0, 0}, {10, 0}});
  LineElement({{10, 0}, {20, 0}});
  LineElement({{10, 0}, {10, 10}});
  LineElement({{40, 0}, {50, 0}});
  Find(1);
  auto* out = dynamic_cast<TEntity*>(nodes.get());
  // The free ends are (0, 0), (20, 0), (10, 10), (40, 0) and (50, 0); the junction at (10, 0) has
  // three branches and is dropped.
  ASSERT_EQ(out->ElementsCount(), 5);
  std::set<TElement*> kept;
  for (int i = 0; i < out->ElementsCount(); ++i) kept.insert(out->Get(i));
  int far_kept = 0;
  for (int i = 0; i < out->ElementsCount(); ++i) {
    auto* node = dynamic_cast<TNode*>(out->Get(i));
    ASSERT_EQ(node->GetBranchCount(), 1);
    TNodeBranch* branch = node->Branch(0);
    ASSERT_NE(branch->GetLine(), nullptr) << "the node keeps its line";
    // The far end of the first three lines was the dropped junction, so their branches must name
    // no node. The pointer is only looked up in `kept`, not followed, so a stale one would fail
    // the check without being read.
    if (TNode* far = branch->GetNode()) {
      EXPECT_TRUE(kept.count(far)) << "a far node that survives";
      ++far_kept;
    }
  }
  EXPECT_EQ(far_kept, 2) << "only the isolated line's two ends name each other";
}

TEST_F(Connections, ByProjectionExaminesOnlyTheViewAndDropsItsBorder) {
  LineElement({{0, 0}, {10, 0}});  // its left end lies on the view's border
  LineElement({{5, 2}, {8, 2}});
  LineElement({{30, 0}, {40, 0}});  // outside the view: not examined
  // Crossing into the view: examined, its outer end dropped.
  LineElement({{15, 1}, {25, 1}});
  ElementPtr<TTestView> view(New<TTestView>());
  view->MinX = 0;
  view->MinY = -5;
  view->MaxX = 20;
  view->MaxY = 5;
  // The view is 0..20 by -5..5. Of the examined ends, (0, 0) lies on its border and (25, 1)
  // outside it, so both go although each has one branch; four ends remain.
  EXPECT_EQ(Find(1, false, view.get()), (Found{{5, 2, 1}, {8, 2, 1}, {10, 0, 1}, {15, 1, 1}}));
  EXPECT_EQ(Find(1).size(), 8u) << "without the projection every line";
  ElementPtr<TOwnerEntity> no_view(New<TOwnerEntity>());
  EXPECT_EQ(Find(1, false, no_view.get()).size(), 8u) << "an element without a model view";
  // Each Find makes a new tool that reads the view again, so changing the fields between runs is
  // enough to move it.
  view->MinX = 100;
  view->MaxX = 120;
  EXPECT_EQ(Find(1, false, view.get()), Found{}) << "no line in the view";
  EXPECT_TRUE(user->Texts().empty());
  TDoubleRect r;
  EXPECT_TRUE(GetProjectionModelView(view.get(), r));
  EXPECT_EQ(r.MaxX, 120);
}

TEST_F(Connections, LinesInNodes) {
  TPropertyGeometryElement* a = LineElement({{0, 0}, {10, 0}}, nullptr, "a");
  LineElement({{10, 0}, {10, 10}}, nullptr, "b");
  LineElement({{20, 0}, {20, 10}}, nullptr, "c");
  Find(1);
  ElementPtr<TFindLinesInNodesForEntity> tool(New<TFindLinesInNodesForEntity>());
  // The input is the four free ends found above. Both ends of c are among them, so c is reached
  // twice and must still be listed once.
  tool->SetInput(nodes.get());
  tool->SetLinesEntity(layer.get());
  tool->DoIt();
  ElementPtr<TElement> lines(tool->GetOutput());
  std::vector<std::string> names = Names(dynamic_cast<TEntity*>(lines.get()));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"})) << "each element once";
  (void)a;
}

TEST_F(Connections, RunFromALineScript) {
  LineElement({{0, 0}, {10, 0}});
  LineElement({{10, 0}, {10, 10}});
  // No property is set, so the defaults count free ends: (0, 0) and (10, 10) give 2, while every
  // node together would give 3.
  EXPECT_EQ(RunScript({"ACTIVEELEMENT.TFindBreakLineConnections().Count"}),
            (std::vector<std::string>{"2"}));
}

}  // namespace
}  // namespace ulmar::test
