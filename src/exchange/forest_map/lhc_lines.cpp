/*
 * Prepares a collection of lines and hands it to TExportLinesToFenra. DoIt cleans the lines, then
 * nodes them, then exports. The steps pass the lines on through LinesEntity and ask for it afresh,
 * since CopyLines puts a new collection there. The derived area export calls CleanLines and
 * PrepareLines from its own DoIt.
 */
#include "exchange/forest_map/lhc_lines.h"

#include "exchange/sister/export/line_export.h"
#include "exchange/sister/fenra_elements.h"
#include "exchange/sister/lines/line_tools.h"
#include "geometry/connections/line_connections.h"
#include "geometry/index/space_rect.h"
#include "geometry/layers/geometry_elements.h"
#include "geometry/topology/node_walkers.h"
#include "geometry/topology/nodes.h"
#include "geometry/walkers/line_loaders.h"
#include "model/core/class_registry.h"
#include "platform/application/user_service.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TExportLHCLines, "ExpLHC")

void TExportLHCLines::CleanLines() {
  // Copying comes first so that joining and generalising change the copies; without
  // CreateLinesCopy they change the lines that were set. Joining comes before generalising so that
  // two joined lines are simplified as one.
  if (AllInOriginal) return;
  if (CreateLinesCopy) CopyLines();
  if (JoinLines) JoinLinesAtNodes();
  if (GeneralizeLines) Generalize();
}

void TExportLHCLines::DoIt() {
  TTool::DoIt();
  TEntity* lines = GetLinesEntity();
  if (!BlockNameSet() || !lines || lines->ElementsCount() == 0) return;
  StartProgress(Comment, 0, 3);
  CleanLines();
  SetProgressText("Tvorba Topologie");
  PrepareLines();
  SetProgressText("... a vlastní export");
  {
    ElementPtr<TExportLinesToFenra> exporter(New<TExportLinesToFenra>());
    exporter->SetName("Export linií do bloku " + BlockName);
    exporter->SetInput(GetLinesEntity());
    exporter->BlockName = BlockName;
    exporter->ControlDir = GetControlDIR();
    exporter->RegisterObject = true;
    exporter->ExportDBF = true;
    exporter->CreateFromSource = DBFromSource;
    // Without CreateTopology PrepareLines has done nothing, and the exporter is told so here.
    exporter->NoTopology = !CreateTopology;
    exporter->DoIt();
  }
  EndProgress();
  DeleteRegister();
}

// Puts a collection of copies in place of LinesEntity. Elements that are not TFenraLineElement, or
// have no TPolyElement shape, are left out of it and so do not reach the block.
void TExportLHCLines::CopyLines() {
  TEntity* source = GetLinesEntity();
  if (!source) return;
  auto* copies = New<TPolyLineCollection>();
  copies->SetName("Lines copy");
  AddElement(copies);
  SetProgressText("Kopírování linií");
  for (int i = 0; i < source->ElementsCount(); ++i) {
    auto* line = dynamic_cast<TFenraLineElement*>(source->Get(i));
    auto* shape = line ? dynamic_cast<TPolyElement*>(line->GetGeometry()) : nullptr;
    if (!shape) continue;
    auto* copy = dynamic_cast<TFenraLineElement*>(CreateElementCopy(line));
    if (!copy) continue;
    line->AfterCopy(copy);
    // The copy gets a polyline of its own, built vertex by vertex, so that later changes to it do
    // not touch the source shape.
    auto* polyline = New<TPolyLineElement>();
    for (int k = 0; k < shape->GetCoordsCount(); ++k)
      if (TCoordinate* c = shape->GetCoordElement(k)) polyline->AddXY(c->GetX(), c->GetY());
    polyline->RecalculateRect();
    // The reference point and angle come from the source and are set after the recalculation, so
    // they stand as copied.
    polyline->SetAbsRefX(shape->GetRefX());
    polyline->SetAbsRefY(shape->GetRefY());
    polyline->Angle = shape->Angle;
    copy->SetGeometry(polyline);
    if (ChangeLinesCopy) {
      copy->Druh = static_cast<int16_t>(LineCopyGroup);
      copy->Barva = static_cast<int16_t>(LineCopyColor);
      copy->Znacka = static_cast<int16_t>(LineCopySymbol);
    }
    copies->AddAndUpdateRect(copy);
  }
  SetLinesEntity(copies);
}

namespace {

// Climbs from a branch's polyline to the line object that owns it within the given collection, as
// a polyline can have other owners too. The result is null when the branch, its polyline or such
// an owner is missing.
TFenraLineElement* LineObjectOf(TNodeBranch* branch, TEntity* lines) {
  TPolyLineElement* polyline = branch ? branch->GetLine() : nullptr;
  return polyline ? dynamic_cast<TFenraLineElement*>(polyline->FindClassWithOwnerInOwners(
                        TFenraLineElement::StaticClass(), lines))
                  : nullptr;
}

}  // namespace

// Merges the two lines meeting at a node into one: the kept line takes over the other's vertices,
// the far nodes are linked to each other, and the other line object is freed. The nodes are
// updated along the way, so a chain of several lines shrinks to one as the loop goes on.
void TExportLHCLines::JoinLinesAtNodes() {
  TEntity* lines = GetLinesEntity();
  if (!lines) return;
  SetProgressText("Spojení linií...");
  ElementPtr<TEntity> nodes;
  {
    ElementPtr<TFindBreakLineConnections> find(New<TFindBreakLineConnections>());
    find->ConnectionsNumber = 2;
    find->SetNoProgress(true);
    find->SetInput(lines);
    find->DoIt();
    // The tool is freed but its output lives on, owned by nodes; release() stops the handle from
    // freeing the tool as well.
    nodes.reset(dynamic_cast<TEntity*>(FreeToolKeepingOutput(find.release())));
  }
  if (!nodes) {
    ShowMessage("Spojení linií se z nějakého důvodu nepodařilo, asi bude pršet");
    return;
  }
  for (int n = 0; n < nodes->ElementsCount(); ++n) {
    auto* node = dynamic_cast<TNode*>(nodes->Get(n));
    if (!node || node->GetBranchCount() < 2) continue;
    TNodeBranch* kept_branch = node->Branch(0);
    TNodeBranch* other_branch = node->Branch(1);
    TFenraLineElement* kept = LineObjectOf(kept_branch, lines);
    TFenraLineElement* other = LineObjectOf(other_branch, lines);
    // Both branches hold the same polyline when a line closes on itself. Two lines forming a ring
    // are joined at the first node, and the second node is then skipped here.
    if (!kept || !other || kept_branch->GetLine() == other_branch->GetLine()) continue;
    if (kept->Druh != other->Druh) continue;
    if (!Join_IgnorePresnost && kept->Presnost != other->Presnost) continue;
    // Equal flags mean that both lines begin, or both end, at the node, so they run against each
    // other.
    if (Join_SameDirection && kept_branch->GetLineBegin() == other_branch->GetLineBegin()) continue;
    // One line object can carry only one Symbol, so two lines that both have one stay apart. If
    // just one has it, the swap makes that line the kept one, because the other object is freed.
    if (kept->Symbol > 0 && other->Symbol > 0) continue;
    if (kept->Symbol <= 0 && other->Symbol > 0) {
      std::swap(kept, other);
      std::swap(kept_branch, other_branch);
    }
    TPolyLineElement* keep = kept_branch->GetLine();
    TPolyLineElement* gone = other_branch->GetLine();
    const bool kept_flag = kept_branch->GetLineBegin();
    const bool other_flag = other_branch->GetLineBegin();
    const double ref_x = keep->GetRefX(), ref_y = keep->GetRefY();
    // The other line's vertices from the node on, the shared node point left out.
    const int count = gone->GetCoordsCount();
    // Counted from the node, vertex 0 is the shared point. A kept line (0,0),(10,0) ending at the
    // node gets the other's (20,0) appended. A kept line (10,0),(0,0) beginning there has (15,0)
    // and then (20,0) put in front, giving (20,0),(15,0),(10,0),(0,0).
    for (int k = 1; k < count; ++k) {
      double x = 0, y = 0;
      gone->GetOrientedCoord(k, other_flag, x, y);
      if (kept_flag)
        keep->InsertXY(0, x, y);
      else
        keep->AddXY(x, y);
    }
    keep->RecalculateRect();
    keep->SetAbsRefX(ref_x);
    keep->SetAbsRefY(ref_y);
    // The far node of the removed line now holds the kept one.
    TNode* kept_far = kept_branch->GetNode();
    // Both far nodes are read before FreeAll, since the branches of this node may not outlive it.
    TNode* gone_far = other_branch->GetNode();
    node->FreeAll();
    if (gone_far && gone_far != node)
      if (TNodeBranch* far = gone_far->GetBranchOfLine(gone, !other_flag)) {
        far->SetLine(keep);
        // The kept line grew at the end that touched this node, so that same end now lies at the
        // far node and the flag carries over.
        far->SetLineBegin(kept_flag);
        far->SetNode(kept_far);
        gone_far->RemoveElement(gone);
        if (!gone_far->GetLine(keep)) gone_far->AddAndUpdateRect(keep);
      }
    // At its untouched end the kept line stays as it was; only the neighbour recorded there
    // changes.
    if (kept_far && kept_far != node)
      if (TNodeBranch* far = kept_far->GetBranchOfLine(keep, !kept_flag)) far->SetNode(gone_far);
    // Freed last, as the steps above still look up branches by its polyline.
    lines->FreeElement(other);
  }
  nodes.reset();
}

void TExportLHCLines::Generalize() {
  TEntity* lines = GetLinesEntity();
  if (!lines) return;
  // A zero or negative tolerance is replaced in the property itself, so it reads 0.001 afterwards.
  if (GenerTolerance <= 0) GenerTolerance = 0.001;
  SetProgressText("Generalizace...");
  for (int i = 0; i < lines->ElementsCount(); ++i) {
    auto* line = dynamic_cast<TFenraLineElement*>(lines->Get(i));
    auto* shape = line ? dynamic_cast<TPolyLineElement*>(line->GetGeometry()) : nullptr;
    // A line of two vertices has no inner vertex to drop.
    if (shape && shape->GetCoordsCount() >= 3) GeneralizeLine(shape, GenerTolerance);
  }
}

void TExportLHCLines::PrepareLines() {
  auto* lines = dynamic_cast<TRectEntity*>(GetLinesEntity());
  if (!CreateTopology || !lines) return;
  TSpaceLineBegEndCell* tree = nullptr;
  {
    ElementPtr<TReadLinesIntoQTree> read(New<TReadLinesIntoQTree>());
    read->SetName("Načítání linií do QTREE");
    read->SetNoProgress(GetNoProgress());
    read->SetInput(lines);
    read->DoIt();
    tree = read->GetTree();
    if (!tree) return;
    // The tree becomes a child of this tool before the reader is released, so it outlives both the
    // reader and this method.
    AddElement(tree);
  }
  // Takes ownership of the walker and frees it after the run, so connect must not be used once it
  // has been passed in.
  auto run = [&](TTool* walker, const std::string& text) {
    ElementPtr<TTool> keep(walker);
    walker->SetName(text);
    walker->SetNoProgress(GetNoProgress());
    walker->SetInput(tree);
    walker->DoIt();
  };
  // The order matters: nodes are created, then connected, and the tree's direct relations to lines
  // are dropped only after that.
  run(New<TPutNodesIntoQTree>(), "Vytváření uzlů v QTREE");
  auto* connect = New<TNodesConector>();
  // Connecting must not merge lines or remove nodes here; joining is left to JoinLinesAtNodes and
  // its own conditions.
  connect->JoinDifferentLines = false;
  connect->DeletePseudoNodes = false;
  connect->MaxCoordsCount = 200;
  run(connect, "Zapojování uzlů v QTree");
  run(New<TDeleteDirectRelationsToLinesInQTree>(), "Rušení QTree vazeb na linie");
}

void TExportLHCLines::DescribeProperties(PropertyBuilder<TExportLHCLines>& b) {
  using T = TExportLHCLines;
  b.Element<TEntity>("LinesEntity", &T::GetLinesEntity, &T::SetLinesEntity);
  b.Boolean("CreateTopology", &T::CreateTopology, &T::CreateTopology);
  b.Boolean("JoinLines", &T::JoinLines, &T::JoinLines);
  b.Boolean("Join_IgnorePresnost", &T::Join_IgnorePresnost, &T::Join_IgnorePresnost);
  b.Boolean("Join_SameDirection", &T::Join_SameDirection, &T::Join_SameDirection);
  b.Boolean("CreateLinesCopy", &T::CreateLinesCopy, &T::CreateLinesCopy);
  b.Boolean("ChangeLinesCopy", &T::ChangeLinesCopy, &T::ChangeLinesCopy);
  b.Integer("LineCopyGroup", &T::LineCopyGroup, &T::LineCopyGroup);
  b.Integer("LineCopyColor", &T::LineCopyColor, &T::LineCopyColor);
  b.Integer("LineCopySymbol", &T::LineCopySymbol, &T::LineCopySymbol);
  b.Boolean("GeneralizeLines", &T::GeneralizeLines, &T::GeneralizeLines);
  b.Float("GenerTolerance", &T::GenerTolerance, &T::GenerTolerance);
}

}  // namespace ulmar
