/*
 * Joins lines end to end at nodes where exactly two of them meet. Both tools get those nodes from
 * a connection finder, walk them once and pass each node's first two branches to MergeLinesAtNode,
 * which changes lines and nodes in place. A merge hands the far node of the vanished line over to
 * the surviving one, so nodes visited later already see the joined line and a chain A-B-C shrinks
 * to A in one walk. TJoinFenraLines adds a filter on the attributes of the elements that own the
 * lines.
 */
#include "geometry/merging/line_merging.h"

#include <utility>
#include <vector>

#include "geometry/connections/line_connections.h"
#include "geometry/layers/geometry_elements.h"
#include "geometry/layers/imported_classes.h"
#include "geometry/shapes/poly_elements.h"
#include "geometry/topology/nodes.h"
#include "model/core/world_hooks.h"
#include "platform/application/user_service.h"
#include "platform/text/text_case.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TJoinSimpleLines, "line_merging")
ULMAR_DEFINE_CLASS(TJoinFenraLines, "line_merging")

namespace {

// The nodes of exactly two lines of the entity, held by the caller; none when none were found.
TEntity* TwoLineNodes(TTool& caller, TElement* lines) {
  ElementPtr<TFindBreakLineConnections> finder(New<TFindBreakLineConnections>());
  finder->ConnectionsNumber = 2;
  finder->SetNoProgress(caller.GetNoProgress());
  finder->SetInput(lines);
  finder->DoIt();
  return dynamic_cast<TEntity*>(finder->GetOutput());
}

// The geometry elements whose shape is the line.
std::vector<TWeakRef<TGeometryElement>> CarriersOf(TPolyLineElement* line) {
  // Held weakly, because an element may be gone by the time the caller comes back to it.
  std::vector<TWeakRef<TGeometryElement>> carriers;
  for (int i = 0; i < line->GetOwnersCount(); ++i)
    if (auto* e = dynamic_cast<TGeometryElement*>(line->GetOwnerEntity(i));
        e && e->GetGeometry() == line)
      carriers.emplace_back(e);
  return carriers;
}

}  // namespace

bool MergeLinesAtNode(TNode* n, TNodeBranch* b1, TNodeBranch* b2) {
  if (!n || !b1 || !b2) return false;
  TPolyLineElement* l1 = b1->GetLine();
  TPolyLineElement* l2 = b2->GetLine();
  if (!l1 || !l2 || l1 == l2) return false;
  // Both flags are read now because n->FreeAll() destroys the branches, while the flags are still
  // needed after it.
  const bool at_begin1 = b1->GetLineBegin();
  const bool at_begin2 = b2->GetLineBegin();
  const int count = l2->GetCoordsCount();
  // Vertex 0, counted from the node, is the shared point that l1 already has, so copying starts at
  // 1. When l1 begins at the node, each vertex is put in front of the previous one: l1 = N,A and
  // l2 = N,B,C give C,B,N,A. When l1 ends there, A,N becomes A,N,B,C.
  for (int i = 1; i < count; ++i) {
    double x = 0, y = 0;
    l2->GetOrientedCoord(i, at_begin2, x, y);
    if (at_begin1)
      l1->InsertXY(0, x, y);
    else
      l1->AddXY(x, y);
  }
  l1->RecalculateRect();
  l1->CalculateLabelProps();
  n->FreeAll();  // b1 and b2 go here
  TNode* far = nullptr;
  TNodeBranch* far_branch = nullptr;
  // Looks for the node at the other end of l2; a free end has none, and then there is nothing to
  // hand over.
  GiveNodeBranchForLine(l2, !at_begin2, far, far_branch);
  if (far && far_branch) {
    far->RemoveElement(l2);
    // Two lines that form a ring share both nodes, so the far node may hold l1 already. Both its
    // branches then name l1, and a later merge there is refused by the l1 == l2 test.
    if (!far->GetLine(l1)) far->AddElement(l1);
    far_branch->SetLine(l1);
    far_branch->SetLineBegin(at_begin1);  // the first line's new end lies on that side
  }
  // The second line's element would keep no shape: it goes with its line.
  std::vector<TWeakRef<TGeometryElement>> carriers = CarriersOf(l2);
  l2->Free();
  // The elements were listed before the line was freed, since its owners cannot be asked for
  // afterwards. One that still has geometry is kept.
  for (TWeakRef<TGeometryElement>& e : carriers)
    if (TGeometryElement* left = e.Get(); left && left->GetNoGeometry()) left->Free();
  return true;
}

// Merges without looking at attributes or running direction. Missing or empty input returns before
// the progress display is started, so nothing has to be closed.
void TJoinSimpleLines::DoIt() {
  TTool::DoIt();
  auto* input = dynamic_cast<TEntity*>(GetInput());
  if (!input || input->ElementsCount() == 0) return;
  StartProgress("Spojení linií...", 0, 0);
  ProcessPendingMessages();
  ElementPtr<TEntity> nodes(TwoLineNodes(*this, input));
  if (nodes) {
    SetMaxProgress(nodes->GetLastIndex());
    for (int i = 0; i < nodes->ElementsCount(); ++i) {
      SetProgress(i);
      ProcessPendingMessages();
      auto* node = dynamic_cast<TNode*>(nodes->Get(i));
      // The list was made before the first merge, so the branch count is tested again at each
      // node.
      if (node && node->GetBranchCount() >= 2)
        MergeLinesAtNode(node, node->Branch(0), node->Branch(1));
    }
  }
  nodes.reset();
  EndProgress();
}

void TJoinFenraLines::DescribeProperties(PropertyBuilder<TJoinFenraLines>& b) {
  using T = TJoinFenraLines;
  b.Element<TEntity>("RefLines", &T::GetRefLines, &T::SetRefLines);
  b.Boolean("JoinRefLines", &T::JoinRefLines, &T::JoinRefLines);
  b.Boolean("IgnorePresnost", &T::IgnorePresnost, &T::IgnorePresnost);
  b.Boolean("SameDirection", &T::SameDirection, &T::SameDirection);
  b.String("NextSwitch", nullptr, &T::SetNextSwitch).Command();
}

// Switches are only turned on here, so successive calls add up. The empty test must come before
// upper[0] is examined.
void TJoinFenraLines::SetNextSwitch(const std::string& text) {
  const std::string upper = UpperCase(text);
  if (upper.empty()) return;
  if (upper[0] == 'D') SameDirection = true;
  if (upper[0] == 'P') IgnorePresnost = true;
}

// The weak reference becomes null if the collection is freed elsewhere, and the next call then
// creates a new one.
TGeometryElementCollection* TJoinFenraLines::GetLines() {
  if (!lines_.Get()) {
    auto* lines = New<TGeometryElementCollection>();
    AddElement(lines);
    lines_ = lines;
  }
  return lines_.Get();
}

void TJoinFenraLines::DoIt() {
  TTool::DoIt();
  auto* input = dynamic_cast<TEntity*>(GetInput());
  if (!input || input->ElementsCount() == 0) return;
  TGeometryElementCollection* lines = GetLines();
  TEntity* refs = GetRefLines();
  lines->PAddAllFrom(input);
  if (refs && refs->ElementsCount() > 0) lines->PAddAllFrom(refs);
  lines->ResetAndUpdate();
  StartProgress("Spojení T linií...", 0, 0);
  ElementPtr<TEntity> nodes(TwoLineNodes(*this, lines));
  if (!nodes) {
    // This exit also ends the progress display and empties the collection, as the normal end does,
    // so the next run does not start with old lines.
    EndProgress();
    ShowMessage("Spojení linií se z nějakého důvodu nepodařilo, asi bude pršet");
    lines->FreeAll();
    return;
  }
  // The sister line elements live in the exchange folder, which installs their class.
  const ClassInfo* fenra = GetImportedClasses().SisterLineElement;
  // Gives null for a missing line or owner, and for every line while no class is installed; the
  // test on e1 and e2 below then skips each pair and nothing is merged.
  auto element_of = [&](TPolyLineElement* line, TEntity* owner) -> TElement* {
    return line && fenra && owner ? line->FindClassWithOwnerInOwners(fenra, owner) : nullptr;
  };
  // A line of a reference element keeps its place unless reference lines may be joined.
  auto protected_line = [&](TPolyLineElement* line) {
    return refs && !JoinRefLines && element_of(line, refs);
  };
  SetMaxProgress(nodes->GetLastIndex());
  for (int i = 0; i < nodes->ElementsCount(); ++i) {
    SetProgress(i);
    ProcessPendingMessages();
    auto* node = dynamic_cast<TNode*>(nodes->Get(i));
    if (!node || node->GetBranchCount() < 2) continue;
    TNodeBranch* b1 = node->Branch(0);
    TNodeBranch* b2 = node->Branch(1);
    TPolyLineElement* l1 = b1->GetLine();
    TPolyLineElement* l2 = b2->GetLine();
    if (protected_line(l1) || protected_line(l2)) continue;
    TElement* e1 = element_of(l1, lines);
    TElement* e2 = element_of(l2, lines);
    // The null tests on the lines can wait until here because both lambdas accept a null line.
    if (!l1 || !l2 || l1 == l2 || !e1 || !e2) continue;
    if (e1->GetPropertyLongIntByName("Druh") != e2->GetPropertyLongIntByName("Druh")) continue;
    if (!IgnorePresnost &&
        e1->GetPropertyLongIntByName("Presnost") != e2->GetPropertyLongIntByName("Presnost"))
      continue;
    // Equal flags mean that both lines begin or both end at the node, so their directions clash.
    // One ending (false) and one beginning (true) there run on in one direction and pass.
    if (SameDirection && b1->GetLineBegin() == b2->GetLineBegin()) continue;
    const bool symbol1 = e1->GetPropertyLongIntByName("Symbol") > 0;
    const bool symbol2 = e2->GetPropertyLongIntByName("Symbol") > 0;
    // Only one line outlives a merge, so joining two lines with symbols would lose one of them.
    if (symbol1 && symbol2) continue;
    if (symbol2) {  // the line that carries the symbol survives
      // MergeLinesAtNode keeps the line of its first branch. The elements are swapped too, so that
      // e2 remains the one to be removed.
      std::swap(b1, b2);
      std::swap(l1, l2);
      std::swap(e1, e2);
    }
    // The merge recalculates the label properties of l1, so its reference point is read first and
    // set again afterwards.
    const double ref_x = l1->GetRefX();
    const double ref_y = l1->GetRefY();
    // The merge may itself free e2 when it leaves that element without geometry; the weak
    // reference then reads null and prevents a second Free.
    TWeakRef<TElement> merged_away = e2;
    if (!MergeLinesAtNode(node, b1, b2)) continue;
    l1->SetAbsRefX(ref_x);
    l1->SetAbsRefY(ref_y);
    if (TElement* gone = merged_away.Get()) gone->Free();
  }
  // The nodes are released before the collection they were found from is emptied.
  nodes.reset();
  lines->FreeAll();  // the elements stay in their layers
  EndProgress();
}

}  // namespace ulmar
