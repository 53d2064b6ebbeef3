/*
 * Turns a set of lines into areas by running a fixed series of tools over one end-point tree, then
 * gives hole rings to the areas around them. The order matters: nodes come from the line ends in
 * the leaves, are connected and pruned of dangling lines, and only then are faces traced. Enclaves
 * are sought in the separate area tree that the tracing hands back. Labels come last, because an
 * added hole can make a label point placed during tracing stale.
 */
#include "geometry/topology/areas_from_lines.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "geometry/index/qtree.h"
#include "geometry/index/space_rect.h"
#include "geometry/shapes/poly_elements.h"
#include "geometry/topology/faces.h"
#include "geometry/topology/label_points.h"
#include "geometry/topology/node_walkers.h"
#include "geometry/walkers/finders.h"
#include "geometry/walkers/line_loaders.h"
#include "model/core/world_hooks.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TAreasFromClearLines, "topology")
ULMAR_DEFINE_CLASS(TSubAreaMakerInQTree, "topology")

void TAreasFromClearLines::SetQTree(TSpaceLineBegEndCell* tree) {
  // Setting the tree already held must change nothing; without this return it would be freed and
  // then added again.
  if (tree == qtree_.Get()) return;
  if (TSpaceLineBegEndCell* old = qtree_.Get()) FreeElement(old);
  qtree_ = tree;
  if (tree) AddElement(tree);
}

namespace {

// Runs a walker tool named by its stage text on the input; the tool is freed afterwards.
template <class T>
void RunStage(TElement* input, const std::string& name, T* tool) {
  // The holder takes the tool before anything else runs, so an early exit from DoIt does not leave
  // it behind.
  ElementPtr<T> keep(tool);
  if (!name.empty()) tool->SetName(name);
  tool->SetInput(input);
  tool->DoIt();
}

}  // namespace

void TAreasFromClearLines::DoIt() {
  TTool::DoIt();
  auto* input = ElementAs<TRectEntity>(GetInput());
  if (!input) return;
  NotClosedFaces.clear();
  const bool progress = input->ElementsCount() > 100;
  if (progress) StartProgress("Tvorba ploch", 0, 7);
  auto stage = [&](int n, const std::string& text) {
    if (progress) {
      if (n > 0) SetProgress(n);
      if (!text.empty()) SetProgressText(text);
    }
  };
  const ProgressScope end(this, progress);

  const std::string read_text = "Načítání linií do QTREE";
  stage(0, read_text);
  {
    ElementPtr<TReadLinesIntoQTree> read(New<TReadLinesIntoQTree>());
    read->SetName(read_text);
    read->SetInput(input);
    read->DoIt();
    // The tree is taken over while the reader still lives; the reader goes at the end of this
    // block.
    SetQTree(read->GetTree());
  }
  TSpaceLineBegEndCell* tree = qtree_.Get();
  if (!tree) return;
  stage(1, "Vytváření uzlů v QTREE");
  RunStage(tree, "Vytváření uzlů v QTREE", New<TPutNodesIntoQTree>());
  stage(2, "Zapojování uzlů v QTree");
  {
    auto* connect = New<TNodesConector>();
    // Nodes with two branches are kept here, so no lines are merged and the areas run along the
    // input lines as they are. The other two settings act only on merging.
    connect->JoinDifferentLines = false;
    connect->DeletePseudoNodes = false;
    connect->MaxCoordsCount = 200;
    RunStage(tree, "Zapojování uzlů v QTree", connect);
  }
  RunStage(tree, "", New<TRemoveSingleLinesInQTree>());
  stage(3, "Rušení QTree vazeb na linie");
  RunStage(tree, "Rušení QTree vazeb na linie", New<TDeleteDirectRelationsToLinesInQTree>());
  stage(4, "Tvorba ploch v QTree");
  TRectEntityQTree* areas = nullptr;
  std::vector<std::pair<THandle, uint64_t>> labelled;
  {
    ElementPtr<TCreateAreasForQTree> faces(New<TCreateAreasForQTree>());
    faces->SetName("Tvorba ploch v QTree");
    faces->SetInput(tree);
    faces->DoIt();
    areas = faces->GetAreaTree();
    // Copied out because the tracer is released at the end of the block, while the label step
    // still needs its list.
    NotClosedFaces = faces->NotClosedFaces;
    labelled = faces->LabelledAreas();
  }
  if (!areas) return;
  ElementPtr<TRectEntityQTree> keep_areas(areas);
  stage(5, "Tvorba Enkláv v QTree");
  {
    ElementPtr<TSubAreaMakerInQTree> enclaves(New<TSubAreaMakerInQTree>());
    enclaves->SetInput(areas);
    enclaves->DoIt();
  }
  auto* result = New<TAreaString>();
  {
    ElementPtr<THledacPloch> finder(New<THledacPloch>());
    finder->IncludeHoles = false;
    finder->SetOutput(result);
    finder->SetInput(areas);
    finder->DoIt();
  }
  stage(6, "Tvorba popisových bodů ploch");
  {
    ElementPtr<TMultiAreaPointPlacer> placer(New<TMultiAreaPointPlacer>());
    // An area that took no hole and no other change since its face was made holds its label
    // point where the placement would put it again.
    placer->AlreadyPlaced = [&labelled](TAreaElement* area) {
      // The list ascends by handle, so a binary search works. Version 0 makes the probe no greater
      // than any entry of that handle: with (5, 2) and (9, 1) in the list, the probe (9, 0) lands
      // on (9, 1).
      const auto at = std::lower_bound(labelled.begin(), labelled.end(),
                                       std::pair<THandle, uint64_t>{area->Handle(), 0});
      if (at == labelled.end() || at->first != area->Handle()) return false;
      TRectEntity* holes = area->GetHoles();
      return at->second == area->ListVersion() && (!holes || holes->ElementsCount() == 0);
    };
    placer->SetInput(result);
    placer->DoIt();
  }
  SetOutput(result);
  stage(7, "OK.");
}

// ---- enclaves ----

namespace {

// The leaves of the tree whose closed square holds the point.
void LeavesAt(TQTree* node, double x, double y, std::vector<TQTree*>& leaves) {
  if (!node) return;
  // All four borders count as inside, so a point on the edge between two squares yields the leaves
  // of both, and areas listed in either become candidates.
  if (x < node->SquareMinX() || x > node->SquareMaxX() || y < node->SquareMinY() ||
      y > node->SquareMaxY())
    return;
  if (node->GetIsLeaf()) {
    leaves.push_back(node);
    return;
  }
  for (int i = 0; i < 4; ++i) LeavesAt(node->SubTree(i), x, y, leaves);
}

}  // namespace

void TSubAreaMakerInQTree::DoIt() {
  auto* tree = ElementAs<TRectEntityQTree>(GetInput());
  if (!tree) return;
  AreaQTree = tree;
  Counter = 0;
  TProchazecPlochGauge::DoIt();
}

void TSubAreaMakerInQTree::Process(TElement* e) {
  auto* ring = ElementAs<TAreaElement>(e);
  if (!ring) return;
  ++Counter;
  GaugeSet(Counter);
  // The done mark keeps a ring that the walk meets again from being added as a hole twice.
  if (!ring->IsHole || ring->GetIsDone()) return;
  TCoordinate* first = ring->GetCoordElement(0);
  if (!first) {
    ring->SetIsDone(true);
    return;
  }
  const double x = first->GetX(), y = first->GetY();
  // A hole ring carries a negative area, so its sign is turned in the comparison below: a ring of
  // -30 needs an area above 30, and one of 25 is refused.
  const double ring_area = ring->GetWholeArea();
  std::vector<TQTree*> leaves;
  LeavesAt(AreaQTree.Get(), x, y, leaves);
  TAreaElement* winner = nullptr;
  double winner_area = 0;
  for (TQTree* leaf : leaves)
    for (int i = 0; i < leaf->ElementsCount(); ++i) {
      auto* c = ElementAs<TAreaElement>(leaf->Get(i));
      if (!c || c == ring || c->IsHole) continue;
      const double area = c->GetWholeArea();
      const bool accepted =
          -ring_area < area &&
          c->RegionIsInside(ring->GetMinX(), ring->GetMinY(), ring->GetMaxX(), ring->GetMaxY()) &&
          ring->IsIsolatedFrom(c) && c->XYIsInside(x, y);
      ProcessPendingMessages();
      // The smallest enclosing area wins: of nested candidates of 100 and 40 the ring goes to the
      // one of 40. The strict comparison makes an area met again in a second leaf harmless.
      if (accepted && (!winner || area < winner_area)) {
        winner = c;
        winner_area = area;
      }
    }
  // A ring without a winner, such as the outline of a group of lines that lies in no area, is
  // still marked done and stays without a parent.
  if (winner) winner->AddHole(ring);
  ring->SetIsDone(true);
}

void TSubAreaMakerInQTree::DescribeProperties(PropertyBuilder<TSubAreaMakerInQTree>& b) {
  b.Element<TRectEntityQTree>("AreaQTree", &TSubAreaMakerInQTree::GetAreaQTree,
                              &TSubAreaMakerInQTree::SetAreaQTree);
}

}  // namespace ulmar
