// Nodes, branches and the walkers over the end-point tree.
#include <cmath>
#include <functional>
#include <set>

#include "geometry/index/space_rect.h"
#include "geometry/topology/faces.h"
#include "geometry/topology/nodes.h"
#include "topology/topology_test_support.h"

namespace ulmar::test {
namespace {

// A line with the kind and number the domain layers give their lines.
class TKindLine : public TPolyLineElement {
  ULMAR_CLASS(TKindLine, TPolyLineElement)

  int32_t Druh = 0;
  int32_t Cislo = 0;

  static void DescribeProperties(PropertyBuilder<TKindLine>& b) {
    b.Integer("Druh", &TKindLine::Druh, &TKindLine::Druh);
    b.Integer("Cislo", &TKindLine::Cislo, &TKindLine::Cislo);
  }
};
ULMAR_DEFINE_CLASS(TKindLine, "topology_test")

class Nodes : public TopologyTest {
protected:
  // An end-point tree over the layer with every line's ends, its nodes made and (unless
  // told otherwise) connected.
  TSpaceLineBegEndCell* Tree(bool split = false, bool connect = true) {
    layer->ResetAndUpdate();
    auto* tree = New<TSpaceLineBegEndCell>();
    tree_.reset(tree);
    tree->SetMinX(layer->GetMinX() - 1);
    tree->SetMinY(layer->GetMinY() - 1);
    tree->SetMaxX(layer->GetMaxX() + 1);
    tree->SetMaxY(layer->GetMaxY() + 1);
    if (split) tree->PrepareQTree();
    for (int i = 0; i < layer->ElementsCount(); ++i)
      if (auto* line = dynamic_cast<TPolyLineElement*>(layer->Get(i))) {
        tree->AddLine(line, true);
        tree->AddLine(line, false);
      }
    Run<TPutNodesIntoQTree>(tree);
    if (connect) Run<TNodesConector>(tree);
    return tree;
  }
  template <class T>
  T* Run(TElement* input, std::function<void(T&)> set = nullptr) {
    tools_.emplace_back(New<T>());
    auto* tool = static_cast<T*>(tools_.back().get());
    if (set) set(*tool);
    tool->SetInput(input);
    tool->DoIt();
    return tool;
  }
  std::vector<TNode*> NodesOf(TElement* e) {
    std::vector<TNode*> nodes;
    if (auto* node = dynamic_cast<TNode*>(e)) nodes.push_back(node);
    auto* entity = dynamic_cast<TEntity*>(e);
    if (!entity || dynamic_cast<TNode*>(e) || dynamic_cast<TPolyElement*>(e)) return nodes;
    for (int i = 0; i < entity->ElementsCount(); ++i)
      for (TNode* n : NodesOf(entity->Get(i))) nodes.push_back(n);
    return nodes;
  }
  TKindLine* Kind(const std::vector<TDoubleCoord>& vertices, int32_t druh) {
    auto* line = MakePoly<TKindLine>(vertices);
    line->Druh = druh;
    layer->AddElement(line);
    return line;
  }
  void TearDown() override {
    tools_.clear();
    tree_.reset();
    TopologyTest::TearDown();
  }

  std::vector<ElementPtr<TElement>> tools_;
  ElementPtr<TSpaceLineBegEndCell> tree_;
};

TEST_F(Nodes, EndsWithinTheToleranceShareANodeAlsoAcrossACellEdge) {
  struct Case {
    double gap;
    bool split;
    size_t nodes;
  };
  for (const Case c : {Case{0.00005, false, 3}, Case{0.0002, false, 4}, Case{0.00005, true, 3}}) {
    layer->FreeAll();
    tools_.clear();
    // Two lines meet near the tree's centre, one end on each side of the middle.
    Shifted({{-10, 0}, {-c.gap / 2, 0}});
    Shifted({{c.gap / 2, 0}, {10, 0}});
    layer->ResetAndUpdate();
    TSpaceLineBegEndCell* tree = Tree(c.split);
    ASSERT_EQ(tree->Last, !c.split);
    EXPECT_EQ(NodesOf(tree).size(), c.nodes) << c.gap << (c.split ? " split" : "");
  }
}

TEST_F(Nodes, EndsWithinTheToleranceShareANodeWhereverTheyLie) {
  // Pairs of ends 0.00008 apart on x and 0.00005 on y (within the tolerance on both axes),
  // slid in small steps over more than the width of a cell of the node index, so that some
  // pairs straddle its cell edges on either axis or both.
  for (int i = 0; i < 700; ++i) {
    layer->FreeAll();
    tools_.clear();
    const double d = i * 0.0000137;
    Shifted({{-10 + d, d}, {d, d}});
    Shifted({{d + 0.00008, d + 0.00005}, {10 + d, d}});
    ASSERT_EQ(NodesOf(Tree()).size(), 3u) << "step " << i;
  }
}

TEST_F(Nodes, BranchesSortByDirectionAndTheNextVertexBreaksTies) {
  auto* node = New<TNode>();
  ElementPtr<TNode> keep(node);
  TPolyLineElement* east = Shifted({{0, 0}, {10, 0}});
  TPolyLineElement* north = Shifted({{0, 0}, {0, 0}, {0, 10}});  // zero-length first segment
  TPolyLineElement* west_up = Shifted({{0, 0}, {-5, 0}, {-10, 5}});
  TPolyLineElement* west_down = Shifted({{0, 0}, {-5, 0}, {-10, -5}});
  TNodeBranch* b_east = node->AddLine(east, true);
  TNodeBranch* b_west_up = node->AddLine(west_up, true);
  TNodeBranch* b_north = node->AddLine(north, true);
  TNodeBranch* b_west_down = node->AddLine(west_down, true);
  EXPECT_EQ(node->AddLine(east, true), b_east);
  EXPECT_DOUBLE_EQ(node->GetX(), OffsetX);
  ASSERT_EQ(node->GetBranchCount(), 4);
  // Counter-clockwise from +x (which reads 2 pi and so comes last).
  EXPECT_EQ(node->Branch(0), b_north);
  // Both leave westwards; the one turning right lies clockwise of the other.
  EXPECT_EQ(node->Branch(1), b_west_up);
  EXPECT_EQ(node->Branch(2), b_west_down);
  EXPECT_EQ(node->Branch(3), b_east);
  EXPECT_EQ(node->GetNextBranchLeft(b_east), b_north);
  EXPECT_EQ(node->GetNextBranchRight(b_north), b_east);
  EXPECT_EQ(node->GetBranchOfLineSimp(west_up), b_west_up);
  EXPECT_EQ(node->GetBranchOfLine(west_up, false), nullptr);
  EXPECT_FALSE(node->IsHitByXY(OffsetX + 3, OffsetY + 4, 5));
  EXPECT_TRUE(node->IsHitByXY(OffsetX + 3, OffsetY + 4, -5.0001));
  EXPECT_NEAR(b_north->GetAngle(), M_PI / 2, 1e-12);
  EXPECT_DOUBLE_EQ(b_north->GetY2(), OffsetY + 10);
}

// With no line after the branches (the node let its lines go), the last branch still wraps
// to the first, and a lone branch is its own neighbour on both sides.
TEST_F(Nodes, TheLastBranchWrapsWithoutAChildAfterIt) {
  auto* node = New<TNode>();
  ElementPtr<TNode> keep(node);
  TPolyLineElement* east = Shifted({{0, 0}, {10, 0}});
  TPolyLineElement* north = Shifted({{0, 0}, {0, 10}});
  TNodeBranch* b_east = node->AddLine(east, true);
  node->RemoveElement(east);
  ASSERT_EQ(node->ElementsCount(), 1);
  EXPECT_EQ(node->GetNextBranchLeft(b_east), b_east);
  EXPECT_EQ(node->GetNextBranchRight(b_east), b_east);
  TNodeBranch* b_north = node->AddLine(north, true);
  node->RemoveElement(north);
  ASSERT_EQ(node->ElementsCount(), 2);
  ASSERT_EQ(node->Branch(1), b_east);
  EXPECT_EQ(node->GetNextBranchLeft(b_east), b_north);
  EXPECT_EQ(node->GetNextBranchLeft(b_north), b_east);
  EXPECT_EQ(node->GetNextBranchRight(b_north), b_east);
}

// The node answers from what its list holds now, after any change of the list: a branch
// taken out, children exchanged, a branch put back after a line. The answers are checked
// against a plain scan of the children.
TEST_F(Nodes, BranchQueriesFollowEveryChangeOfTheChildren) {
  auto* node = New<TNode>();
  ElementPtr<TNode> keep(node);
  TPolyLineElement* east = Shifted({{0, 0}, {10, 0}});
  TPolyLineElement* north = Shifted({{0, 0}, {0, 10}});
  TPolyLineElement* west = Shifted({{0, 0}, {-10, 0}});
  TNodeBranch* b_east = node->AddLine(east, true);
  TNodeBranch* b_north = node->AddLine(north, true);
  TNodeBranch* b_west = node->AddLine(west, true);
  const std::vector<std::pair<TPolyLineElement*, TNodeBranch*>> all{
      {east, b_east}, {north, b_north}, {west, b_west}};
  auto check = [&](const char* step) {
    SCOPED_TRACE(step);
    const int n = node->ElementsCount();
    auto branch_at = [&](int i) { return dynamic_cast<TNodeBranch*>(node->Get(i)); };
    int count = 0;
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(node->Branch(i), branch_at(i)) << i;
      count += branch_at(i) ? 1 : 0;
    }
    EXPECT_EQ(node->GetBranchCount(), count);
    for (const auto& [line, branch] : all) {
      const int at = node->IndexOf(branch);
      EXPECT_EQ(node->GetBranchOfLine(line, true), at >= 0 ? branch : nullptr);
      EXPECT_EQ(node->GetBranchOfLine(line, false), nullptr);
      if (at < 0) continue;
      TNodeBranch* left = at + 1 < n && branch_at(at + 1) ? branch_at(at + 1) : branch_at(0);
      EXPECT_EQ(node->GetNextBranchLeft(branch), left);
      EXPECT_EQ(node->GetNextBranchRight(branch), branch_at(at == 0 ? count - 1 : at - 1));
    }
  };
  ASSERT_EQ(node->ElementsCount(), 6);  // the branches, then the lines
  check("made");
  node->RemoveElement(b_north);
  check("a branch taken out");
  node->ExchangeElements(node->Get(1), node->Get(2));
  check("a line between the branches");
  node->AddElement(b_north);
  check("the branch back after the lines");
  node->InsertElement(0, b_north->GetLine());
  check("a line first");
}

// The branch of a line end is the one a plain scan of the branches finds, also after
// branches were given another line or end in place (as merges do), at a node of a few
// branches and at one of many.
TEST_F(Nodes, TheBranchOfALineFollowsBranchesChangedInPlace) {
  for (const int count : {3, 12}) {
    SCOPED_TRACE(count);
    auto* node = New<TNode>();
    ElementPtr<TNode> keep(node);
    std::vector<TPolyLineElement*> lines;
    for (int i = 0; i < count; ++i) {
      const double a = 2 * M_PI * i / count;
      lines.push_back(Shifted({{0, 0}, {10 * std::cos(a), 10 * std::sin(a)}}));
      node->AddLine(lines.back(), true);
    }
    TPolyLineElement* spare = Shifted({{0, 0}, {3, 7}});
    lines.push_back(spare);
    auto check = [&](const char* step) {
      SCOPED_TRACE(step);
      for (TPolyLineElement* line : lines)
        for (const bool begin : {true, false}) {
          TNodeBranch* scanned = nullptr;
          for (int i = 0; i < node->ElementsCount() && !scanned; ++i)
            if (TNodeBranch* b = node->Branch(i);
                b && b->GetLine() == line && b->GetLineBegin() == begin)
              scanned = b;
          EXPECT_EQ(node->GetBranchOfLine(line, begin), scanned);
        }
    };
    check("made");
    node->Branch(1)->SetLine(spare);
    check("a branch given another line");
    node->Branch(0)->SetLineBegin(false);
    check("a branch given the other end");
    node->Branch(1)->SetLine(lines[1]);
    check("the line given back");
  }
}

// A sorted insertion compares with every branch by its angle, also with a branch that was
// put into the list by hand since the last sorted one.
TEST_F(Nodes, ASortedInsertionReadsTheAngleOfABranchPutInByHand) {
  auto* node = New<TNode>();
  ElementPtr<TNode> keep(node);
  TPolyLineElement* west = Shifted({{0, 0}, {-10, 0}});
  TPolyLineElement* east = Shifted({{0, 0}, {10, 0}});
  TPolyLineElement* north = Shifted({{0, 0}, {0, 10}});
  TNodeBranch* b_west = node->AddLine(west, true);
  auto* b_east = New<TNodeBranch>();
  b_east->SetLine(east);
  b_east->SetLineBegin(true);
  node->InsertElement(0, b_east);
  TNodeBranch* b_north = node->AddLine(north, true);
  ASSERT_EQ(node->GetBranchCount(), 3);
  // The first branch that reads a larger angle (east: 2 pi) takes the new one before it.
  EXPECT_EQ(node->Branch(0), b_north);
  EXPECT_EQ(node->Branch(1), b_east);
  EXPECT_EQ(node->Branch(2), b_west);
}

TEST_F(Nodes, AClosedLineHasBothBranchesInOneNode) {
  TPolyLineElement* ring = Shifted({{0, 0}, {10, 0}, {10, 10}, {0, 0}});
  TSpaceLineBegEndCell* tree = Tree();
  std::vector<TNode*> nodes = NodesOf(tree);
  ASSERT_EQ(nodes.size(), 1u);
  TNode* other = nullptr;
  TNodeBranch* far = nullptr;
  nodes[0]->GetBranchOfLine(ring, true)->GiveLineSecondNodeBranch(other, far);
  EXPECT_EQ(other, nodes[0]);
  EXPECT_EQ(far, nodes[0]->GetBranchOfLine(ring, false));
}

TEST_F(Nodes, PuttingBothEndsNamesTheNodeOfEachLinesOtherEnd) {
  for (const bool split : {false, true}) {
    layer->FreeAll();
    tools_.clear();
    // Lines across the tree's middle (their ends in different cells when split), a closed
    // line, and a line whose far end lies within the tolerance of another line's end.
    Shifted({{-10, -10}, {10, 10}});
    Shifted({{10, 10}, {10, -10}, {-10, -10}});
    Shifted({{-10, 10}, {-5, 15}, {-10, 10}});
    Shifted({{-10, 10}, {-10.00004, -9.99996}});
    TSpaceLineBegEndCell* tree = Tree(split, false);
    std::vector<TNode*> nodes = NodesOf(tree);
    ASSERT_EQ(nodes.size(), 3u) << split;
    int branches = 0;
    for (TNode* node : nodes)
      for (int i = 0; i < node->GetBranchCount(); ++i) {
        TNodeBranch* b = node->Branch(i);
        ++branches;
        // Where the line's owners put its other end.
        TNode* far = nullptr;
        TNodeBranch* far_branch = nullptr;
        GiveNodeBranchForLine(b->GetLine(), !b->GetLineBegin(), far, far_branch);
        ASSERT_NE(far, nullptr);
        EXPECT_EQ(b->GetNode(), far) << split << " line " << layer->IndexOf(b->GetLine());
        EXPECT_EQ(far_branch->GetNode(), node);
      }
    EXPECT_EQ(branches, 8) << split;
  }
}

TEST_F(Nodes, AnIsolatedLineIsCutOffEntirely) {
  Shifted({{0, 0}, {10, 0}});
  TSpaceLineBegEndCell* tree = Tree();
  ASSERT_EQ(NodesOf(tree).size(), 2u);
  Run<TRemoveSingleLinesInQTree>(tree);
  int branches = 0;
  for (TNode* node : NodesOf(tree)) branches += node->GetBranchCount();
  EXPECT_EQ(branches, 0);
}

TEST_F(Nodes, ASquareGivesOneFaceAndOneOuterRing) {
  std::vector<TPolyLineElement*> lines = {Shifted({{0, 0}, {0, 10}}), Shifted({{0, 10}, {10, 10}}),
                                          Shifted({{10, 10}, {10, 0}}), Shifted({{10, 0}, {0, 0}})};
  TSpaceLineBegEndCell* tree = Tree();
  Run<TDeleteDirectRelationsToLinesInQTree>(tree);
  EXPECT_EQ(tree->GetBegins(), nullptr);
  auto* faces = Run<TCreateAreasForQTree>(tree);
  ElementPtr<TRectEntityQTree> areas(faces->GetAreaTree());
  EXPECT_EQ(faces->AreasCount, 2);
  std::set<TAreaElement*> face, ring;
  for (TNode* node : NodesOf(tree))
    for (int i = 0; i < node->GetBranchCount(); ++i) {
      TNodeBranch* b = node->Branch(i);
      EXPECT_FALSE(b->NotRegularArea);
      if (b->GetRightArea()) (b->GetRightArea()->IsHole ? ring : face).insert(b->GetRightArea());
    }
  ASSERT_EQ(face.size(), 1u);
  ASSERT_EQ(ring.size(), 1u);
  TAreaElement* f = *face.begin();
  EXPECT_DOUBLE_EQ(f->GetArea(), 100);
  EXPECT_TRUE(f->XYIsInside(f->GetRefX(), f->GetRefY()));
  EXPECT_DOUBLE_EQ((*ring.begin())->GetWholeArea(), -100);
  // The branch the ring was started from keeps no area: three branches name the ring.
  int naming_ring = 0;
  for (TNode* node : NodesOf(tree))
    for (int i = 0; i < node->GetBranchCount(); ++i)
      naming_ring += node->Branch(i)->GetRightArea() == *ring.begin();
  EXPECT_EQ(naming_ring, 3);
  EXPECT_EQ(lines[0]->GetOwnersCount() >= 3, true);  // layer, two nodes, the areas
}

TEST_F(Nodes, AFaceThatCannotCloseIsReported) {
  Shifted({{0, 0}, {0, 10}});
  Shifted({{0, 10}, {10, 10}});
  Shifted({{10, 10}, {10, 0}});
  Shifted({{10, 0}, {0, 0}});
  TSpaceLineBegEndCell* tree = Tree();
  // One line loses its far end: no walk along it can come back.
  TNode* node = NodesOf(tree).front();
  TNode* far = nullptr;
  TNodeBranch* far_branch = nullptr;
  node->Branch(0)->GiveLineSecondNodeBranch(far, far_branch);
  ASSERT_NE(far_branch, nullptr);
  far->FreeElement(far_branch);
  std::vector<std::string> protocol;
  SetProtocolHook([&](const std::string& text) { protocol.push_back(text); });
  auto* faces = Run<TCreateAreasForQTree>(tree);
  ElementPtr<TRectEntityQTree> areas(faces->GetAreaTree());
  EXPECT_EQ(faces->AreasCount, 0);
  ASSERT_FALSE(faces->NotClosedFaces.empty());
  EXPECT_EQ(protocol, faces->NotClosedFaces);
  EXPECT_EQ(protocol[0].rfind("Plochu nelze uzavřít: linie č. ", 0), 0u) << protocol[0];
}

TEST_F(Nodes, AFaceOfManyBranchesIsBuilt) {
  // A ring of 2100 lines on a circle: no step limit drops it.
  const int n = 2100;
  std::vector<TDoubleCoord> pts;
  for (int i = 0; i < n; ++i)
    pts.push_back({1000 * std::cos(-2 * M_PI * i / n), 1000 * std::sin(-2 * M_PI * i / n)});
  for (int i = 0; i < n; ++i) Shifted({pts[i], pts[(i + 1) % n]});
  TAreaString* areas = BuildAreas();
  ASSERT_NE(areas, nullptr);
  ASSERT_EQ(areas->ElementsCount(), 1);
  auto* a = static_cast<TAreaElement*>(areas->Get(0));
  EXPECT_NEAR(a->GetArea(), n / 2.0 * 1000 * 1000 * std::sin(2 * M_PI / n), 1e-3);
}

TEST_F(Nodes, PseudoNodesMergeOnlyLinesOfOneKindWithinTheVertexLimit) {
  struct Case {
    int32_t druh2;
    bool join_different;
    int32_t max_coords;
    bool merged;
  };
  for (const Case c : {Case{1, false, 0, true}, Case{2, false, 0, false}, Case{2, true, 0, true},
                       Case{1, false, 4, false}, Case{1, false, 5, true}}) {
    layer->FreeAll();
    tools_.clear();
    TKindLine* l1 =
        Kind({{OffsetX, OffsetY}, {OffsetX + 10, OffsetY}, {OffsetX + 20, OffsetY + 5}}, 1);
    Kind({{OffsetX + 30, OffsetY + 5}, {OffsetX + 25, OffsetY}, {OffsetX + 20, OffsetY + 5}},
         c.druh2);
    layer->ResetAndUpdate();
    TSpaceLineBegEndCell* tree = Tree();
    ASSERT_EQ(NodesOf(tree).size(), 3u);
    Run<TNodesConector>(tree, [&](TNodesConector& t) {
      t.DeletePseudoNodes = true;
      t.JoinDifferentLines = c.join_different;
      t.MaxCoordsCount = c.max_coords;
    });
    std::vector<TNode*> nodes = NodesOf(tree);
    ASSERT_EQ(nodes.size(), c.merged ? 2u : 3u);
    EXPECT_EQ(layer->ElementsCount(), c.merged ? 1 : 2);
    if (!c.merged) continue;
    ASSERT_EQ(l1->GetCoordsCount(), 5);
    EXPECT_DOUBLE_EQ(l1->GetX(4), OffsetX + 30);  // runs on from its own end
    for (TNode* node : nodes) {
      ASSERT_EQ(node->GetBranchCount(), 1);
      EXPECT_EQ(node->Branch(0)->GetLine(), l1);
      EXPECT_NE(node->Branch(0)->GetNode(), nullptr);
      EXPECT_NE(node->Branch(0)->GetNode(), node);
    }
  }
}

TEST_F(Nodes, AFailedPseudoNodeMergeLeavesLinesAndNodeAsTheyWere) {
  TKindLine* l1 = Kind({{OffsetX, OffsetY}, {OffsetX + 10, OffsetY}}, 1);
  l1->Cislo = 17;
  TKindLine* l2 =
      Kind({{OffsetX + 10, OffsetY}, {OffsetX + 15, OffsetY + 5}, {OffsetX + 20, OffsetY}}, 1);
  l2->Cislo = 17;
  // A vertex position without a point: the merged line cannot be completed.
  l2->InsertElement(2, New<TRectEntity>());
  const double l1_max_x = l1->GetMaxX();
  TSpaceLineBegEndCell* tree = Tree();
  ASSERT_EQ(NodesOf(tree).size(), 3u);
  user->Clear();
  Run<TNodesConector>(tree, [](TNodesConector& t) { t.DeletePseudoNodes = true; });
  EXPECT_EQ(NodesOf(tree).size(), 3u);
  EXPECT_EQ(layer->ElementsCount(), 2);
  EXPECT_EQ(l1->GetCoordsCount(), 2);
  EXPECT_EQ(l1->GetMaxX(), l1_max_x);
  EXPECT_EQ(l2->ElementsCount(), 4);
  ASSERT_EQ(user->Texts().size(), 1u);
  EXPECT_EQ(user->Texts()[0].rfind("Chyba při spojování v pseudouzlu linie č.17: ", 0), 0u)
      << user->Texts()[0];
  for (TNode* node : NodesOf(tree))
    for (int i = 0; i < node->GetBranchCount(); ++i) EXPECT_NE(node->Branch(i)->GetNode(), nullptr);
}

TEST_F(TopologyTest, ProgressRunsOverTheSevenStagesAbove100Children) {
  for (int count : {100, 101}) {
    layer->FreeAll();
    std::vector<std::string>& progress = RecordProgress();
    for (int i = 0; i < count; ++i)
      Shifted({{i * 10.0, 0}, {i * 10.0 + 5, 0}, {i * 10.0 + 5, 5}, {i * 10.0, 0}});
    TAreaString* areas = BuildAreas();
    app->ProcessMessages();
    ASSERT_NE(areas, nullptr);
    EXPECT_EQ(areas->ElementsCount(), count);
    const bool started =
        std::find(progress.begin(), progress.end(), "start Tvorba ploch 0-7") != progress.end();
    EXPECT_EQ(started, count > 100) << ::testing::PrintToString(progress);
    if (count > 100) {
      EXPECT_NE(std::find(progress.begin(), progress.end(), "at 7"), progress.end());
    }
    result_.reset();
    tool_.reset();
  }
}

}  // namespace
}  // namespace ulmar::test
