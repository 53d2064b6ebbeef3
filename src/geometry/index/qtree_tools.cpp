/*
 * Fills a quad tree with rectangle entities and looks one up by point, both as tools driven
 * through Input, Output and DoIt. IndexChildren wraps the filling tool for callers that just want
 * a finished tree. The search tries the single leaf under the point first and walks the tree only
 * when that gives no hit.
 */
#include "geometry/index/qtree_tools.h"

#include <algorithm>
#include <cmath>

#include "geometry/index/qtree_walker.h"
#include "model/core/world_hooks.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TAddEntityToQTree, "qtree_tools")
ULMAR_DEFINE_CLASS(TFindRectEntityInQTreeByXY, "qtree_tools")

void TAddEntityToQTree::DoIt() {
  TTool::DoIt();
  auto* input = dynamic_cast<TEntity*>(GetInput());
  if (!input) return;
  // A tree set as Output beforehand is added to, not cleared.
  if (!GetOutput()) {
    auto* tree = New<TRectEntityQTree>();
    tree->SetName("REQT");
    SetOutput(tree);
  }
  auto* tree = dynamic_cast<TRectEntityQTree*>(GetOutput());
  if (!tree || input->ElementsCount() == 0) return;
  const int last = input->GetLastIndex();
  StartProgress("Tvorba QTree", 0, last);
  SetProgressText("Bude se ukládat " + input->GetPropertyStringByName("Count") + " elementů");
  // Gives about 30 progress updates, but never more than one per 10 children: last = 3000 gives
  // 100, last = 50 gives 10.
  const int step = std::max(last / 30, 10);
  for (int i = 0; i < input->ElementsCount(); ++i) {
    if (!dynamic_cast<TRectEntity*>(input->Get(i))) continue;
    tree->SetNextRectEntity(input->Get(i));
    if (i % step == 0) {
      SetProgress(i);
      ProcessPendingMessages();
    }
  }
  SetProgressText("OK.");
  ProcessPendingMessages();
}

TRectEntityQTree* IndexChildren(TEntity* source, const std::string& name, bool no_progress) {
  auto* tree = New<TRectEntityQTree>();
  tree->SetName(name);
  ElementPtr<TAddEntityToQTree> fill(New<TAddEntityToQTree>());
  fill->SetNoProgress(no_progress);
  fill->SetInput(source);
  fill->SetOutput(tree);
  fill->DoIt();
  return tree;
}

void TFindRectEntityInQTreeByXY::DoIt() {
  // A nested call while a search is running returns at once and leaves Output alone.
  if (GetBusy()) return;
  TTool::DoIt();
  SetBusy(true);
  // Clears the busy flag on every way out, including the early return below and exceptions.
  struct NotBusy {
    TTool* tool;
    ~NotBusy() { tool->SetBusy(false); }
  } not_busy{this};
  auto* tree = dynamic_cast<TRectEntityQTree*>(GetInput());
  if (!tree) return;
  SetOutput(nullptr);
  TRectEntity* found = nullptr;
  if (tree->XYIsIn(X, Y)) {
    if (TQTree* leaf = GetQTreeForXY(tree)) found = GetRectEntityForXY(leaf);
  }
  if (!found) {
    TQTreeWalker walker;
    // The point serves as both corners, so X = 5 with tolerance 0.5 queries 4.5 to 5.5. A negative
    // tolerance would turn the rectangle inside out, hence fabs.
    for (TElement* e = walker.GetFirstElementForRectangle(tree, X, Y, X, Y, std::fabs(Tolerance));
         e && !found; e = walker.GetNextElement()) {
      auto* r = ElementAs<TRectEntity>(e);
      if (r && r->IsHitByXY(X, Y, Tolerance)) found = r;
    }
  }
  SetOutput(found);
}

// Follows one path down without backtracking. A root that is itself a leaf is returned untested,
// so DoIt checks XYIsIn first.
TQTree* TFindRectEntityInQTreeByXY::GetQTreeForXY(TQTree* q) {
  if (!q) return nullptr;
  if (q->GetIsLeaf()) return q;
  for (int i = 0; i < q->ElementsCount(); ++i) {
    TQTree* sub = q->SubTree(i);
    if (sub && sub->XYIsIn(X, Y)) return GetQTreeForXY(sub);
  }
  return nullptr;
}

TRectEntity* TFindRectEntityInQTreeByXY::GetRectEntityForXY(TQTree* leaf) {
  if (!leaf) return nullptr;
  for (int i = 0; i < leaf->ElementsCount(); ++i) {
    auto* r = ElementAs<TRectEntity>(leaf->Get(i));  // faster than a dynamic_cast
    if (r && r->IsHitByXY(X, Y, Tolerance)) return r;
  }
  return nullptr;
}

void TFindRectEntityInQTreeByXY::DescribeProperties(
    PropertyBuilder<TFindRectEntityInQTreeByXY>& b) {
  using T = TFindRectEntityInQTreeByXY;
  b.Float("X", &T::X, &T::X);
  b.Float("Y", &T::Y, &T::Y);
  b.Float("Tolerance", &T::Tolerance, &T::SetTolerance);
}

}  // namespace ulmar
