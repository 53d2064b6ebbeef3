/*
 * Builds and refines the node graph of an end-point tree, one leaf at a time. Line ends become
 * branches of nodes kept in a NODES child of the leaf; later passes link branches to their far
 * nodes, cut dangling lines and drop the lists of ends. While nodes are made, a hash grid shared
 * by the leaves finds an existing node near a point and lets the two ends of a line be linked at
 * once. The order of the passes matters: nodes are made from the lists of ends, so those lists may
 * go only afterwards.
 */
#include "geometry/topology/node_walkers.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "geometry/index/space_rect.h"
#include "geometry/shapes/poly_elements.h"
#include "geometry/topology/nodes.h"
#include "model/core/world_hooks.h"
#include "platform/application/user_service.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TProchazecListuQTree, "topology")
ULMAR_DEFINE_CLASS(TProchazecListuQTreeGauge, "topology")
ULMAR_DEFINE_CLASS(TPutLinesIntoNodes, "topology")
ULMAR_DEFINE_CLASS(TPutNodesIntoQTree, "topology")
ULMAR_DEFINE_CLASS(TNodeConector, "topology")
ULMAR_DEFINE_CLASS(TNodesConector, "topology")
ULMAR_DEFINE_CLASS(TRemoveSingleLinesInQTree, "topology")
ULMAR_DEFINE_CLASS(TDeleteDirectRelationsToLinesInQTree, "topology")
ULMAR_DEFINE_CLASS(TNodeFinderForLine, "topology")

namespace {

bool Matches(TNode* node, double x, double y) {
  // The test is a square, not a circle, and strict: a node off by exactly NodeTolerance on one
  // axis does not match.
  return std::fabs(node->GetX() - x) < NodeTolerance && std::fabs(node->GetY() - y) < NodeTolerance;
}

}  // namespace

// ---- the node grid ----

namespace {

// Wide against the tolerance, so that the square around a point mostly meets one cell; still
// narrow enough that a cell holds one node in any real drawing. Not a round length: ends at
// round coordinates (whole metres, centimetres) would otherwise lie on cell edges, where the
// square meets two cells on each axis.
constexpr double kGridCell = 64.0314159 * NodeTolerance;

}  // namespace

bool TNodeGrid::CellOf(double x, double y, int64_t& cx, int64_t& cy) {
  // Rounding down, not towards zero, keeps the cells equally wide across the origin: -0.5 goes to
  // cell -1 and 0.5 to cell 0, where truncation would put both into cell 0.
  const double fx = std::floor(x / kGridCell), fy = std::floor(y / kGridCell);
  constexpr double limit = 4e18;
  // Written as a negated comparison so that NaN is refused along with infinite and huge values.
  // The limit lies below the largest int64_t, about 9.2e18, so the casts that follow are defined.
  if (!(std::fabs(fx) < limit) || !(std::fabs(fy) < limit)) return false;
  cx = static_cast<int64_t>(fx);
  cy = static_cast<int64_t>(fy);
  return true;
}

size_t TNodeGrid::Home(int64_t cx, int64_t cy) const {
  // The multiplication binds before the exclusive or, so only cx is scaled and cells such as (1,
  // 2) and (2, 1) do not cancel into one value. Negative cells wrap to unsigned, which is well
  // defined.
  uint64_t h = static_cast<uint64_t>(cx) * 0x9E3779B97F4A7C15ULL ^ static_cast<uint64_t>(cy);
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ULL;
  h ^= h >> 32;
  // The mask replaces a remainder and needs a power of two as the slot count, which Add maintains.
  return static_cast<size_t>(h) & (slots_.size() - 1);
}

void TNodeGrid::Place(uint32_t index) {
  const Entry& e = entries_[index];
  // Probing runs on to the next free slot and is sure to end, because Add keeps at least half the
  // slots free. A slot holds the entry's index plus one, since 0 means free: entry 0 is stored as
  // 1.
  size_t i = Home(e.cx, e.cy);
  while (slots_[i] != 0) i = (i + 1) & (slots_.size() - 1);
  slots_[i] = index + 1;
}

TNode* TNodeGrid::Find(double x, double y) {
  // A matching node lies in a cell that the square of the tolerance around the point meets.
  int64_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // The empty table is refused first, since Home needs at least one slot to mask and probe.
  if (slots_.empty() || !CellOf(x - NodeTolerance, y - NodeTolerance, x1, y1) ||
      !CellOf(x + NodeTolerance, y + NodeTolerance, x2, y2))
    return nullptr;
  for (int64_t cx = x1; cx <= x2; ++cx)
    for (int64_t cy = y1; cy <= y2; ++cy)
      for (size_t i = Home(cx, cy); slots_[i] != 0; i = (i + 1) & (slots_.size() - 1)) {
        const Entry& entry = entries_[slots_[i] - 1];
        // Entries of other cells can stand in the same probe run, and one cell can hold several
        // nodes, so the search goes on until a free slot.
        if (entry.cx != cx || entry.cy != cy) continue;
        // Nodes do not move while the grid is built; the node itself decides.
        if (!(std::fabs(entry.x - x) < NodeTolerance && std::fabs(entry.y - y) < NodeTolerance))
          continue;
        // An entry whose node reference gives null is passed over, and the search continues behind
        // it.
        if (TNode* node = entry.node.Get(); node && Matches(node, x, y)) return node;
      }
  return nullptr;
}

void TNodeGrid::Add(TNode* node) {
  int64_t cx = 0, cy = 0;
  const double x = node->GetX(), y = node->GetY();
  // A node outside the cell range is left out of the grid, so a later end at the same place does
  // not find it there.
  if (!CellOf(x, y, cx, cy)) return;
  entries_.push_back({cx, cy, x, y, node});
  // At most half full; growing places the entries again in the order they were added.
  if (entries_.size() * 2 > slots_.size()) {
    // The first node makes 64 slots, enough for 32 entries; the 33rd gives 66 > 64 and doubles
    // them to 128. Old positions depend on the old mask, so every entry is placed anew.
    slots_.assign(std::max<size_t>(64, slots_.size() * 2), 0);
    for (uint32_t k = 0; k < entries_.size(); ++k) Place(k);
  } else {
    Place(static_cast<uint32_t>(entries_.size() - 1));
  }
}

// ---- leaf walks ----

bool TProchazecListuQTree::QGoInside(TElement* e) {
  return ElementAs<TSpaceLineBegEndCell>(e) != nullptr;
}

bool TProchazecListuQTree::QProcessBefore(TElement* e) {
  auto* cell = ElementAs<TSpaceLineBegEndCell>(e);
  return cell && cell->Last;
}

void TProchazecListuQTree::Process(TElement*) { ++LeavesCount; }

void TProchazecListuQTree::DoIt() {
  LeavesCount = 0;
  TProchazecObjektu::DoIt();
}

void TProchazecListuQTree::DescribeProperties(PropertyBuilder<TProchazecListuQTree>& b) {
  b.Integer("LeavesCount", &TProchazecListuQTree::LeavesCount, nullptr);
}

void TProchazecListuQTreeGauge::DoIt() {
  running_ = 0;
  // A separate counting walk comes first, because the progress bar needs its total before the real
  // walk starts. With 100 leaves or fewer no bar is shown.
  ElementPtr<TProchazecListuQTree> counter(New<TProchazecListuQTree>());
  counter->SetInput(GetInput());
  counter->DoIt();
  const int32_t leaves = counter->LeavesCount;
  const bool progress = leaves > 100;
  if (progress) StartProgress(GetName(), 0, leaves);
  try {
    TProchazecObjektu::DoIt();
  } catch (...) {
    // The bar is closed on this path too, before the exception travels on to the caller.
    if (progress) EndProgress();
    throw;
  }
  if (progress) EndProgress();
}

void TProchazecListuQTreeGauge::Step() {
  // A derived Process calls this first, so a leaf it then leaves early, for instance one without
  // nodes, still counts.
  ++running_;
  SetProgress(running_);
}

TOwnerEntity* LeafNodes(TElement* leaf) {
  auto* cell = ElementAs<TSpaceLineBegEndCell>(leaf);
  if (!cell) return nullptr;
  return ElementAs<TOwnerEntity>(cell->FindNamedChild(TOwnerEntity::StaticClass(), "NODES"));
}

// ---- nodes from the line ends ----

void TPutLinesIntoNodes::DoIt() {
  if (!ElementAs<TSpaceLineBegEndCell>(GetInput())) return;
  // Null for a leaf that has no nodes yet; Nodes() then makes the list when the first line
  // arrives. A list already there is extended.
  nodes_ = LeafNodes(GetInput());
  TProchazecLinii::DoIt();
}

bool TPutLinesIntoNodes::QGoInside(TElement* e) {
  auto* r = ElementAs<TRectEntity>(e);
  if (!r || ElementAs<TPolyLineElement>(e)) return false;
  auto* list = ElementAs<TPolyLineString>(e);
  // The container just entered decides which ends the lines under it give: below BEGINS only the
  // begin, below ENDS only the end, and below any other container both. The flags hold until the
  // walk enters the next container.
  BothEnds = !(list && (list->GetName() == "BEGINS" || list->GetName() == "ENDS"));
  BeginOnly = list && list->GetName() == "BEGINS";
  return true;
}

TOwnerEntity* TPutLinesIntoNodes::Nodes() {
  if (TOwnerEntity* nodes = nodes_.Get()) return nodes;
  auto* nodes = New<TOwnerEntity>();
  nodes->SetName("NODES");
  static_cast<TEntity*>(GetInput())->AddElement(nodes);
  nodes_ = nodes;
  return nodes;
}

void TPutLinesIntoNodes::Process(TElement* e) {
  auto* line = ElementAs<TPolyLineElement>(e);
  if (!line) return;
  ProcessPendingMessages();
  // Called for its effect: the leaf gets its NODES list even if the line's ends join nodes that
  // the grid found in other leaves.
  Nodes();
  if (BothEnds || BeginOnly) PutIntoNodes(line, true);
  if (BothEnds || !BeginOnly) PutIntoNodes(line, false);
  line->SetIsDone(true);
  ++Counter;
}

TNode* TPutLinesIntoNodes::FindNode(double x, double y) {
  // The grid knows the nodes of the other leaves as well, so ends on two sides of a leaf border
  // meet in one node. Without it only this leaf's own nodes are searched.
  if (Grid) return Grid->Find(x, y);
  TOwnerEntity* nodes = nodes_.Get();
  for (int i = 0; nodes && i < nodes->ElementsCount(); ++i)
    if (auto* node = ElementAs<TNode>(nodes->Get(i)); node && Matches(node, x, y)) return node;
  return nullptr;
}

void TPutLinesIntoNodes::PutIntoNodes(TPolyLineElement* line, bool begin) {
  double x = 0, y = 0;
  line->GetOrientedCoord(0, begin, x, y);
  TNode* node = FindNode(x, y);
  const bool made = !node;
  if (made) {
    node = New<TNode>();
    Nodes()->AddElement(node);
  }
  TNodeBranch* branch = node->AddLine(line, begin);
  // The grid stores the node's coordinates on entry, so a new node is entered only after AddLine:
  // nothing before that gives it a position.
  if (made && Grid) Grid->Add(node);
  LinkFarEnd(line, begin, node, branch);
}

// With every node of the tree at hand, the second end of a line to be put finds the first
// where it went, and both branches learn their far node while they are at hand, instead of
// by a search through the line's owners when the nodes are connected.
void TPutLinesIntoNodes::LinkFarEnd(TPolyLineElement* line, bool begin, TNode* node,
                                    TNodeBranch* branch) {
  if (!Grid || !branch || branch->GetNode()) return;
  double x = 0, y = 0;
  line->GetOrientedCoord(0, !begin, x, y);
  TNode* far = Grid->Find(x, y);
  TNodeBranch* other = far ? far->GetBranchOfLine(line, !begin) : nullptr;
  // For the first end of a line the far node is missing or has no branch for the line yet, so
  // nothing is linked; the second end then links both. Branches still unlinked afterwards are left
  // to TNodeConector.
  if (!other) return;
  branch->SetNode(far);
  other->SetNode(node);
}

void TPutNodesIntoQTree::DoIt() {
  // One grid serves all leaves of a run. It is dropped after the walk because its stored positions
  // hold only while the nodes stay put.
  grid_ = std::make_unique<TNodeGrid>();
  TProchazecListuQTreeGauge::DoIt();
  grid_.reset();
}

void TPutNodesIntoQTree::Process(TElement* e) {
  Step();
  ElementPtr<TPutLinesIntoNodes> put(New<TPutLinesIntoNodes>());
  put->Grid = grid_.get();
  put->SetInput(e);
  put->DoIt();
}

// ---- connecting the nodes ----

bool TNodeConector::OKJoinLinesInPseudoNode(TNode* node) {
  // Merges the second branch's line into the first's: L1 takes over L2's vertices beyond the node,
  // L2 is emptied and freed, and L2's far node gets a branch of L1 instead. On true the caller
  // must free the node, which no longer joins anything.
  TNodeBranch* b1 = node ? node->Branch(0) : nullptr;
  TNodeBranch* b2 = node ? node->Branch(1) : nullptr;
  if (!b1 || !b2) return false;
  TPolyLineElement* l1 = b1->GetLine();
  TPolyLineElement* l2 = b2->GetLine();
  // One line in both branches is a closed loop that starts and ends in this node; it cannot be
  // joined to itself.
  if (!l1 || !l2 || l1 == l2) return false;
  // The vertex at the node counts once in the merged line: with a limit of 200, lines of 120 and
  // 80 vertices give 199 and may join, while 121 and 81 give 201 and may not. A limit of 0 or less
  // switches the check off.
  if (MaxCoordsCount > 0 && l1->GetCoordsCount() + l2->GetCoordsCount() - 1 > MaxCoordsCount)
    return false;
  TNode* far1 = nullptr;
  TNodeBranch* far_b1 = nullptr;
  b1->GiveLineSecondNodeBranch(far1, far_b1);
  TNode* far2 = nullptr;
  TNodeBranch* far_b2 = nullptr;
  b2->GiveLineSecondNodeBranch(far2, far_b2);
  if (far_b2 == b1) return false;
  if (!JoinDifferentLines &&
      l1->GetPropertyLongIntByName("Druh") != l2->GetPropertyLongIntByName("Druh"))
    return false;
  // L2's vertices away from the node, from its second one.
  std::vector<TElement*> moved;
  const int n2 = l2->GetCoordsCount();
  // Index 0, counted from the node, is the node's own vertex, which L1 already has.
  for (int i = 1; i < n2; ++i) moved.push_back(l2->GetOrientedCoordElement(i, b2->GetLineBegin()));
  // L1 as it was, to go back to when the merged line cannot be completed.
  const double min_x = l1->GetMinX(), min_y = l1->GetMinY();
  const double max_x = l1->GetMaxX(), max_y = l1->GetMaxY();
  const double rel_x = l1->GetRelRefX(), rel_y = l1->GetRelRefY(), angle = l1->Angle;
  int inserted = 0;
  try {
    for (TElement* v : moved) {
      if (!v) throw std::runtime_error("vrchol bez souřadnice");
      // The vertices come in order away from the node. If L1 begins there as A, B and takes C, D,
      // inserting each at the front gives D, C, A, B; if it ends there as B, A, adding at the back
      // gives B, A, C, D.
      if (b1->GetLineBegin())
        l1->InsertElement(0, v);
      else
        l1->AddElement(v);
      // Counted only after the vertex went in, so the handler below takes out exactly those that
      // L1 received.
      ++inserted;
    }
    l1->RecalculateRect();
    l1->CalculateLabelProps();
  } catch (const std::exception& error) {
    // The vertices taken in so far go back: both lines and the node stay as they were.
    for (int k = 0; k < inserted; ++k)
      l1->RemoveElementIndex(b1->GetLineBegin() ? 0 : l1->ElementsCount() - 1);
    // The failure may have come after the extent or the label was recalculated, so the saved
    // values are written back directly.
    l1->SetMinX(min_x);
    l1->SetMinY(min_y);
    l1->SetMaxX(max_x);
    l1->SetMaxY(max_y);
    l1->GetRefCoordinate()->SetX(rel_x);
    l1->GetRefCoordinate()->SetY(rel_y);
    l1->Angle = angle;
    ShowMessage("Chyba při spojování v pseudouzlu linie č." + l1->GetPropertyStringByName("Cislo") +
                ": " + error.what());
    return false;
  }
  TElement* l2_node_vertex = l2->GetOrientedCoordElement(0, b2->GetLineBegin());
  // The vertices taken in now stand before L1's node vertex as seen from this end: after two of
  // them it is at index 2.
  TElement* l1_node_vertex = l1->GetOrientedCoordElement(inserted, b1->GetLineBegin());
  while (l2->ElementsCount() > 0) l2->RemoveElementIndex(l2->ElementsCount() - 1);
  // Both lines may share one point object at the node, or each have its own. L2's is freed only if
  // it differs and nothing holds it any more, which can be asked only after L2 has let go of it.
  if (l2_node_vertex && l2_node_vertex != l1_node_vertex && !l2_node_vertex->HeldByContainers())
    l2_node_vertex->Free();
  if (far2 && far_b2) far2->FreeElement(far_b2);
  l2->Free();
  if (far2) {
    // L1 now reaches the far node with the end it had at the joined node, so the begin flag of b1
    // still applies. The two far nodes are then linked to each other past the node that goes.
    TNodeBranch* joined = far2->AddLine(l1, b1->GetLineBegin());
    joined->SetNode(far1);
    if (far_b1) far_b1->SetNode(far2);
  }
  return true;
}

void TNodeConector::DoIt() {
  auto* node = ElementAs<TNode>(GetInput());
  if (!node) return;
  if (DeletePseudoNode && node->GetBranchCount() == 2 && OKJoinLinesInPseudoNode(node)) {
    node->Free();
    // The node is gone after a join, so its branches must not be touched.
    return;
  }
  for (int i = 0; i < node->ElementsCount(); ++i) {
    TNodeBranch* branch = node->Branch(i);
    // Branches linked while the nodes were made are skipped; the search runs only for the rest,
    // and one search settles both ends.
    if (!branch || branch->GetNode()) continue;
    TNode* far = nullptr;
    TNodeBranch* far_branch = nullptr;
    branch->GiveLineSecondNodeBranch(far, far_branch);
    branch->SetNode(far);
    if (far_branch) far_branch->SetNode(node);
  }
}

void TNodeConector::DescribeProperties(PropertyBuilder<TNodeConector>& b) {
  using C = TNodeConector;
  b.Boolean("JoinDifferentLines", &C::JoinDifferentLines, &C::JoinDifferentLines);
  b.Boolean("DeletePseudoNode", &C::DeletePseudoNode, &C::DeletePseudoNode);
  b.Integer("MaxCoordsCount", &C::MaxCoordsCount, &C::MaxCoordsCount);
}

void TNodesConector::Process(TElement* e) {
  Step();
  TOwnerEntity* nodes = LeafNodes(e);
  if (!nodes) return;
  ElementPtr<TNodeConector> connect(New<TNodeConector>());
  connect->JoinDifferentLines = JoinDifferentLines;
  connect->DeletePseudoNode = DeletePseudoNodes;
  connect->MaxCoordsCount = MaxCoordsCount;
  int i = 0;
  while (i < nodes->ElementsCount()) {
    const int before = nodes->ElementsCount();
    if (auto* node = ElementAs<TNode>(nodes->Get(i))) {
      connect->SetInput(node);
      connect->DoIt();
    }
    // A join frees the current node and the next one moves to its index: when B goes from A, B, C,
    // C stands at 1. Stepping on only when the count is unchanged keeps C from being missed.
    if (nodes->ElementsCount() == before) ++i;
  }
}

void TNodesConector::DescribeProperties(PropertyBuilder<TNodesConector>& b) {
  using C = TNodesConector;
  b.Boolean("JoinDifferentLines", &C::JoinDifferentLines, &C::JoinDifferentLines);
  b.Boolean("DeletePseudoNodes", &C::DeletePseudoNodes, &C::DeletePseudoNodes);
  b.Integer("MaxCoordsCount", &C::MaxCoordsCount, &C::MaxCoordsCount);
}

// ---- dangling ends and the lists of ends ----

void TRemoveSingleLinesInQTree::Process(TElement* e) {
  Step();
  TOwnerEntity* nodes = LeafNodes(e);
  if (!nodes) return;
  // Walking backwards keeps the lower indexes valid when the node at i is freed.
  for (int i = nodes->ElementsCount() - 1; i >= 0; --i) {
    if (i >= nodes->ElementsCount()) continue;
    auto* node = ElementAs<TNode>(nodes->Get(i));
    if (!node || node->GetBranchCount() != 1) continue;
    for (int k = node->ElementsCount() - 1; k >= 0; --k) {
      TNodeBranch* branch = node->Branch(k);
      if (!branch || !branch->GetLine()) continue;
      TNode* far = nullptr;
      TNodeBranch* far_branch = nullptr;
      branch->GiveLineSecondNodeBranch(far, far_branch);
      // The far end of the dangling line goes before its node does, so the far node's count drops
      // too, say from 3 to 2, and no face is traced along a line with only one end left.
      if (far && far_branch) far->FreeElement(far_branch);
    }
    nodes->FreeElement(node);
  }
}

void TDeleteDirectRelationsToLinesInQTree::Process(TElement* e) {
  Step();
  auto* cell = ElementAs<TSpaceLineBegEndCell>(e);
  if (!cell) return;
  if (TPolyLineString* begins = cell->GetBegins()) cell->FreeElement(begins);
  if (TPolyLineString* ends = cell->GetEnds()) cell->FreeElement(ends);
}

// ---- the node of a line end ----

void TNodeFinderForLine::DoIt() {
  auto* line = ElementAs<TPolyLineElement>(GetInput());
  if (!line) return;
  TNode* found = nullptr;
  // Nodes are looked for among the line's owners, and the branch must belong to the end asked for.
  // Without a match the output is null; of several matches the last one wins.
  for (int i = 0; i < line->GetOwnersCount(); ++i)
    if (auto* node = ElementAs<TNode>(line->GetOwnerEntity(i));
        node && node->GetBranchOfLine(line, LineBegin))
      found = node;
  SetOutput(found);
}

void TNodeFinderForLine::DescribeProperties(PropertyBuilder<TNodeFinderForLine>& b) {
  b.Boolean("LineBegin", &TNodeFinderForLine::LineBegin, &TNodeFinderForLine::LineBegin);
}

}  // namespace ulmar
