/*
 * Cleans the polylines of a layer in place and feeds the result to the search for areas.
 * TClearLines collects the lines below its input and below the optional fixed lines into temporary
 * entities, runs TJoinLines over them, and then scans the join's tree for pieces that only tree
 * cells own and adds those to the layer. Output is the input layer itself, or null when a step
 * fails. TCreateAreasFromLinesTool puts this cleaning ahead of TAreasFromClearLines.
 */
#include "geometry/joining/areas_from_lines_tool.h"

#include <unordered_set>

#include "geometry/index/qtree_walker.h"
#include "geometry/joining/join_lines.h"
#include "geometry/topology/areas_from_lines.h"
#include "geometry/walkers/finders.h"
#include "platform/application/user_service.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TClearLines, "line_joining")
ULMAR_DEFINE_CLASS(TCreateAreasFromLinesTool, "line_joining")

namespace {

// The polylines below root into a new rectangle entity, by a finder named after its
// progress caption.
TRectEntity* CollectLines(TElement* root, const std::string& caption) {
  ElementPtr<TRectEntity> lines(New<TRectEntity>());
  ElementPtr<THledacLinii> finder(New<THledacLinii>());
  finder->SetName(caption);
  finder->SetOutput(lines.get());
  finder->SetInput(root);
  finder->DoIt();
  return lines.release();
}

// Pieces that no owner of their line took in (a plain entity ignores the division message)
// would go with the tree: they join the layer instead.
void AdoptUnownedPieces(TQTreeTopLin* tree, TRectEntity* layer) {
  if (!tree || !layer) return;
  std::unordered_set<TElement*> seen;
  std::vector<TPolyLineElement*> orphans;
  TQTreeWalker walker;
  for (TElement* e = walker.GetFirstElementForRectangle(
           tree, tree->SquareMinX(), tree->SquareMinY(), tree->SquareMaxX(), tree->SquareMaxY(), 0);
       e; e = walker.GetNextElement()) {
    auto* line = dynamic_cast<TPolyLineElement*>(e);
    // The set keeps a line that the walker returns more than once from being adopted twice.
    if (!line || !seen.insert(line).second) continue;
    bool owned = false;
    // An owner that is a tree cell does not count: a line held by two cells is an orphan, one held
    // by a cell and a layer is not.
    for (int i = 0; i < line->GetOwnersCount() && !owned; ++i)
      owned = !dynamic_cast<TQTree*>(line->GetOwnerEntity(i));
    if (!owned) orphans.push_back(line);
  }
  // Adding waits until the walk is over, so that no owner changes while the walker is still moving
  // through the tree.
  for (TPolyLineElement* line : orphans) layer->AddAndUpdateRect(line);
}

}  // namespace

void TClearLines::DoIt() {
  TTool::DoIt();
  // Cleared first, so that each early return below leaves a null Output.
  SetOutput(nullptr);
  auto* input = dynamic_cast<TRectEntity*>(GetInput());
  if (!input) return;
  // Passing the field through its own setter turns the default 0 into 0.01 before the join uses
  // it.
  SetSnapDistance(SnapDistance);
  ElementPtr<TRectEntity> lines, fixed;
  try {
    lines.reset(CollectLines(input, "Extrakce Geom. linií"));
    TEntity* fixed_root = GetFixedLines();
    if (fixed_root && !fixed_root->NoElements())
      fixed.reset(CollectLines(fixed_root, "Extrakce Geom. linií FIX"));
  } catch (const std::exception&) {
    ShowMessage("Chyba při hledání linií");
    return;
  }
  // Nothing to join: the layer stays as it is.
  if (lines->ElementsCount() > 0) {
    try {
      ElementPtr<TJoinLines> join(New<TJoinLines>());
      join->SetFixedLines(fixed.get());
      join->SnapDistance = SnapDistance;
      join->CompareOnlyDifferentSource = false;
      join->SelfTest = SelfTest;
      join->OnlyEnds = OnlyEnds;
      join->SetInput(lines.get());
      join->DoIt();
      // This must run while join is alive, because join owns the tree and may free it when it
      // goes.
      AdoptUnownedPieces(join->GetQTree(), input);
    } catch (const std::exception&) {
      ShowMessage("Chyba při spojování linií");
      return;
    }
  }
  SetOutput(input);
}

void TClearLines::DescribeProperties(PropertyBuilder<TClearLines>& b) {
  using C = TClearLines;
  b.Float("SnapDistance", &C::GetSnapDistance, &C::SetSnapDistance);
  b.Boolean("SelfTest", &C::SelfTest, &C::SelfTest);
  b.Element<TEntity>("FixedLines", &C::GetFixedLines, &C::SetFixedLines);
  b.Boolean("OnlyEnds", &C::OnlyEnds, &C::OnlyEnds);
}

void TCreateAreasFromLinesTool::AfterConstruction() {
  TSeqTechnology::AfterConstruction();
  AddTool(New<TClearLines>());
  AddTool(New<TAreasFromClearLines>());
}

}  // namespace ulmar
